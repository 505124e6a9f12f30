/*
 * Keeps a BuildScope open until build has returned; without a build function the result is a bare
 * root.
 */
#include "platform/runtime/Prefab.h"

#include "platform/runtime/Runtime.h"

namespace engine {

GameObject* Prefab::Instantiate(GameObject* parent, bool active) const {
    BuildScope scope;
    GameObject* root = CreateObject(name, parent, active);
    if (build) build(*root);
    return root;
}

} // namespace engine
