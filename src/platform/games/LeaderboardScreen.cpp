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

GameObject* Box(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 position = {0, 0}) {
    GameObject* o = CreateObject(name, parent);
    auto* r = ui::RectTransform::Ensure(*o);
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return o;
}

ui::Text* Label(GameObject* o, const std::string& text, float size, TextAlign align = TextAlign::MiddleCenter) {
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = {1, 1, 1, 1};
    return t;
}
} // namespace

void LeaderboardScreen::Show(const std::vector<LeaderboardEntry>& entries) {
    Close();
    BuildScope scope;
    GameObject* root = CreateObject("LeaderboardScreen");
    DontDestroyOnLoad(root);
    ui::RectTransform::Ensure(*root);
    root->AddComponent<ui::Canvas>()->sortingOrder = 500;
    root->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    root->AddComponent<ui::GraphicRaycaster>();

    // The dim overlay takes every touch while the screen is open.
    GameObject* overlay = CreateObject("Overlay", root);
    auto* overlayRect = ui::RectTransform::Ensure(*overlay);
    overlayRect->anchorMin = {0, 0};
    overlayRect->anchorMax = {1, 1};
    overlayRect->sizeDelta = {0, 0};
    overlay->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};

    GameObject* panel = Box("Panel", root, {0.5f, 0.5f}, {1000, 880});
    panel->AddComponent<ui::Image>()->color = {0.13f, 0.16f, 0.26f, 0.97f};
    Label(Box("Title", panel, {0.5f, 1}, {900, 100}, {0, -70}), "Leaderboard", 64);
    if (entries.empty()) Label(Box("Empty", panel, {0.5f, 0.5f}, {900, 100}), "No scores yet", 44);
    for (size_t i = 0; i < entries.size() && i < 10; ++i) {
        const float y = -170 - 56 * static_cast<float>(i);
        GameObject* row = Box("Row" + std::to_string(i + 1), panel, {0.5f, 1}, {860, 52}, {0, y});
        Label(Box("Rank", row, {0, 0.5f}, {90, 52}, {45, 0}), std::to_string(i + 1) + ".", 38, TextAlign::MiddleLeft);
        Label(Box("Score", row, {0, 0.5f}, {260, 52}, {250, 0}), std::to_string(entries[i].score), 38,
              TextAlign::MiddleRight);
        Label(Box("When", row, {1, 0.5f}, {420, 52}, {-220, 0}), entries[i].when, 30, TextAlign::MiddleRight);
    }
    GameObject* close = Box("LeaderboardCloseButton", panel, {0.5f, 0}, {360, 110}, {0, 90});
    close->AddComponent<ui::Image>()->color = {0.95f, 0.55f, 0.15f, 1};
    Label(Box("Label", close, {0.5f, 0.5f}, {360, 110}), "Close", 48);
    close->AddComponent<ui::Button>()->onClick.AddListener([] { LeaderboardScreen::Close(); });
    Screen() = root;
}

bool LeaderboardScreen::IsOpen() { return static_cast<bool>(Screen()); }

void LeaderboardScreen::Close() {
    if (Screen()) Destroy(Screen().Get());
    Screen().Reset();
}

} // namespace engine::games
