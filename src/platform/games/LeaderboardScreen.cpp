/*
 * Builds the leaderboard as a tree of UI objects under one root and keeps that root in a single
 * static reference, which Show sets, IsOpen tests and Close clears. Show lays out background,
 * panel, title, up to ten rows and the close button from fixed sizes, with the colours, pictures
 * and texts of the Look.
 */
#include "platform/games/LeaderboardScreen.h"

#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::games {

namespace {
Ref<GameObject>& Screen() {
    static Ref<GameObject> screen;
    return screen;
}

// Both anchors sit on one point of the parent, so size is the box's full size and position is its
// offset from that point.
GameObject* Box(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 position = {0, 0}) {
    GameObject* o = CreateObject(name, parent);
    auto* r = ui::RectTransform::Ensure(*o);
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return o;
}

ui::Text* Label(GameObject* o, const std::string& text, float size, Color color, TextAlign align = TextAlign::MiddleCenter) {
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    return t;
}

// A picture is tinted white, which leaves its own colours as they are; plain is used only when
// there is no sprite.
ui::Image* Dress(GameObject* o, const Sprite* sprite, Color plain) {
    auto* image = o->AddComponent<ui::Image>();
    image->sprite = sprite;
    image->color = sprite ? Color{1, 1, 1, 1} : plain;
    return image;
}
} // namespace

void LeaderboardScreen::Show(const std::vector<LeaderboardEntry>& entries, const Look& look) {
    // An open screen goes first, since the reference holds one root and the old one could no
    // longer be closed through it.
    Close();
    BuildScope scope;
    GameObject* root = CreateObject("LeaderboardScreen");
    DontDestroyOnLoad(root);
    ui::RectTransform::Ensure(*root);
    root->AddComponent<ui::Canvas>()->sortingOrder = 500;
    root->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    root->AddComponent<ui::GraphicRaycaster>();

    // The screen's own background takes every touch while it is open.
    GameObject* background = CreateObject("Background", root);
    auto* backgroundRect = ui::RectTransform::Ensure(*background);
    backgroundRect->anchorMin = {0, 0};
    backgroundRect->anchorMax = {1, 1};
    // With the anchors on opposite corners, a zero sizeDelta means exactly the parent's size.
    backgroundRect->sizeDelta = {0, 0};
    // Alpha is fixed at 1, whatever the Look's background carries.
    background->AddComponent<ui::Image>()->color = {look.background.r, look.background.g, look.background.b, 1};

    GameObject* panel = Box("Panel", root, {0.5f, 0.5f}, {1000, 880});
    Dress(panel, look.panel, look.panelColor);
    Label(Box("Title", panel, {0.5f, 1}, {860, 100}, {0, -120}), look.title, 64, look.ink);
    if (entries.empty()) Label(Box("Empty", panel, {0.5f, 0.5f}, {860, 100}), look.empty, 44, look.ink);
    for (size_t i = 0; i < entries.size() && i < 10; ++i) {
        // Rows step down by their own height from the panel's top: the first is centred at -207,
        // the tenth at -207 - 396 = -603. That one ends at -625, just above the close button,
        // whose top is at -637 on the 880-high panel.
        const float y = -207 - 44 * static_cast<float>(i);
        GameObject* row = Box("Row" + std::to_string(i + 1), panel, {0.5f, 1}, {800, 44}, {0, y});
        // The rank is the place in the list, so entries must arrive best first; nothing is sorted
        // here. Across the 800-wide row the columns take 0 to 90, 110 to 350 and 400 to 800.
        Label(Box("Rank", row, {0, 0.5f}, {90, 44}, {45, 0}), std::to_string(i + 1) + ".", 32, look.ink, TextAlign::MiddleLeft);
        Label(Box("Score", row, {0, 0.5f}, {240, 44}, {230, 0}), std::to_string(entries[i].score), 32, look.ink,
              TextAlign::MiddleRight);
        Label(Box("When", row, {1, 0.5f}, {400, 44}, {-200, 0}), entries[i].when, 26, look.ink, TextAlign::MiddleRight);
    }
    // As tall as a finger needs on the narrowest phone, as the game's own controls are.
    const Vec2 closeSize{360, 136};
    GameObject* close = Box("LeaderboardCloseButton", panel, {0.5f, 0}, closeSize, {0, 175});
    Dress(close, look.closeButton, look.closeColor);
    Label(Box("Label", close, {0.5f, 0.5f}, closeSize), look.close, 48, look.closeInk);
    // Captures nothing: the static Close finds the screen through the shared reference.
    close->AddComponent<ui::Button>()->onClick.AddListener([] { LeaderboardScreen::Close(); });
    Screen() = root;
}

void LeaderboardScreen::Show(const std::vector<LeaderboardEntry>& entries) { Show(entries, Look{}); }

bool LeaderboardScreen::IsOpen() { return static_cast<bool>(Screen()); }

// Does no harm when nothing is open. The reset makes IsOpen false at once.
void LeaderboardScreen::Close() {
    if (Screen()) Destroy(Screen().Get());
    Screen().Reset();
}

} // namespace engine::games
