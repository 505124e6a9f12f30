#include "scenes/GameplayCanvas.h"

#include <algorithm>
#include <string>

#include "core/LoadingManager.h"
#include "fx/FitToScreenSize.h"
#include "fx/PanelAnimation.h"
#include "fx/ScreenShapeLayout.h"
#include "fx/ShakeRectTransform.h"
#include "fx/UIIdleAnimation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "scenes/GameContent.h"
#include "scenes/GameplayCanvasPanels.h"
#include "scenes/MenuContent.h"
#include "scenes/UiFactory.h"
#include "ui/CanvasManager.h"
#include "ui/CastleHealthBar.h"
#include "ui/Countdown.h"
#include "ui/HUDUpgradeButton.h"
#include "ui/SelectFirstButton.h"

using engine::GameObject;
using engine::Vec2;
using uifactory::Anchors;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

Anchors TopLeft() { return {{0, 1}, {0, 1}, {0.5f, 0.5f}}; }
Anchors TopRight() { return {{1, 1}, {1, 1}, {0.5f, 0.5f}}; }
Anchors Top() { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}}; }

engine::ui::Text* Label(const std::string& name, GameObject* parent, Anchors a, Vec2 size, Vec2 pos, const std::string& text,
                        float fontSize, engine::TextAlign align = engine::TextAlign::MiddleCenter,
                        engine::Color color = kWhite) {
    return uifactory::Text(uifactory::Rect(name, parent, a, size, pos), text, fontSize, color, align);
}

// HUD numbers stand on the bright sky: dark ink reads best there.
constexpr engine::Color kInk{0.17f, 0.11f, 0.08f, 1};

void BuildHealthBar(GameContent& content, GameObject* hud, CanvasManager& cm) {
    using namespace uifactory;
    GameObject* root = Rect("CastleHealthBar", hud, Top(), {720, 80}, {0, -150});
    auto* bar = root->AddComponent<CastleHealthBar>();
    root->AddComponent<ShakeRectTransform>();
    bar->backTextureContainer = Rect("BackTexture", root, Stretch(), {40, 40}, {0, 0}, false);
    Image(bar->backTextureContainer, content.Sprite("ui_frost_back"), {1, 1, 1, 0.8f}, false);
    GameObject* background = Rect("Background", root, Stretch(), {-24, -24});
    bar->backgroundImage = Image(background, content.Sprite("ui_health_background"), kWhite, false);
    GameObject* sliderObj = Rect("Slider", root, Stretch(), {-36, -36});
    auto* slider = sliderObj->AddComponent<engine::ui::Slider>();
    slider->interactable = false;
    GameObject* fill = Rect("Fill", sliderObj, Stretch(), {0, 0});
    bar->fillImage = Image(fill, content.Sprite("ui_health_fill"), kWhite, false);
    slider->fillRect = fill->GetComponent<engine::ui::RectTransform>();
    GameObject* frame = Rect("Frame", root, Stretch(), {0, 0});
    bar->frameImage = Image(frame, content.Sprite("ui_health_frame"), kWhite, false);
    bar->frontTextureContainer = Rect("FrontTexture", root, Stretch(), {20, 20}, {0, 0}, false);
    Image(bar->frontTextureContainer, content.Sprite("ui_frost_front"), {1, 1, 1, 0.6f}, false);
    bar->healthText = Label("HealthText", root, Stretch(), {0, 0}, {0, 0}, "0/0", 40);
    bar->healthSlider = slider;
    bar->fillDefaultSprite = bar->fillImage->sprite;
    bar->fillEffectSprite = content.Sprite("ui_health_fill_flash");
    bar->backgroundDefaultSprite = bar->backgroundImage->sprite;
    bar->frameDefaultSprite = bar->frameImage->sprite;
    cm.castleHealthBar = bar;
}

// Where an element sits on a landscape screen and on a portrait one.
struct Placement {
    Anchors anchors;
    Vec2 size;
    Vec2 position;
};

ScreenShapeLayout::Placement ToLayout(const Placement& p) {
    return {p.anchors.min, p.anchors.max, p.anchors.pivot, p.size, p.position};
}

// Places `o` for the screen it is built on and lets the layout move it when the screen turns.
void Lay(ScreenShapeLayout& layout, GameObject* o, const Placement& landscape, const Placement& portrait) {
    layout.entries.push_back({o->GetComponent<engine::ui::RectTransform>(), ToLayout(landscape), ToLayout(portrait)});
}

Anchors TopLeftFromLeftEdge() { return {{0, 1}, {0, 1}, {0, 0.5f}}; }
Anchors BottomLeftCorner() { return {{0, 0}, {0, 0}, {0, 0}}; }

// The HUD keeps the battlefield clear: numbers along the top, the gadget slots in a column at
// the left edge (a row along the bottom on portrait screens, under the battlefield), the upgrade
// button at the right. On portrait screens the castle bar drops below the gold and morale rows.
void BuildHud(GameContent& content, GameObject* canvas, CanvasManager& cm) {
    using namespace uifactory;
    GameObject* hud = Rect("HUD", canvas, Stretch(), {0, 0});
    cm.hudContainerRectTransform = hud->GetComponent<engine::ui::RectTransform>();
    auto* layout = hud->AddComponent<ScreenShapeLayout>();

    GameObject* goldIcon = Rect("GoldIcon", hud, TopLeft(), {90, 90}, {80, -70});
    Image(goldIcon, content.Sprite("ui_gold_icon"), kWhite, false);
    Lay(*layout, goldIcon, {TopLeft(), {90, 90}, {80, -70}}, {TopLeft(), {90, 90}, {70, -70}});
    cm.goldCoinRectTransform = goldIcon->GetComponent<engine::ui::RectTransform>();
    // Pivoted on its left edge, like its text, so the gold pulse grows away from the icon.
    GameObject* goldText =
        Label("GoldText", hud, TopLeftFromLeftEdge(), {240, 90}, {140, -70}, "0", 56, engine::TextAlign::MiddleLeft, kInk)
            ->gameObject;
    Lay(*layout, goldText, {TopLeftFromLeftEdge(), {240, 90}, {140, -70}}, {TopLeftFromLeftEdge(), {190, 90}, {125, -70}});
    GameObject* scoreText = Label("ScoreText", hud, Top(), {360, 90}, {0, -60}, "0", 64, engine::TextAlign::MiddleCenter, kInk)->gameObject;
    Lay(*layout, scoreText, {Top(), {360, 90}, {0, -60}}, {Top(), {280, 90}, {0, -60}});

    GameObject* morale = Rect("MoraleButton", hud, TopLeft(), {kFingerSize, kFingerSize}, {95, -200});
    Image(morale, content.Sprite("ui_morale_neutral"));
    morale->AddComponent<engine::ui::Button>()->onClick.AddListener(
        engine::ui::Bind(&cm, &CanvasManager::EnableMoralePanel, true));
    cm.moraleButtonObj = morale;
    // The morale multiplier of the castle's wear: its text beside the face, with a worn-castle
    // picture and a caption inside it so all hide together while the in-game buttons are hidden.
    cm.moraleTextObj = Label("MoraleText", hud, TopLeft(), {200, 70}, {335, -190}, "1.0x", 44,
                             engine::TextAlign::MiddleLeft, kInk)->gameObject;
    GameObject* speed = Rect("SpeedUpImage", cm.moraleTextObj, Center(), {56, 56}, {-135, 0});
    Image(speed, content.Sprite("ui_castle_wear"), kWhite, false);
    Label("WearCaption", cm.moraleTextObj, Center(), {260, 32}, {-35, -50}, LoadingManager::GetLocalizedText("HUD_CASTLE_WEAR"),
          26, engine::TextAlign::MiddleLeft, kInk);

    engine::ui::Button* pause = Button("PauseButton", hud, TopRight(), {kFingerSize, kFingerSize}, {-90, -80},
                                       content.Sprite("ui_button_round"), "");
    Image(Rect("Icon", pause->gameObject, Stretch(), {-40, -40}), content.Sprite("ui_pause_icon"), kWhite, false);
    pause->onClick.AddListener(engine::ui::Bind(&cm, &CanvasManager::EnablePausePanel, true));
    cm.pauseButtonObj = pause->gameObject;

    BuildHealthBar(content, hud, cm);
    Lay(*layout, cm.castleHealthBar->gameObject, {Top(), {720, 80}, {0, -150}}, {Top(), {720, 80}, {0, -310}});

    // One slot for each of the gadget manager's, as the data gives them.
    const int slotCount = std::max(content.progression.gadgetSlots, 0);
    constexpr float kSlot = 110, kSlotStep = 130;
    const float run = slotCount > 0 ? kSlotStep * static_cast<float>(slotCount - 1) + kSlot : 0;
    GameObject* slots = Rect("GadgetSlots", hud, BottomLeftCorner(), {kSlot, run}, {30, 40});
    Lay(*layout, slots, {BottomLeftCorner(), {kSlot, run}, {30, 40}}, {BottomLeftCorner(), {run, kSlot}, {30, 40}});
    for (int i = 0; i < slotCount; ++i) {
        const float along = kSlot / 2 + kSlotStep * static_cast<float>(i);
        const Placement column{{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}}, {kSlot, kSlot}, {0, along}};
        const Placement row{{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {kSlot, kSlot}, {along, 0}};
        GameObject* slot = Rect("GadgetSlot" + std::to_string(i), slots, column.anchors, column.size, column.position);
        Lay(*layout, slot, column, row);
        Image(Rect("Frame", slot, Stretch(), {0, 0}), content.Sprite("ui_slot"), kWhite, false);
        Image(Rect("Icon", slot, Stretch(), {-30, -30}, {0, 0}, false), nullptr, kWhite, false);
    }

    // Beside the pause button on landscape screens, under it on portrait ones: in the sky above the
    // castle, where a tutorial pointer beside it is clear of the castle too.
    const Placement upgradeLandscape{TopRight(), {kFingerSize, kFingerSize}, {-250, -80}},
        upgradePortrait{TopRight(), {kFingerSize, kFingerSize}, {-90, -230}};
    GameObject* container = Rect("UpgradeContainer", hud, TopRight(), upgradeLandscape.size, upgradeLandscape.position);
    Lay(*layout, container, upgradeLandscape, upgradePortrait);
    cm.upgradeContainer = container;
    engine::ui::Button* up = Button("HUDUpgradeButton", container, Stretch(), {0, 0}, {0, 0}, content.Sprite("ui_button_round"), "");
    Image(Rect("Icon", up->gameObject, Stretch(), {-40, -40}), content.Sprite("ui_upgrade_icon"), kWhite, false);
    up->onClick.AddListener(engine::ui::Bind(&cm, &CanvasManager::EnableUpgradePanel, true));
    auto* hudButton = container->AddComponent<HUDUpgradeButton>();
    hudButton->buttonImage = up->gameObject->GetComponent<engine::ui::Image>();
    hudButton->buttonDefaultSprite = hudButton->buttonImage->sprite;
    hudButton->buttonHighlightedSprite = content.Sprite("ui_button_round_blue");
    // The light says gold came in since the screen was last looked at: opening the screen puts
    // it out (the next coin lights it again); a tap the screen refuses leaves it on.
    up->onClick.AddListener([&cm, hudButton] {
        if (cm.upgradePanel && cm.upgradePanel->activeSelf()) hudButton->SetHighlightState(false);
    });
    cm.upgradeButton = hudButton;
    layout->Apply();
}

GameObject* Overlay(const std::string& name, GameObject* canvas, float alpha) {
    GameObject* o = uifactory::Rect(name, canvas, uifactory::Center(), {1920, 1080}, {0, 0}, false);
    uifactory::Image(o, nullptr, {0, 0, 0, alpha}, true);  // catches taps meant for the battlefield
    o->AddComponent<FitToScreenSize>();
    return o;
}

void BuildCountdown(const GameContent& content, GameObject* canvas, CanvasManager& cm) {
    GameObject* o = uifactory::Rect("Countdown", canvas, uifactory::Stretch(), {0, 0}, {0, 0}, false);
    auto* countdown = o->AddComponent<Countdown>();
    countdown->settings = &content.menus.revive;
    countdown->countdownText =
        Label("CountdownText", o, uifactory::Center(), {600, 300}, {0, 0}, content.menus.revive.countdownTexts.front(), 220);
    cm.countdown = countdown;
}

} // namespace

void BuildGameplayCanvas(GameContent& content, GameObject* canvas) {
    if (!canvas) return;
    auto* cm = canvas->AddComponent<CanvasManager>();
    CanvasManager::instance = cm;  // the builders below bind to it before its creation runs
    cm->musicButtonSprite = content.Sprite("ui_music_on");
    cm->musicButtonDisabledSprite = content.Sprite("ui_music_off");
    cm->soundEffectButtonSprite = content.Sprite("ui_sound_on");
    cm->soundEffectButtonDisabledSprite = content.Sprite("ui_sound_off");
    cm->googlePlayButtonSprite = content.Sprite("ui_games_service_icon");
    cm->googlePlayButtonConnectedSprite = content.Sprite("ui_games_service_connected");

    // Panels keep one of their buttons selected: they switch the module's background deselect.
    engine::ui::StandaloneInputModule* module = nullptr;
    if (auto* events = engine::Runtime::Current().FindObjectOfType<engine::ui::EventSystem>()) {
        module = events->gameObject->GetComponent<engine::ui::StandaloneInputModule>();
        if (!module) module = events->gameObject->AddComponent<engine::ui::StandaloneInputModule>();
    }

    BuildHud(content, canvas, *cm);
    cm->tutorialScreenOverlay = Overlay("TutorialScreenOverlay", canvas, 0.55f);
    cm->screenOverlay = Overlay("ScreenOverlay", canvas, 0.6f);
    GameplayCanvasPanels panels{content, canvas, *cm, module};
    panels.BuildAll();
    BuildCountdown(content, canvas, *cm);
}
