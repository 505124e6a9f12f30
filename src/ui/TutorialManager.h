#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

struct CharacterData;
namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
}

// The three tutorials of a new player: the two-part tap tutorial, the morale tutorial and the
// two-part upgrade tutorial. Other components call its steps at their moments; each step shows
// or hides the tutorial screens, lifts one HUD element above the tutorial overlay, sets the game
// state and records completion in GameManager's saved flags.
class TutorialManager : public engine::Component {
public:
    static inline engine::Ref<TutorialManager> instance;

    bool hasCompletedTapTutorialPart1 = false;
    engine::GameObject* tapTutorialContainerPart1 = nullptr;
    const CharacterData* allyTutorialCharacterData = nullptr;
    engine::GameObject* tapTutorialContainerPart2 = nullptr;
    const CharacterData* enemyTutorialCharacterData = nullptr;
    engine::ui::RectTransform* moraleContainer = nullptr;
    engine::GameObject* moraleNotificationArrow = nullptr;
    bool hasCompletedUpgradeTutorialPart1 = false;
    engine::ui::RectTransform* upgradeContainer = nullptr;
    engine::GameObject* upgradeNotificationArrow = nullptr;
    engine::GameObject* upgradeTutorialContainerPart2 = nullptr;

    void Awake() override { instance = this; }

    bool HasCompletedTapTutorial() const;
    bool HasCompletedTapTutorialPart1() const { return hasCompletedTapTutorialPart1; }
    bool HasCompletedMoraleTutorial() const;
    bool HasCompletedUpgradeTutorialPart1() const;
    bool HasCompletedUpgradeTutorialPart2() const;
    const CharacterData* GetTutorialCharacterData() const;

    void EnableTapTutorialPart1();
    void CompleteTapTutorialPart1();
    void EnableTapTutorialPart2();
    void CompleteTapTutorial();
    void EnableMoraleTutorial();
    void CompleteMoraleTutorial();
    void EnableUpgradeTutorialPart1();
    void EnableUpgradeTutorialPart2();
    void CompleteUpgradeTutorialPart2();

    // The part-2 screen is up: until its confirmation no other control may act.
    bool IsUpgradeTutorialPart2Shown() const;
    // The fall or a boss's reward takes the screen from a morale or upgrade step shown over play:
    // the step goes uncompleted (its container back in the HUD, its pointer and screen hidden)
    // and comes again at its next cue.
    void WithdrawHudTutorialStep();

private:
    bool CanStartHudTutorial() const;
    void PutMoraleContainerBack();
    engine::Transform* moraleHomeParent = nullptr;  // set while the morale container is lifted
    int moraleHomeIndex = 0;
};
