#include "ui/CanvasManager.h"

#include "ui/MenuButtonLooks.h"

#include "battle/CastleController.h"
#include "core/GameManager.h"
#include "persistence/GPGSManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/Countdown.h"
#include "ui/TutorialManager.h"
#include "ui/UpgradePanel.h"

namespace {
void SetState(GameState state) {
    if (GameManager::instance) GameManager::instance->SetGameState(state);
}
void SetActive(engine::GameObject* object, bool enable) {
    if (object) object->SetActive(enable);
}
} // namespace

void CanvasManager::Awake() { instance = this; }

void CanvasManager::OnEnable() { InitProperties(); }

void CanvasManager::InitProperties() {
    SetGooglePlayButton(GPGSManager::instance && GPGSManager::instance->IsConnectedToGooglePlay());
}

// The pause, morale and upgrade panels answer the player's controls, one panel at a time: they
// open only from play. While the countdown runs, a tap-tutorial part plays or a morale or
// upgrade tutorial step is shown, only the step's own control acts: closing any panel sets
// InGame, which would leave the step's screen up in play (or a tutorial queue that takes no
// command), and opening one would stop what the step runs. While the revive offer, the gadget
// choice or the game-over panel is up (a control of the same frame can still reach a panel),
// none of them acts either.
bool CanvasManager::AllowsPlayerPanel(engine::GameObject* panel, bool enable) const {
    if (!GameManager::instance) return true;
    const TutorialManager* tutorial = TutorialManager::instance.Get();
    switch (GameManager::instance->gameState) {
    case GameState::Countdown:
    case GameState::RewardedVideo:
    case GameState::Gadget:
    case GameState::GameOver:
    case GameState::TapTutorial:
    case GameState::TapTutorialPart1:
    case GameState::TapTutorialPart2: return false;
    case GameState::MoraleTutorial: return panel == moralePanel && enable;
    case GameState::UpgradeTutorialPart1: return panel == upgradePanel && enable;
    case GameState::UpgradeTutorialPart2:
        // Once confirmed, the open upgrade screen closes as it always does.
        return panel == upgradePanel && !enable && !(tutorial && tutorial->IsUpgradeTutorialPart2Shown());
    case GameState::InGame:
    case GameState::LoadingQueue: return true;
    default: return !enable;  // another panel is up, or the scene is being left
    }
}

void CanvasManager::HidePlayerPanels() {
    for (engine::GameObject* panel : {pausePanel, moralePanel, upgradePanel}) SetActive(panel, false);
    SetActive(screenOverlay, false);
}

void CanvasManager::ShowPanel(engine::GameObject* panel, bool enable) {
    SetActive(screenOverlay, enable);
    SetActive(panel, enable);
}

// The fall and a boss's reward come from the battlefield, also in the frame a control opened a
// panel or a tutorial step began: what the player had up goes, uncompleted, so one panel is up at
// a time and the run does not return to a panel nobody sees.
void CanvasManager::ClearForRunEvent() {
    HidePlayerPanels();
    if (TutorialManager* tutorial = TutorialManager::instance.Get()) tutorial->WithdrawHudTutorialStep();
}

void CanvasManager::EnablePausePanel(bool enable) {
    if (!AllowsPlayerPanel(pausePanel, enable)) return;
    ShowPanel(pausePanel, enable);
    SetState(enable ? GameState::Pause : GameState::InGame);
}

void CanvasManager::EnableUpgradePanel(bool enable) {
    if (!AllowsPlayerPanel(upgradePanel, enable)) return;
    ShowPanel(upgradePanel, enable);
    if (!enable) {
        SetState(GameState::InGame);
        return;
    }
    // Without a tutorial manager in the scene the tutorial counts as done.
    TutorialManager* tutorial = TutorialManager::instance.Get();
    if (!tutorial || tutorial->HasCompletedUpgradeTutorialPart2())
        SetState(GameState::Upgrade);
    else
        tutorial->EnableUpgradeTutorialPart2();
}

void CanvasManager::EnableGadgetPanel(bool enable) {
    if (enable) ClearForRunEvent();
    ShowPanel(gadgetPanel, enable);
    SetState(enable ? GameState::Gadget : GameState::InGame);
}

void CanvasManager::EnableGameOverPanel(bool enable) {
    if (enable) {
        ClearForRunEvent();
        for (engine::GameObject* panel : {gadgetPanel, rewardedVideoPanel}) SetActive(panel, false);
        isGadgetChoiceDeferred = false;  // the run is over
    }
    ShowPanel(gameOverPanel, enable);
    SetState(enable ? GameState::GameOver : GameState::InGame);
}

void CanvasManager::EnableMoralePanel(bool enable) {
    if (!AllowsPlayerPanel(moralePanel, enable)) return;
    ShowPanel(moralePanel, enable);
    if (!enable) {
        SetState(GameState::InGame);
        return;
    }
    SetState(GameState::MoraleSystem);
    if (TutorialManager* tutorial = TutorialManager::instance.Get(); tutorial && !tutorial->HasCompletedMoraleTutorial())
        tutorial->CompleteMoraleTutorial();
}

namespace {
// Play resumes after a revive in the tap tutorial's state when the castle fell there (its queue
// takes no normal command), else in plain play: a panel or tutorial step of the fall is gone.
GameState ResumeStateAfter(GameState atFall) {
    switch (atFall) {
    case GameState::LoadingQueue:
    case GameState::TapTutorial:
    case GameState::TapTutorialPart1:
    case GameState::TapTutorialPart2: return atFall;
    default: return GameState::InGame;
    }
}
} // namespace

void CanvasManager::EnableRewardedVideoPanel(bool enable, bool isReviving) {
    if (enable) {
        if (GameManager::instance && GameManager::instance->gameState != GameState::RewardedVideo)
            stateAtFall = GameManager::instance->gameState;
        // A gadget choice of the same frame waits until play resumes after the countdown.
        if (gadgetPanel && gadgetPanel->activeSelf()) {
            gadgetPanel->SetActive(false);
            isGadgetChoiceDeferred = true;
        }
        ClearForRunEvent();
    }
    ShowPanel(rewardedVideoPanel, enable);
    if (enable) {
        SetState(GameState::RewardedVideo);
        return;
    }
    if (isReviving) {
        if (CastleController::instance) CastleController::instance->Revive();
        // The countdown's activation sets its own state and returns to play.
        if (countdown) {
            countdown->resumeState = ResumeStateAfter(stateAtFall);
            countdown->gameObject->SetActive(true);
        }
    } else {
        EnableGameOverPanel(true);
    }
}

void CanvasManager::ReopenDeferredGadgetChoice() {
    if (!isGadgetChoiceDeferred) return;
    if (GameManager::instance && GameManager::instance->gameState != GameState::InGame) return;
    isGadgetChoiceDeferred = false;
    EnableGadgetPanel(true);
}

void CanvasManager::EnableScreenOverlay(bool enable) { SetActive(screenOverlay, enable); }

void CanvasManager::EnableTutorialScreenOverlay(bool enable) { SetActive(tutorialScreenOverlay, enable); }

void CanvasManager::EnableInGameButtons(bool enable) {
    SetActive(pauseButtonObj, enable);
    SetActive(moraleButtonObj, enable);
    SetActive(moraleTextObj, enable);
    SetActive(upgradeContainer, enable);
}

UpgradePanel* CanvasManager::GetUpgradePanelComponent() const {
    return upgradePanel ? upgradePanel->GetComponent<UpgradePanel>() : nullptr;
}

void CanvasManager::RestartGame() { SetState(GameState::Restart); }

void CanvasManager::GoToMainMenu() { SetState(GameState::MainMenu); }

void CanvasManager::LogInGPGS() {
    if (GPGSManager::instance) GPGSManager::instance->InitGPGS();
}

void CanvasManager::OpenLeaderboard() {
    if (GPGSManager::instance) GPGSManager::instance->ShowLeaderboard();
}

void CanvasManager::SetMusicState(engine::ui::Image* buttonImage) {
    menubuttons::ToggleMusic(buttonImage, musicButtonSprite, musicButtonDisabledSprite);
}

void CanvasManager::SetSoundEffectsState(engine::ui::Image* buttonImage) {
    menubuttons::ToggleSoundEffects(buttonImage, soundEffectButtonSprite, soundEffectButtonDisabledSprite);
}

void CanvasManager::SetGooglePlayButton(bool isConnected) {
    menubuttons::ShowSignIn(googlePlayButton, isConnected, googlePlayButtonConnectedSprite, googlePlayButtonSprite);
}
