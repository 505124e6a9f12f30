/*
 * Runs a small state machine over the clips of a shared controller. The setters only record
 * parameter values; they take effect when Step next tries the transitions. Step advances the time,
 * runs the end handlers when a clip reaches its end and then looks for a move, and Enter starts
 * whichever clip comes next. The controller is only read, so the playing state belongs to each
 * animator alone.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace engine {

// The result points into the controller's own list, so it holds only while the controller lives
// and that list is unchanged.
const AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    for (const auto& clip : animationClips)
        if (clip.name == name) return &clip;
    return nullptr;
}

// Name and type must both match. A failure is logged once per name for each animator, so a call
// made every frame does not flood the log.
const AnimatorParameter* Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
    if (runtimeAnimatorController)
        for (const auto& p : runtimeAnimatorController->parameters)
            if (p.name == name && p.type == type) return &p;
    if (reportedMissing.insert(name).second)
        Log::Error("Animator on \"" + (gameObject ? gameObject->name : std::string("?")) + "\" has no " +
                   (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter \"" + name + "\"");
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!Parameter(name, AnimatorParameterType::Bool)) return;
    // Looked up first because emplace may allocate a node even when the name is already there.
    if (auto it = bools.find(name); it != bools.end())
        it->second = value;
    else
        bools.emplace(name, value);
}

// Until SetBool has made an entry, the controller's default answers.
bool Animator::GetBool(const std::string& name) const {
    const AnimatorParameter* p = Parameter(name, AnimatorParameterType::Bool);
    if (!p) return false;
    auto it = bools.find(name);
    return it != bools.end() ? it->second : p->defaultBool;
}

void Animator::SetTrigger(const std::string& name) {
    if (!Parameter(name, AnimatorParameterType::Trigger)) return;
    if (auto it = triggers.find(name); it != triggers.end())
        it->second = true;
    else
        triggers.emplace(name, true);
}

void Animator::ResetTrigger(const std::string& name) {
    if (!Parameter(name, AnimatorParameterType::Trigger)) return;
    if (auto it = triggers.find(name); it != triggers.end()) it->second = false;
}

// Makes no check against the controller, so an undeclared name is simply not set and nothing is
// logged.
bool Animator::IsTriggerSet(const std::string& name) const {
    const auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

std::string Animator::GetCurrentClipName() const { return current ? current->name : std::string(); }

// Playing the current clip restarts it. An unknown name leaves the current clip running, and the
// end handlers of a clip left this way do not run.
void Animator::Play(const std::string& clipName) {
    const AnimationClip* clip = runtimeAnimatorController ? runtimeAnimatorController->FindClip(clipName) : nullptr;
    if (!clip) {
        Log::Error("Animator has no clip \"" + clipName + "\"");
        return;
    }
    Enter(clip);
}

// Several handlers may share a clip and run in the order they were bound. OnEnable keeps them, so
// binding again at each activation would run a handler twice.
void Animator::BindClipEndEvent(const std::string& clipName, std::function<void()> handler) {
    endEvents.emplace(clipName, std::move(handler));
}

void Animator::Enter(const AnimationClip* clip) {
    current = clip;
    clipTime = 0;
    endReached = false;
}

void Animator::OnEnable() {
    // Back to the defaults, keeping the entries: a pooled object shown again allocates nothing.
    for (auto& [name, value] : bools) {
        // Stays false when the controller no longer declares this bool.
        value = false;
        if (runtimeAnimatorController)
            for (const auto& p : runtimeAnimatorController->parameters)
                if (p.name == name && p.type == AnimatorParameterType::Bool) value = p.defaultBool;
    }
    for (auto& entry : triggers) entry.second = false;
    current = nullptr;
    clipTime = 0;
    endReached = false;
    if (!runtimeAnimatorController || runtimeAnimatorController->animationClips.empty()) return;
    const auto& c = *runtimeAnimatorController;
    // A default name that matches no clip falls back to the first clip, as an empty one does.
    const AnimationClip* start = c.defaultClip.empty() ? nullptr : c.FindClip(c.defaultClip);
    Enter(start ? start : &c.animationClips.front());
}

void Animator::Update() { Step(Time::deltaTime() * speed); }

// Needs a current clip and a controller, which Step has checked. At most one move is made per
// call.
bool Animator::TryTransition(bool clipEnded) {
    for (const auto& t : runtimeAnimatorController->transitions) {
        if (!t.from.empty() && t.from != current->name) continue;
        // Without this, a move from any clip would restart its own target on each step while its
        // condition holds.
        if (t.from.empty() && t.to == current->name) continue;
        if (t.atEnd && !clipEnded) continue;
        if (t.parameter.empty()) {
            if (!t.atEnd) continue;
        } else if (auto trigger = triggers.find(t.parameter); trigger != triggers.end() && trigger->second) {
            trigger->second = false;
        } else {
            // A trigger that is not set also lands here, matches no bool parameter and is passed
            // over.
            auto it = bools.find(t.parameter);
            bool isBool = false, value = false;
            for (const auto& p : runtimeAnimatorController->parameters)
                if (p.name == t.parameter && p.type == AnimatorParameterType::Bool) {
                    isBool = true;
                    value = it != bools.end() ? it->second : p.defaultBool;
                }
            if (!isBool || value != t.whenBool) continue;
        }
        const AnimationClip* next = runtimeAnimatorController->FindClip(t.to);
        if (!next) continue;
        Enter(next);
        return true;
    }
    return false;
}

void Animator::Step(float dt) {
    if (!current || !runtimeAnimatorController) return;
    // Time stands still here, but moves are still tried on each step, so a parameter set later can
    // end the hold.
    if (endReached) {  // a clip that does not loop holds its last frame
        TryTransition(true);
        return;
    }
    clipTime += dt;
    if (current->length > 0 && clipTime < current->length) {
        TryTransition(false);
        return;
    }
    const AnimationClip* ended = current;
    // With length 1, time 0.9 and a step of 0.25, 1.15 wraps to 0.15. A step across several
    // lengths still counts as one end. A clip of zero length ends on its first step and holds,
    // even if marked as looping.
    if (current->loop && current->length > 0)
        clipTime = std::fmod(clipTime, current->length);
    else {
        clipTime = current->length;
        endReached = true;
    }
    // Copied first: a handler may bind again, or deactivate the object. The copy's storage is
    // kept for the next clip's end (a handler that steps this animator again gets its own).
    std::vector<std::function<void()>> handlers;
    handlers.swap(spareHandlers);
    auto [from, to] = endEvents.equal_range(ended->name);
    for (auto it = from; it != to; ++it) handlers.push_back(it->second);
    for (auto& h : handlers) h();
    handlers.clear();
    // Keeps the larger storage, since a nested step may have left its own there.
    if (spareHandlers.capacity() < handlers.capacity()) spareHandlers.swap(handlers);
    // A handler that moved to another clip or deactivated the object has settled what happens
    // next, so no transition may override it.
    if (current != ended || (gameObject && !gameObject->activeInHierarchy())) return;
    TryTransition(true);
}

} // namespace engine
