/*
 * Carries out the main menu's button actions by passing them to the game, games-service and audio
 * managers, and keeps the buttons in step with a starting run. OnEnable sets the sign-in picture
 * from the current connection. Update polls the game manager and hands the answer to
 * ShowRunStarting, which acts on changes alone. Where a manager is missing, the button actions log
 * an error and do nothing else.
 */
#include "ui/MainMenuUIManager.h"

#include "ui/MenuButtonLooks.h"

#include "core/GameManager.h"
#include "core/LoadingManager.h"
#include "persistence/GPGSManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void MainMenuUIManager::Awake() { instance = this; }

void MainMenuUIManager::OnEnable() { InitProperties(); }

void MainMenuUIManager::Update() { ShowRunStarting(GameManager::instance && GameManager::instance->IsRunStarting()); }

void MainMenuUIManager::ShowRunStarting(bool starting) {
    // Update calls this each frame, so unchanged states must stop here. Otherwise the second frame
    // of a start would save the loading text into playText and the original caption would be lost.
    if (starting == isShowingRunStart) return;
    isShowingRunStart = starting;
    if (playButton) playButton->interactable = !starting;
    if (leaderboardButton) leaderboardButton->interactable = !starting;
    if (!playCaption) return;
    // Saved before the next line overwrites it; when starting turns false again, the same text is
    // put back.
    if (starting) playText = playCaption->text;
    playCaption->text = starting ? LoadingManager::GetLocalizedText("KEY_LOADING") : playText;
}

void MainMenuUIManager::InitProperties() {
    SetGooglePlayButton(GPGSManager::instance && GPGSManager::instance->IsConnectedToGooglePlay());
}

void MainMenuUIManager::SetGooglePlayButton(bool isConnected) {
    menubuttons::ShowSignIn(googlePlayButton, isConnected, googlePlayButtonConnectedSprite, googlePlayButtonSprite);
}

// Requests the sign-in without touching the button's picture here; SetGooglePlayButton is what
// changes it.
void MainMenuUIManager::LogInGPGS() {
    if (GPGSManager::instance) GPGSManager::instance->InitGPGS();
    else engine::Log::Error("MainMenuUIManager: there is no games-service manager to sign in with");
}

void MainMenuUIManager::OpenLeaderboard() {
    // The button is disabled by the next Update after a start begins, so the method checks for
    // itself as well.
    if (GameManager::instance && GameManager::instance->IsRunStarting()) {
        engine::Log::Info("MainMenuUIManager: the leaderboard does not open while a run starts");
        return;
    }
    if (GPGSManager::instance) GPGSManager::instance->ShowLeaderboard();
    else engine::Log::Error("MainMenuUIManager: there is no games-service manager to show the leaderboard");
}

void MainMenuUIManager::SetMusicState(engine::ui::Image* buttonImage) {
    // The helper returns false for a missing audio manager; a null image still lets the setting
    // flip.
    if (!menubuttons::ToggleMusic(buttonImage, musicButtonSprite, musicButtonDisabledSprite))
        engine::Log::Error("MainMenuUIManager: there is no audio manager; the music switch does nothing");
}

void MainMenuUIManager::SetSoundEffectsState(engine::ui::Image* buttonImage) {
    if (!menubuttons::ToggleSoundEffects(buttonImage, soundEffectButtonSprite, soundEffectButtonDisabledSprite))
        engine::Log::Error("MainMenuUIManager: there is no audio manager; the sound switch does nothing");
}

void MainMenuUIManager::OpenDiscord() {
    const std::string& chatInviteUrl = settings->chatInviteUrl;
    if (chatInviteUrl.empty()) {
        engine::Log::Error("MainMenuUIManager: no chat link is set (menus.json: mainMenu.chatInviteUrl)");
        return;
    }
    // The opener checks the link and logs a refusal without its private part.
    engine::UrlOpener::Open(chatInviteUrl);
}

void MainMenuUIManager::GoToGameplayScene() {
    // The scene to load comes from the game manager's own settings, not from this menu.
    if (GameManager::instance) GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
    else engine::Log::Error("MainMenuUIManager: there is no game manager to start a run");
}

// The overlay and the panel switch together, so one call with false closes both.
void MainMenuUIManager::EnableCreditsPanel(bool enable) {
    if (screenOverlay) screenOverlay->SetActive(enable);
    if (creditsPanel) creditsPanel->SetActive(enable);
}
