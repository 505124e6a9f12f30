#pragma once
#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"

namespace engine {

// A template of an object tree, made by code from content data. Instantiating builds a new
// copy whose components all have their fields set before any of them wakes.
class Prefab {
public:
    std::string name;
    // Adds the components and children to a new root object.
    std::function<void(GameObject& root)> build;

    // The copy is made under `parent` (or at the top level), active or not.
    GameObject* Instantiate(GameObject* parent = nullptr, bool active = true) const;
    explicit operator bool() const { return static_cast<bool>(build); }
};

} // namespace engine
