#include "scenes/TutorialCanvas.h"

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "core/CharacterData.h"
#include "core/LoadingManager.h"
#include "fx/CutoutMask.h"
#include "fx/ScreenShapeLayout.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ContentReader.h"
#include "scenes/GameContent.h"
#include "scenes/UiFactory.h"
#include "ui/CanvasManager.h"
#include "ui/NotificationArrow.h"
#include "ui/NotificationHand.h"
#include "ui/TutorialManager.h"

using engine::GameObject;
using engine::Vec2;
using nlohmann::json;
using uifactory::Anchors;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kShade{0, 0, 0, 0.55f};
constexpr engine::Color kInk{0.17f, 0.11f, 0.08f, 1};  // the clear half shows the bright sky

std::string L(const std::string& key) { return LoadingManager::GetLocalizedText(key); }

engine::ui::Text* Label(const std::string& name, GameObject* parent, Anchors a, Vec2 size, Vec2 pos,
                        const std::string& text, float fontSize, engine::Color color = kWhite) {
    return uifactory::Text(uifactory::Rect(name, parent, a, size, pos), text, fontSize, color);
}

// One tap-tutorial screen: the half of the screen to tap stays clear inside a dim cut-out, with
// the hand in it. Nothing on it catches taps, so they reach the battlefield.
GameObject* TapScreen(GameContent& content, GameObject* canvas, const std::string& name, bool allowIn) {
    using namespace uifactory;
    GameObject* screen = Rect(name, canvas, Stretch(), {0, 0}, {0, 0}, false);
    const float x = allowIn ? 0.75f : 0.25f;
    GameObject* hole = Rect("Hole", screen, {{x - 0.25f, 0}, {x + 0.25f, 1}, {0.5f, 0.5f}}, {0, 0});
    hole->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    GameObject* shade = Rect("Cutout", hole, Center(), {8000, 8000});
    auto* cutout = shade->AddComponent<CutoutMask>();
    cutout->color = kShade;
    cutout->raycastTarget = false;

    // The title spans its half of the screen: one line under the castle bar on landscape
    // screens, two lower down on narrow portrait ones.
    const Anchors half{{x - 0.23f, 1}, {x + 0.23f, 1}, {0.5f, 0.5f}};
    GameObject* title = Label("Title", screen, half, {0, 90}, {0, -245},
                              L(allowIn ? "TUTORIAL_TAP_PART1_TITLE" : "TUTORIAL_TAP_PART2_TITLE"), 56, kInk)->gameObject;
    auto* layout = screen->AddComponent<ScreenShapeLayout>();
    layout->entries.push_back({title->GetComponent<engine::ui::RectTransform>(),
                               {half.min, half.max, half.pivot, {0, 90}, {0, -245}},
                               {half.min, half.max, half.pivot, {0, 160}, {0, -420}}});
    // The hand points at the playfield; its message stands above it, clear of the line of characters.
    GameObject* handObject = Rect("Hand", screen, At(x, 0.5f), {180, 180});
    Image(handObject, content.Sprite("ui_hand"), kWhite, false);
    auto* hand = handObject->AddComponent<NotificationHand>();
    hand->allowInMessage = L("TUTORIAL_TAP_PART1_HAND");
    hand->attackMessage = L("TUTORIAL_TAP_PART2_HAND");
    // One line above the hand on landscape screens, two on narrow portrait ones.
    hand->notificationMessage = Label("Message", handObject, Center(), {760, 60}, {0, 125}, "", 40, kInk);
    const Anchors centre = Center();
    layout->entries.push_back({hand->notificationMessage->gameObject->GetComponent<engine::ui::RectTransform>(),
                               {centre.min, centre.max, centre.pivot, {760, 60}, {0, 125}},
                               {centre.min, centre.max, centre.pivot, {440, 110}, {0, 145}}});
    hand->notificationMessage->text = allowIn ? hand->allowInMessage : hand->attackMessage;
    return screen;
}

GameObject* Arrow(GameContent& content, GameObject* canvas, const std::string& name, const char* sprite, Anchors a,
                  Vec2 size, Vec2 pos, const std::string& text, Vec2 textPos) {
    GameObject* arrow = uifactory::Rect(name, canvas, a, size, pos, false);
    uifactory::Image(arrow, content.Sprite(sprite), kWhite, false);
    arrow->AddComponent<NotificationArrow>();
    Label("Message", arrow, uifactory::Center(), {700, 120}, textPos, text, 44);
    return arrow;
}

GameObject* UpgradeScreen(GameContent& content, GameObject* canvas, TutorialManager& tutorial) {
    using namespace uifactory;
    // A clear pane over the whole screen takes every tap but the step's own button's, so no
    // control of the upgrade screen beside or below the box acts before the confirmation.
    GameObject* screen = Rect("UpgradeTutorialPart2", canvas, Stretch(), {0, 0}, {0, 0}, false);
    Image(screen, nullptr, {0, 0, 0, 0}, true);
    GameObject* box = Rect("Box", screen, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {1400, 220}, {0, 20});
    // On a narrow portrait screen the box spans the width and grows for the wrapped message.
    screen->AddComponent<ScreenShapeLayout>()->entries.push_back(
        {box->GetComponent<engine::ui::RectTransform>(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {1400, 220}, {0, 20}},
         {{0.03f, 0}, {0.97f, 0}, {0.5f, 0}, {0, 300}, {0, 20}}});
    Image(box, content.Sprite("ui_panel"), {1, 1, 1, 0.95f}, true);
    // The message keeps clear of the panel's wooden frame on the left and of the button on the right.
    uifactory::Text(Rect("Message", box, Stretch(), {-480, -60}, {-150, 0}), L("TUTORIAL_UPGRADE_PART2"), 40,
                    {0.16f, 0.12f, 0.1f, 1});
    engine::ui::Button* ok = Button("UpgradeTutorialOkButton", box, {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}, {300, kFingerSize},
                                    {-190, 0}, content.Sprite("ui_button"), L("TUTORIAL_UPGRADE_PART2_OK"), 44);
    ok->onClick.AddListener([&tutorial] { tutorial.CompleteUpgradeTutorialPart2(); });
    return screen;
}

engine::ui::RectTransform* RectOf(GameObject* o) { return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr; }

} // namespace

void BuildTutorialCanvas(GameContent& content, GameObject* canvas) {
    auto* tutorial = engine::CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    // The content owns the records, for as long as the characters point at them.
    tutorial->allyTutorialCharacterData = content.tutorial.allyCharacter.get();
    tutorial->enemyTutorialCharacterData = content.tutorial.enemyCharacter.get();
    CanvasManager* cm = canvas ? canvas->GetComponent<CanvasManager>() : nullptr;
    if (!cm) return;  // no HUD: the steps still set states and flags

    // The overlay shares the upgrade container's parent, so reordering that container lifts it.
    GameObject* hud = cm->hudContainerRectTransform ? cm->hudContainerRectTransform->gameObject : nullptr;
    if (hud && cm->tutorialScreenOverlay) {
        cm->tutorialScreenOverlay->transform.SetParent(&hud->transform, false);
        cm->tutorialScreenOverlay->transform.SetAsLastSibling();
    }
    tutorial->moraleContainer = RectOf(cm->moraleButtonObj);
    tutorial->upgradeContainer = RectOf(cm->upgradeContainer);

    // The tap screens lie just over the HUD, under every panel.
    const int overHud = hud ? hud->transform.GetSiblingIndex() + 1 : 0;
    tutorial->tapTutorialContainerPart1 = TapScreen(content, canvas, "TapTutorialPart1", true);
    tutorial->tapTutorialContainerPart1->transform.SetSiblingIndex(overHud);
    tutorial->tapTutorialContainerPart2 = TapScreen(content, canvas, "TapTutorialPart2", false);
    tutorial->tapTutorialContainerPart2->transform.SetSiblingIndex(overHud + 1);

    const Anchors topLeft{{0, 1}, {0, 1}, {0.5f, 0.5f}};
    const Anchors right{{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    tutorial->moraleNotificationArrow = Arrow(content, canvas, "MoraleNotificationArrow", "ui_tutorial_arrow_up", topLeft,
                                              {90, 120}, {90, -320}, L("TUTORIAL_MORALE"), {300, -110});
    tutorial->upgradeNotificationArrow = Arrow(content, canvas, "UpgradeNotificationArrow", "ui_tutorial_arrow_right",
                                               right, {120, 90}, {-280, 0}, L("TUTORIAL_UPGRADE_PART1"), {-300, -150});
    tutorial->upgradeTutorialContainerPart2 = UpgradeScreen(content, canvas, *tutorial);
}
