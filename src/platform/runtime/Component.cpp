/*
 * Keeps a component's enabled flag and passes changes of it, and all coroutine work, to the
 * current Runtime.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {

Transform& Component::transform() const { return gameObject->transform; }

bool Component::IsActiveAndEnabled() const {
    // The token comes first, so a dead component answers false without reading its object.
    return token->alive && isEnabled && gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (value == isEnabled) return;
    isEnabled = value;
    // In these states only the flag is stored, and no enable or disable call is made.
    if (!awoken || !IsAlive() || !gameObject->activeInHierarchy()) return;
    if (value)
        Runtime::Current().EnableComponent(this);
    else
        Runtime::Current().DisableComponent(this);
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
    return Runtime::Current().StartSequence(this, std::move(sequence));
}

void Component::StopCoroutine(SequenceHandle handle) {
    if (handle) Runtime::Current().StopSequence(handle.id);
}

void Component::StopAllCoroutines() { Runtime::Current().StopSequences(this); }

} // namespace engine
