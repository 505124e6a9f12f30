#pragma once
#include <string>

#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}
}

// The main menu's designer settings: the players' chat group join link it opens.
struct MainMenuSettings {
    std::string chatInviteUrl;

    static constexpr auto Fields() {
        using namespace settings;
        return Table(Key("chatInviteUrl", &MainMenuSettings::chatInviteUrl).Length(0, 2000));
    }
};

// The main menu's canvas: the operations its buttons are bound to (play, games-service sign-in
// and leaderboard, the sound switches, the players' chat link, the credits) and the sign-in
// state shown on the games-service button. The sound and sign-in states live in their managers.
class MainMenuUIManager : public engine::Component {
public:
    static inline engine::Ref<MainMenuUIManager> instance;

    engine::GameObject* creditsPanel = nullptr;
    engine::GameObject* screenOverlay = nullptr;
    const engine::Sprite* musicButtonSprite = nullptr;
    const engine::Sprite* musicButtonDisabledSprite = nullptr;
    const engine::Sprite* soundEffectButtonSprite = nullptr;
    const engine::Sprite* soundEffectButtonDisabledSprite = nullptr;
    const engine::Sprite* googlePlayButtonSprite = nullptr;
    const engine::Sprite* googlePlayButtonConnectedSprite = nullptr;
    engine::ui::Button* googlePlayButton = nullptr;
    engine::ui::Text* debugText = nullptr;
    // While a run starts (it may wait for the first load of the save), Play says so and takes no
    // tap, and the leaderboard, a screen that would stay over the run, does not open.
    engine::ui::Button* playButton = nullptr;
    engine::ui::Text* playCaption = nullptr;
    engine::ui::Button* leaderboardButton = nullptr;
    // The join link of the players' chat group (a setting; opened only when it is http(s)).
    const MainMenuSettings* settings = settings::Defaults<MainMenuSettings>();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SetGooglePlayButton(bool isConnected);
    void LogInGPGS();
    void OpenLeaderboard();
    void OpenAchievements() {}
    void SetMusicState(engine::ui::Image* buttonImage);
    void SetSoundEffectsState(engine::ui::Image* buttonImage);
    void OpenDiscord();
    void GoToGameplayScene();
    void EnableCreditsPanel(bool enable);

private:
    void InitProperties();
    void ShowRunStarting(bool starting);

    std::string playText;  // the caption Play had before the run began to start
    bool isShowingRunStart = false;
};
