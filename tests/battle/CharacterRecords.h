/*
 * Makes a character record whose other fields keep their defaults.
 */
#pragma once
#include <string>

#include "core/CharacterData.h"

inline CharacterData Named(const std::string& name) {
    CharacterData d;
    d.name = name;
    return d;
}
