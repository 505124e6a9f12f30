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

void CanvasManager::ShowPanel(engine::GameObject* panel, bool enable) {
    SetActive(screenOverlay, enable);
    SetActive(panel, enable);
}

void CanvasManager::EnablePausePanel(bool enable) {
    ShowPanel(pausePanel, enable);
    SetState(enable ? GameState::Pause : GameState::InGame);
}

void CanvasManager::EnableUpgradePanel(bool enable) {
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
    ShowPanel(gadgetPanel, enable);
    SetState(enable ? GameState::Gadget : GameState::InGame);
}

void CanvasManager::EnableGameOverPanel(bool enable) {
    ShowPanel(gameOverPanel, enable);
    SetState(enable ? GameState::GameOver : GameState::InGame);
}

void CanvasManager::EnableMoralePanel(bool enable) {
    ShowPanel(moralePanel, enable);
    if (!enable) {
        SetState(GameState::InGame);
        return;
    }
    SetState(GameState::MoraleSystem);
    if (TutorialManager* tutorial = TutorialManager::instance.Get(); tutorial && !tutorial->HasCompletedMoraleTutorial())
        tutorial->CompleteMoraleTutorial();
}

void CanvasManager::EnableRewardedVideoPanel(bool enable, bool isReviving) {
    ShowPanel(rewardedVideoPanel, enable);
    if (enable) {
        SetState(GameState::RewardedVideo);
        return;
    }
    if (isReviving) {
        if (CastleController::instance) CastleController::instance->Revive();
        // The countdown's activation sets its own state and returns to play.
        if (countdown) countdown->gameObject->SetActive(true);
    } else {
        EnableGameOverPanel(true);
    }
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
