#include "scenes/TutorialCanvas.h"

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "core/CharacterData.h"
#include "core/LoadingManager.h"
#include "fx/CutoutMask.h"
#include "fx/FitInsideScreen.h"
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

ScreenShapeLayout::Placement Place(Anchors a, Vec2 size, Vec2 position) { return {a.min, a.max, a.pivot, size, position}; }

// A short text on an opaque card, readable over whatever part of the scene it lies on.
GameObject* Note(GameContent& content, GameObject* parent, Vec2 size, const std::string& text, float fontSize) {
    GameObject* note = uifactory::Rect("Note", parent, uifactory::Center(), size);
    uifactory::Image(note, content.Sprite("ui_note"), kWhite, false);
    Label("Message", note, uifactory::Stretch(), {-40, -24}, {0, 0}, text, fontSize, kInk);
    return note;
}

// Where a tap screen's note goes, in the part of the screen the battlefield leaves free: in the
// half to tap between the castle bar and the line (left of the castle, whose wall begins at
// about 0.72 of the width whatever the shape, the camera keeping the battlefield's width) on
// landscape screens, on the ground under the line on portrait ones.
struct NoteArea {
    ScreenShapeLayout::Placement landscape, portrait;
};
NoteArea TapNoteArea(bool allowIn) {
    const float left = allowIn ? 0.515f : 0.295f;
    const float side = allowIn ? 0.52f : 0.02f;
    return {Place({{left, 0.43f}, {left + 0.19f, 1}, {0.5f, 0.5f}}, {0, -225}, {0, -112.5f}),
            Place({{side, 0.11f}, {side + 0.46f, 0.35f}, {0.5f, 0.5f}}, {0, 0}, {0, 0})};
}

// One tap-tutorial screen: the half of the screen to tap stays clear inside a dim cut-out, with
// the title, the message and the hand on a note in it. Nothing on it catches taps, so they reach
// the battlefield.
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

    const NoteArea placement = TapNoteArea(allowIn);
    GameObject* area = Rect("NoteArea", screen, Center(), {0, 0});
    screen->AddComponent<ScreenShapeLayout>()->entries.push_back(
        {area->GetComponent<engine::ui::RectTransform>(), placement.landscape, placement.portrait});
    // Made for the widest room and shrunk to the room there is.
    const Vec2 kCard{420, 420};
    GameObject* card = Rect("Card", area, Center(), kCard);
    auto* fit = card->AddComponent<FitInsideScreen>();
    fit->area = area->GetComponent<engine::ui::RectTransform>();
    fit->content = card->GetComponent<engine::ui::RectTransform>();
    fit->margin = 0;
    GameObject* box = Rect("Box", card, Center(), {420, 280}, {0, 70});
    Image(box, content.Sprite("ui_note"), kWhite, false);
    Label("Title", box, Center(), {380, 116}, {0, 66}, L(allowIn ? "TUTORIAL_TAP_PART1_TITLE" : "TUTORIAL_TAP_PART2_TITLE"),
          44, kInk);
    // The hand under the note, pointing into the half to tap.
    GameObject* handObject = Rect("Hand", card, Center(), {130, 130}, {0, -145});
    Image(handObject, content.Sprite("ui_hand"), kWhite, false);
    auto* hand = handObject->AddComponent<NotificationHand>();
    hand->allowInMessage = L("TUTORIAL_TAP_PART1_HAND");
    hand->attackMessage = L("TUTORIAL_TAP_PART2_HAND");
    hand->notificationMessage = Label("Message", box, Center(), {380, 116}, {0, -60}, "", 32, kInk);
    hand->notificationMessage->text = allowIn ? hand->allowInMessage : hand->attackMessage;
    return screen;
}

// A tutorial pointer on one screen shape: the arrow (its picture, where it is) and its note, each
// placed on the screen.
struct Pointer {
    const char* sprite;
    ScreenShapeLayout::Placement arrow, note;
};

GameObject* Arrow(GameContent& content, GameObject* canvas, const std::string& name, const std::string& text,
                  const Pointer& landscape, const Pointer& portrait) {
    using namespace uifactory;
    GameObject* pointer = Rect(name, canvas, Stretch(), {0, 0}, {0, 0}, false);
    pointer->AddComponent<NotificationArrow>();
    GameObject* arrow = Rect("Arrow", pointer, Center(), landscape.arrow.size);
    auto* picture = Image(arrow, content.Sprite(landscape.sprite), kWhite, false);
    GameObject* note = Note(content, pointer, landscape.note.size, text, 34);
    auto* layout = pointer->AddComponent<ScreenShapeLayout>();
    layout->entries.push_back({arrow->GetComponent<engine::ui::RectTransform>(), landscape.arrow, portrait.arrow});
    layout->entries.push_back({note->GetComponent<engine::ui::RectTransform>(), landscape.note, portrait.note});
    layout->looks.push_back({picture, content.Sprite(landscape.sprite), content.Sprite(portrait.sprite)});
    layout->Apply();
    return pointer;
}

// The explanation of the upgrade screen lies on the screen itself, over the chosen upgrade's
// texts (the trees, Buy and Close stay in view), and moves with it when the screen turns. A clear
// pane as large as any screen takes every tap but the step's own button's, so no control of the
// upgrade screen acts before the confirmation.
GameObject* UpgradeScreen(GameContent& content, GameObject* info, TutorialManager& tutorial) {
    using namespace uifactory;
    GameObject* screen = Rect("UpgradeTutorialPart2", info, Center(), {8000, 8000}, {0, 0}, false);
    Image(screen, nullptr, {0, 0, 0, 0}, true);
    GameObject* box = Rect("Box", screen, Center(), {560, 370}, {0, 190});
    Image(box, content.Sprite("ui_note"), kWhite, true);
    // The message above, the button below, both clear of the note's frame.
    uifactory::Text(Rect("Message", box, Stretch(), {-60, -190}, {0, 72}), L("TUTORIAL_UPGRADE_PART2"), 32, kInk);
    engine::ui::Button* ok = Button("UpgradeTutorialOkButton", box, Center(), {300, kFingerSize}, {0, -95},
                                    content.Sprite("ui_button_blue"), L("TUTORIAL_UPGRADE_PART2_OK"), 44);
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

    // Each arrow points at its HUD button from beside it; its note stands under the castle bar
    // (below the arrow on portrait screens), left of the castle, whose top comes down to a fifth
    // of the height on the widest screens.
    const Anchors topLeft{{0, 1}, {0, 1}, {0.5f, 0.5f}};
    const Anchors topRight{{1, 1}, {1, 1}, {0.5f, 0.5f}};
    const Anchors leftOfTheCastle{{0.7f, 1}, {0.7f, 1}, {1, 1}};
    tutorial->moraleNotificationArrow = Arrow(
        content, canvas, "MoraleNotificationArrow", L("TUTORIAL_MORALE"),
        {"ui_tutorial_arrow_up", Place(topLeft, {90, 120}, {90, -320}), Place(topLeft, {520, 160}, {430, -345})},
        {"ui_tutorial_arrow_up", Place(topLeft, {90, 120}, {90, -320}), Place(topLeft, {520, 160}, {300, -480})});
    tutorial->upgradeNotificationArrow = Arrow(
        content, canvas, "UpgradeNotificationArrow", L("TUTORIAL_UPGRADE_PART1"),
        {"ui_tutorial_arrow_right", Place(topRight, {100, 76}, {-395, -80}), Place(leftOfTheCastle, {440, 120}, {0, -225})},
        {"ui_tutorial_arrow_up", Place(topRight, {76, 100}, {-90, -360}), Place(topRight, {440, 120}, {-390, -450})});
    GameObject* info = cm->upgradePanel ? cm->upgradePanel->FindInChildren("Info") : nullptr;
    tutorial->upgradeTutorialContainerPart2 = UpgradeScreen(content, info ? info : canvas, *tutorial);
}
