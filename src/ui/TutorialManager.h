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
    // Seams the canvas calls; the upgrade and morale tutorials fill them in.
    bool HasCompletedUpgradeTutorialPart2() const;
    void EnableUpgradeTutorialPart2();
    bool HasCompletedMoraleTutorial() const;
    void CompleteMoraleTutorial();
    void EnableMoraleTutorial() {}
    bool HasCompletedUpgradeTutorialPart1() const;
    void EnableUpgradeTutorialPart1() {}
};
