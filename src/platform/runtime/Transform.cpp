/*
 * Converts points, rotations and scales between local and world space by walking up the parent
 * chain, and edits the tree itself. World values are worked out on each call, so a change to a
 * parent shows in its children at once. SetParent reads the world values under the old parent,
 * relinks both child lists, then solves for the local values that give the same world values under
 * the new one.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <numbers>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// A zero scale has no inverse, so that axis reads as 0 instead of spreading infinity or NaN into
// positions.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
} // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Walks from the new parent to its root. Meeting this object there would close a loop, and the
    // recursive world-space methods would then never end.
    for (Transform* t = newParent; t; t = t->parent) {
        if (t == this) {
            Log::Error("Cannot make '" + gameObject->name + "' a child of its own descendant");
            return;
        }
    }
    // All of these depend on the current parent, so they are read before the links change.
    const bool wasActive = gameObject->activeInHierarchy();
    const Vec3 worldPosition = Position();
    const float worldRotation = RotationZ();
    const Vec3 worldScale = LossyScale();
    const int sceneOfRoot = gameObject->SceneHandle();

    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent = newParent;
    HierarchyChanged();
    if (parent)
        parent->children.push_back(this);
    else
        gameObject->sceneHandle = sceneOfRoot;

    // The setters already work against the new parent. A world scale of 2 under a parent scaled 4
    // gives a local scale of 0.5.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotationZ(worldRotation);
        if (parent) {
            const Vec3 p = parent->LossyScale();
            localScale = {SafeDivide(worldScale.x, p.x), SafeDivide(worldScale.y, p.y), SafeDivide(worldScale.z, p.z)};
        } else {
            localScale = worldScale;
        }
    }
    // Moving between active and inactive parents can switch the object on or off without its own
    // flag changing, so the runtime is told only when the result differs.
    const bool nowActive = gameObject->activeInHierarchy();
    if (wasActive != nowActive && gameObject->born && gameObject->IsAlive())
        Runtime::Current().ActivationChanged(gameObject, nowActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index counts the other siblings: with three children,
    // SetAsLastSibling passes 3, which becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent ? static_cast<int>(parent->children.size()) : 0); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Scales, rotates, then moves, and hands the result to the parent. Local (1, 0) with scale 2,
// rotation 90 and position (5, 0) becomes (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vec3 inParent = localPosition + Rotate(scaled, localRotationZ);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first, so (5, 2) in that example returns to
// (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vec3 unrotated = Rotate(inParent - localPosition, -localRotationZ);
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

Vec3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

float Transform::RotationZ() const { return localRotationZ + (parent ? parent->RotationZ() : 0.0f); }

void Transform::SetRotationZ(float worldDegrees) {
    localRotationZ = worldDegrees - (parent ? parent->RotationZ() : 0.0f);
}

// Multiplies axis by axis and leaves rotation out, so under a turned, unevenly scaled parent it is
// only an approximation.
Vec3 Transform::LossyScale() const {
    if (!parent) return localScale;
    const Vec3 p = parent->LossyScale();
    return {localScale.x * p.x, localScale.y * p.y, localScale.z * p.z};
}

Vec3 Transform::Right() const { return Rotate({1, 0, 0}, RotationZ()); }
Vec3 Transform::Up() const { return Rotate({0, 1, 0}, RotationZ()); }

} // namespace engine
