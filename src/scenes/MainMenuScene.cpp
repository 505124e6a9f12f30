#include "scenes/MainMenuScene.h"

#include "persistence/CloudSaveButton.h"

#include <string>

#include "core/LoadingManager.h"
#include "fx/AspectFitWidth.h"
#include "fx/FitInsideScreen.h"
#include "fx/FitToScreenSize.h"
#include "fx/PanelAnimation.h"
#include "fx/UIIdleAnimation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameContent.h"
#include "scenes/MenuContent.h"
#include "scenes/UiFactory.h"
#include "ui/MainMenuUIManager.h"
#include "ui/SoundSwitch.h"

using engine::GameObject;
using engine::ui::Bind;
using uifactory::At;

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kDark{0.16f, 0.12f, 0.1f, 1};

std::string L(const std::string& key) { return LoadingManager::GetLocalizedText(key); }

struct Sprites {
    GameContent* content;
    // Without content (a test scene) every image is a plain quad.
    const engine::Sprite* operator()(const std::string& name) const { return content ? content->Sprite(name) : nullptr; }
};

// A round button with an icon image of its own; the button's image is the icon, so the sound
// switches can swap it.
engine::ui::Button* RoundButton(const std::string& name, GameObject* parent, engine::Vec2 position,
                                const engine::Sprite* icon) {
    return uifactory::Button(name, parent, uifactory::Center(), {uifactory::kFingerSize, uifactory::kFingerSize}, position,
                             icon, "");
}

// The battlefield's picture across the width of the screen, with its sky above and its ground
// below for screens taller than it.
void BuildBackground(GameObject* canvas, const Sprites& sprite) {
    using namespace uifactory;
    GameObject* root = Rect("MenuBackground", canvas, Stretch(), {0, 0});
    GameObject* scenery = Rect("Scenery", root, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}, {0, 1080});
    Image(scenery, sprite("background"), kWhite, false);
    scenery->AddComponent<AspectFitWidth>();
    // Taller than any screen leaves free, each starting at the picture's own edge.
    Image(Rect("Sky", scenery, {{0, 1}, {1, 1}, {0.5f, 0}}, {0, 2200}), sprite("background_sky"), kWhite, false);
    Image(Rect("Ground", scenery, {{0, 0}, {1, 0}, {0.5f, 1}}, {0, 2200}), sprite("background_ground"), kWhite, false);
}

// A slow swell and shrink that draws the eye (real time: it runs whatever the game state).
void Breathe(GameObject* o, float seconds, float largest) {
    auto* idle = o->AddComponent<UIIdleAnimation>();
    idle->animationDuration = seconds;
    idle->startingScale = {1, 1};
    idle->maxScale = {largest, largest};
}

void BuildCredits(MainMenuUIManager& menu, GameObject* canvas, const Sprites& sprite) {
    using namespace uifactory;
    menu.screenOverlay = Rect("ScreenOverlay", canvas, Center(), {1920, 1080}, {0, 0}, false);
    menu.screenOverlay->AddComponent<FitToScreenSize>();
    Image(menu.screenOverlay, nullptr, {0, 0, 0, 0.6f}, true);  // catches taps behind the panel
    // In a holder that shrinks it to fit narrow screens; the panel keeps its scale for the pop-in.
    GameObject* holder = Rect("CreditsPanelHolder", canvas, Stretch(), {0, 0});
    GameObject* panel = Rect("CreditsPanel", holder, Center(), {1000, 700}, {0, 0}, false);
    holder->AddComponent<FitInsideScreen>()->content = panel->GetComponent<engine::ui::RectTransform>();
    Image(panel, sprite("ui_panel"));
    panel->AddComponent<PanelAnimation>();
    menu.creditsPanel = panel;
    Text(Rect("Title", panel, Center(), {900, 110}, {0, 250}), L("MENU_CREDITS_TITLE"), 76, kDark);
    Text(Rect("CreditsText", panel, Center(), {880, 300}, {0, 40}), L("MENU_CREDITS_TEXT"), 40, kDark);
    Button("CloseCreditsButton", panel, Center(), {420, kFingerSize}, {0, -240}, sprite("ui_button_blue"), L("HUD_CLOSE"), 46)
        ->onClick.AddListener(Bind(&menu, &MainMenuUIManager::EnableCreditsPanel, false));
}
} // namespace

void BuildMainMenuScene(GameContent* content, const MenuContent& settings) {
    using namespace uifactory;
    // The menu is born whole, so its manager's activation finds its buttons.
    engine::BuildScope scope;
    const Sprites sprite{content};
    GameObject* canvas = Canvas("MainMenu", 0);
    auto* menu = canvas->AddComponent<MainMenuUIManager>();
    menu->musicButtonSprite = sprite("ui_music_on");
    menu->musicButtonDisabledSprite = sprite("ui_music_off");
    menu->soundEffectButtonSprite = sprite("ui_sound_on");
    menu->soundEffectButtonDisabledSprite = sprite("ui_sound_off");
    menu->googlePlayButtonSprite = sprite("ui_games_service_icon");
    menu->googlePlayButtonConnectedSprite = sprite("ui_games_service_connected");
    menu->settings = &settings.mainMenu;

    BuildBackground(canvas, sprite);
    GameObject* title = Rect("MenuTitle", canvas, At(0.5f, 0.7f), {900, 260});
    Image(title, sprite("ui_title"), kWhite, false);
    Breathe(title, 2.4f, 1.04f);
    engine::ui::Button* play =
        Button("PlayButton", canvas, At(0.5f, 0.455f), {460, 150}, {0, 0}, sprite("ui_button_blue"), L("MENU_PLAY"), 64);
    play->onClick.AddListener(Bind(menu, &MainMenuUIManager::GoToGameplayScene));
    menu->playButton = play;
    menu->playCaption = play->gameObject->GetComponentInChildren<engine::ui::Text>();
    Breathe(play->gameObject, 1.6f, 1.06f);
    Button("CreditsButton", canvas, At(0.5f, 0.28f), {400, kFingerSize}, {0, 0}, sprite("ui_button"), L("MENU_CREDITS"), 48)
        ->onClick.AddListener(Bind(menu, &MainMenuUIManager::EnableCreditsPanel, true));

    // Switches along the bottom edge, in a row that shrinks to fit a screen narrower than it.
    constexpr float kStep = kFingerSize + 22;
    const engine::Vec2 row{5 * kStep + kFingerSize, kFingerSize};
    GameObject* bottom = Rect("BottomButtons", canvas, At(0.5f, 0), row, {0, 110});
    auto* fit = bottom->AddComponent<FitInsideScreen>();
    fit->contentSize = row;
    fit->margin = 16;
    auto at = [](int i) { return engine::Vec2{kStep * (static_cast<float>(i) - 2.5f), 0}; };
    engine::ui::Button* music = RoundButton("MusicButton", bottom, at(0), menu->musicButtonSprite);
    music->onClick.AddListener(Bind(menu, &MainMenuUIManager::SetMusicState, music->gameObject->GetComponent<engine::ui::Image>()));
    engine::ui::Button* sound = RoundButton("SoundButton", bottom, at(1), menu->soundEffectButtonSprite);
    sound->onClick.AddListener(
        Bind(menu, &MainMenuUIManager::SetSoundEffectsState, sound->gameObject->GetComponent<engine::ui::Image>()));
    SoundSwitch::AddTo(*music, SoundSwitch::Channel::Music, menu->musicButtonSprite, menu->musicButtonDisabledSprite);
    SoundSwitch::AddTo(*sound, SoundSwitch::Channel::SoundEffects, menu->soundEffectButtonSprite,
                   menu->soundEffectButtonDisabledSprite);
    menu->googlePlayButton = RoundButton("GooglePlayButton", bottom, at(2), menu->googlePlayButtonSprite);
    menu->googlePlayButton->onClick.AddListener(Bind(menu, &MainMenuUIManager::LogInGPGS));
    // The cloud copy, beside the sign-in it needs; its look says what the cloud did last.
    engine::ui::Button* cloud = RoundButton("CloudSaveButton", bottom, at(3), sprite("cloud"));
    auto* cloudSave = cloud->gameObject->AddComponent<CloudSaveButton>();
    cloud->onClick.AddListener(Bind(cloudSave, &CloudSaveButton::SaveGameCloud, true));
    cloudSave->button = cloud;
    cloudSave->icon = cloud->gameObject->GetComponent<engine::ui::Image>();
    menu->leaderboardButton = RoundButton("LeaderboardButton", bottom, at(4), sprite("ui_leaderboard_icon"));
    menu->leaderboardButton->onClick.AddListener(Bind(menu, &MainMenuUIManager::OpenLeaderboard));
    RoundButton("ChatButton", bottom, at(5), sprite("ui_chat_icon"))
        ->onClick.AddListener(Bind(menu, &MainMenuUIManager::OpenDiscord));

    BuildCredits(*menu, canvas, sprite);
}
