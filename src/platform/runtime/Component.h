#pragma once
#include <memory>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

// A behaviour on a game object. The runtime calls, in this order over a component's life:
// Awake (at creation, or at the first activation when created inactive), OnEnable, Start (once,
// before the first Update), Update each frame while active and enabled, OnDisable, OnDestroy.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject = nullptr;
    Transform& transform() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsAlive() const { return token->alive; }
    const std::shared_ptr<LiveToken>& LiveTokenPtr() const { return token; }

    // Runs the sequence at once up to its first wait; it then belongs to this component and
    // ends with this component's object being deactivated or destroyed.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    std::shared_ptr<LiveToken> token = std::make_shared<LiveToken>();
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyCalled = false;
};

} // namespace engine
