#pragma once
#include <memory>

#include "platform/render/Texture.h"

// The castle weapon's pictures: its own and its bullets'.
struct WeaponData {
    std::shared_ptr<engine::Sprite> weaponSprite;
    std::shared_ptr<engine::Sprite> bulletSprite;
};
