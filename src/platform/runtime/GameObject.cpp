/*
 * Answers whether an object is active and which scene it belongs to by walking the parent links,
 * and tells the Runtime when activation or the component list changes. An object that is not yet
 * born, or no longer alive, changes its own state without those calls.
 */
#include "platform/runtime/GameObject.h"

#include "platform/runtime/Runtime.h"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->parent)
        if (!t->gameObject->isActiveSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (value == isActiveSelf) return;
    const bool was = activeInHierarchy();
    isActiveSelf = value;
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so flipping the object's own flag reports
    // nothing.
    if (was != now && born && IsAlive()) Runtime::Current().ActivationChanged(this, now);
}

int GameObject::SceneHandle() const {
    const Transform* t = &transform;
    while (t->parent) t = t->parent;
    return t->gameObject->sceneHandle;
}

bool GameObject::IsPersistent() const { return SceneHandle() == 0; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    // A component added to a dead object is still stored, but counts as dead from the start.
    if (!IsAlive()) raw->token->alive = false;
    components.push_back(std::move(component));
    Transform::HierarchyChanged();
    if (born && IsAlive()) Runtime::Current().OnComponentAttached(this, raw);
}

GameObject* GameObject::FindInChildren(const std::string& objectName) {
    if (name == objectName) return this;
    for (Transform* child : transform.Children())
        if (GameObject* found = child->gameObject->FindInChildren(objectName)) return found;
    return nullptr;
}

} // namespace engine
