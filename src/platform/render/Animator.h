#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
};

// A move from one clip to another. An empty `from` leaves any clip but `to` itself. With a
// condition, a bool must equal `whenBool` or a trigger must be set (and is used up); with
// `atEnd` the move waits for the clip to reach its end. One without either never fires.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool whenBool = true;
    bool atEnd = false;
};

// The designer's description of an animated object, shared by every animator that uses it.
struct AnimatorController {
    std::vector<AnimationClip> animationClips;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;  // tried in order; the first that holds fires
    std::string defaultClip;                      // empty: the first clip

    const AnimationClip* FindClip(const std::string& name) const;
};

// Plays the clips of a controller on scaled time. Each activation starts over at the default
// clip with the parameters at their defaults.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    std::string GetCurrentClipName() const;
    float CurrentClipTime() const { return clipTime; }
    // Jumps to a clip at its start.
    void Play(const std::string& clipName);

    // The designer's animation event: runs each time the named clip reaches its end.
    void BindClipEndEvent(const std::string& clipName, std::function<void()> handler);

    // Advances by dt seconds; Update calls it with the scaled frame time.
    void Step(float dt);

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorParameter* Parameter(const std::string& name, AnimatorParameterType type) const;
    bool TryTransition(bool clipEnded);
    void Enter(const AnimationClip* clip);

    const AnimationClip* current = nullptr;
    float clipTime = 0;
    bool endReached = false;
    std::map<std::string, bool> bools;
    std::map<std::string, bool> triggers;  // true: set; entries stay once made (no allocation)
    std::multimap<std::string, std::function<void()>> endEvents;
    std::vector<std::function<void()>> spareHandlers;  // Step's copy of them, its storage kept
    mutable std::set<std::string> reportedMissing;
};

} // namespace engine
