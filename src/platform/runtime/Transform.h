#pragma once
#include <cstdint>
#include <vector>

#include "platform/runtime/Math.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees) and scale, with a parent and ordered children.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* const gameObject;

    Vec3 localPosition;
    float localRotationZ = 0;  // degrees, counter-clockwise
    Vec3 localScale{1, 1, 1};
    // While an animation moves localScale (a panel popping in, a pulse): the scale its pictures
    // and text are made for, so they are scaled on the way instead of made again each frame.
    // 0 when localScale is the one to make them for.
    float pictureScale = 0;

    Transform* Parent() const { return parent; }
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(static_cast<size_t>(index)); }

    // Keeping the world position leaves the object where it is on screen; otherwise its local
    // values are kept and it moves with the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float RotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 Right() const;  // the local x axis in world space
    Vec3 Up() const;

    // Grows whenever any object gets a new parent, a child, loses one, or gains a component:
    // what was worked out from the hierarchy (a UI element's canvas) stays valid while it holds.
    static uint64_t HierarchyVersion() { return hierarchyVersion; }
    static void HierarchyChanged() { ++hierarchyVersion; }

private:
    friend class GameObject;
    friend class Runtime;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    static inline uint64_t hierarchyVersion = 1;
};

} // namespace engine
