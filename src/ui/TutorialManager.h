#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// The tutorials, reached through `instance`.
class TutorialManager : public engine::Component {
public:
    static inline engine::Ref<TutorialManager> instance;
    bool HasCompletedTapTutorial() const;
    void StartTapTutorialQueue() {}
    void CompleteTapTutorialPart1() {}
    void CompleteTapTutorial() {}
    bool HasCompletedMoraleTutorial() const { return true; }
    void EnableMoraleTutorial() {}
    bool HasCompletedUpgradeTutorialPart1() const { return true; }
    void EnableUpgradeTutorialPart1() {}
};
