#include "ui/MainMenuUIManager.h"

#include "ui/MenuButtonLooks.h"

#include "core/GameManager.h"
#include "persistence/GPGSManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void MainMenuUIManager::Awake() { instance = this; }

void MainMenuUIManager::OnEnable() { InitProperties(); }

void MainMenuUIManager::InitProperties() {
    SetGooglePlayButton(GPGSManager::instance && GPGSManager::instance->IsConnectedToGooglePlay());
}

void MainMenuUIManager::SetGooglePlayButton(bool isConnected) {
    menubuttons::ShowSignIn(googlePlayButton, isConnected, googlePlayButtonConnectedSprite, googlePlayButtonSprite);
}

void MainMenuUIManager::LogInGPGS() {
    if (GPGSManager::instance) GPGSManager::instance->InitGPGS();
    else engine::Log::Error("MainMenuUIManager: there is no games-service manager to sign in with");
}

void MainMenuUIManager::OpenLeaderboard() {
    if (GPGSManager::instance) GPGSManager::instance->ShowLeaderboard();
    else engine::Log::Error("MainMenuUIManager: there is no games-service manager to show the leaderboard");
}

void MainMenuUIManager::SetMusicState(engine::ui::Image* buttonImage) {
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
    if (GameManager::instance) GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
    else engine::Log::Error("MainMenuUIManager: there is no game manager to start a run");
}

void MainMenuUIManager::EnableCreditsPanel(bool enable) {
    if (screenOverlay) screenOverlay->SetActive(enable);
    if (creditsPanel) creditsPanel->SetActive(enable);
}
