#pragma once
#include "core/Enums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class CastleHealthBar;
class Countdown;
class HUDUpgradeButton;
class UpgradePanel;

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
}
}

// The gameplay canvas: shows and hides the panels of a run with the shared overlay, switching
// the game to each panel's state, and publishes the HUD elements others reach through it.
class CanvasManager : public engine::Component {
public:
    static inline engine::Ref<CanvasManager> instance;

    engine::GameObject* screenOverlay = nullptr;
    engine::GameObject* tutorialScreenOverlay = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* upgradePanel = nullptr;
    engine::GameObject* gadgetPanel = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    engine::GameObject* moralePanel = nullptr;
    engine::GameObject* rewardedVideoPanel = nullptr;
    const engine::Sprite* musicButtonSprite = nullptr;
    const engine::Sprite* musicButtonDisabledSprite = nullptr;
    const engine::Sprite* soundEffectButtonSprite = nullptr;
    const engine::Sprite* soundEffectButtonDisabledSprite = nullptr;
    const engine::Sprite* googlePlayButtonSprite = nullptr;
    const engine::Sprite* googlePlayButtonConnectedSprite = nullptr;
    engine::GameObject* pauseButtonObj = nullptr;
    engine::GameObject* moraleButtonObj = nullptr;
    engine::GameObject* moraleTextObj = nullptr;
    engine::GameObject* upgradeContainer = nullptr;
    engine::ui::Button* googlePlayButton = nullptr;
    engine::ui::RectTransform* goldCoinRectTransform = nullptr;
    engine::ui::RectTransform* hudContainerRectTransform = nullptr;
    CastleHealthBar* castleHealthBar = nullptr;
    HUDUpgradeButton* upgradeButton = nullptr;
    Countdown* countdown = nullptr;

    void Awake() override;
    void OnEnable() override;

    void EnablePausePanel(bool enable);
    void EnableUpgradePanel(bool enable);
    void EnableGadgetPanel(bool enable);
    void EnableGameOverPanel(bool enable);
    void EnableMoralePanel(bool enable);
    void EnableRewardedVideoPanel(bool enable, bool isReviving);
    void EnableScreenOverlay(bool enable);
    void EnableTutorialScreenOverlay(bool enable);
    void EnableInGameButtons(bool enable);
    UpgradePanel* GetUpgradePanelComponent() const;
    void RestartGame();
    void GoToMainMenu();
    void LogInGPGS();
    void OpenLeaderboard();
    void OpenAchievements() {}
    void SetMusicState(engine::ui::Image* buttonImage);
    void SetSoundEffectsState(engine::ui::Image* buttonImage);
    void SetGooglePlayButton(bool isConnected);

    // Whether a control may open (enable) or close this player panel in the present state.
    bool AllowsPlayerPanel(engine::GameObject* panel, bool enable) const;
    // Hides the pause, morale and upgrade panels and the overlay, changing no state (the
    // countdown, before play resumes).
    void HidePlayerPanels();
    // Shows the gadget choice that a fall in its frame put off, once play has resumed (the end
    // of the countdown); nothing when none waits.
    void ReopenDeferredGadgetChoice();

private:
    GameState stateAtFall = GameState::InGame;
    bool isGadgetChoiceDeferred = false;
    void InitProperties();
    void ClearForRunEvent();
    // Overlay first, then the panel, as every panel operation does.
    void ShowPanel(engine::GameObject* panel, bool enable);
};
