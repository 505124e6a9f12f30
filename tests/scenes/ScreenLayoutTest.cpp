#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "core/GameManager.h"
#include "scenes/BootedGame.h"
#include "persistence/TempDir.h"
#include "platform/games/LeaderboardScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ResourcesManager.h"
#include "scenes/GameScenes.h"
#include "ui/CanvasManager.h"
#include "ui/CastleHealthBar.h"
#include "fx/ShakeRectTransform.h"
#include "ui/MainMenuUIManager.h"
#include "ui/TutorialManager.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

const Vec2 kScreens[] = {{1920, 1080}, {1080, 1920}, {2400, 1080}, {1024, 768}};
const Vec2 kPhone{1080, 1920};  // a 360 x 640 phone at a pixel ratio of 3
constexpr float kFingerPixels = 44 * 3;

bool Intersect(const Rect& a, const Rect& b, float slack = 1) {
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > slack &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > slack;
}
bool Covers(const Rect& r, Vec2 screen) { return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= screen.x - 0.5f && r.y + r.height >= screen.y - 0.5f; }
bool Inside(const Rect& r, Vec2 screen) { return r.x >= -1 && r.y >= -1 && r.x + r.width <= screen.x + 1 && r.y + r.height <= screen.y + 1; }

bool IsBelow(const GameObject* o, const GameObject* ancestor) {
    for (const engine::Transform* t = &o->transform; t; t = t->Parent())
        if (t->gameObject == ancestor) return true;
    return false;
}

std::string PathOf(const GameObject* o) {
    std::string path = o->name;
    for (const engine::Transform* t = o->transform.Parent(); t; t = t->Parent()) path = t->gameObject->name + "/" + path;
    return path;
}

// The size a label's text takes when wrapped to its rectangle's width, as the renderer wraps it
// (at spaces, a word alone on a line when it is wider than the line).
Vec2 WrappedSize(const std::string& text, float fontSize, float width) {
    auto measure = [&](const std::string& s) { return engine::ui::Text::measure(s, fontSize); };
    float widest = 0, height = 0;
    std::istringstream lines(text);
    std::string paragraph;
    const float lineHeight = measure("Ag").y;
    while (std::getline(lines, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        int count = 0;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && measure(longer).x > width) {
                widest = std::max(widest, measure(line).x);
                ++count;
                line = word;
            } else {
                line = longer;
            }
        }
        widest = std::max(widest, measure(line).x);
        ++count;
        height += lineHeight * static_cast<float>(count);
    }
    return {widest, height};
}

// Images drawn as a plain colour on purpose: shades and overlays.
const std::set<std::string> kPlainColours = {"ScreenOverlay", "TutorialScreenOverlay", "Cutout", "LoadingBackground",
                                             "Background"};
// Backdrops that go on past the screen's edges on purpose, whatever the screen's shape.
const std::set<std::string> kPastTheEdges = {"Sky", "Ground"};
// Pairs meant to sit one on the other: (a name on the path of one, a name on the path of the other).
const std::vector<std::pair<std::string, std::string>> kMeantToOverlap = {
    // The speed-up picture sits inside the morale text it belongs to.
    {"SpeedUpImage", "MoraleText"},
};

bool MeantToOverlap(const std::string& a, const std::string& b) {
    for (const auto& [x, y] : kMeantToOverlap)
        if ((a.find(x) != std::string::npos && b.find(y) != std::string::npos) ||
            (a.find(y) != std::string::npos && b.find(x) != std::string::npos))
            return true;
    return false;
}

struct Element {
    GameObject* object;
    std::string path;
    Rect rect;
};

// Checks one screen from its UI rectangles: every shown element on screen, no two buttons or
// texts over each other unless one holds the other or the table says so, every text inside its
// rectangle and every image with a picture. `roots` are the parts of the UI that make up the
// screen (a panel, the HUD); `alsoClearOf` are screen rectangles they must leave free.
void CheckScreen(Booted& game, const std::string& screenName, const std::vector<std::string>& roots,
                 const std::vector<Element>& alsoClearOf = {}) {
    SCOPED_TRACE(screenName + " at " + ScreenName(game.screen));
    game.Shot(screenName);
    std::vector<Element> items;
    std::vector<GameObject*> stack;
    for (const std::string& name : roots) {
        GameObject* root = game.Find(name);
        ASSERT_TRUE(root && root->activeInHierarchy()) << name << " is not shown";
        stack.push_back(root);
    }
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (engine::Transform* c : o->transform.Children()) stack.push_back(c->gameObject);
        auto* rect = o->GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        const Rect r = rect->ScreenRect();
        const std::string path = PathOf(o);
        auto* image = o->GetComponent<engine::ui::Image>();
        auto* text = o->GetComponent<engine::ui::Text>();
        const bool shown = (image && image->color.a > 0) || (text && !text->text.empty() && text->color.a > 0);
        if (!shown) continue;
        EXPECT_TRUE(Inside(r, game.screen) || Covers(r, game.screen) || kPastTheEdges.count(o->name))
            << path << " lies off screen at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        if (image) {
            if (!image->sprite)
                EXPECT_TRUE(kPlainColours.count(o->name)) << path << " has no picture: it would draw a plain quad";
            else
                EXPECT_FALSE(image->sprite->texture && image->sprite->texture->IsPlaceholder())
                    << path << " shows the missing-sprite checker";
        }
        // A picture of its own (a pointer, an icon) must leave clear what the screen must.
        if (image && image->sprite && !kPlainColours.count(o->name)) {
            for (const Element& c : alsoClearOf) EXPECT_FALSE(Intersect(r, c.rect)) << path << " covers " << c.path;
        }
        if (text && !text->text.empty()) {
            const float scale = std::abs(rect->ScreenScale().y);
            const Vec2 need = WrappedSize(text->text, text->fontSize * scale, r.width);
            EXPECT_LE(need.x, r.width + 2) << path << " \"" << text->text << "\" is wider than its rectangle";
            EXPECT_LE(need.y, r.height + 2) << path << " \"" << text->text << "\" is taller than its rectangle";
            items.push_back({o, path, r});
        } else if (o->GetComponent<engine::ui::Button>()) {
            items.push_back({o, path, r});
        }
        // On the narrowest phone's shape a pixel is a third of a CSS pixel: a finger needs 44 of them.
        if (o->GetComponent<engine::ui::Button>() && game.screen == kPhone) {
            EXPECT_TRUE(r.width >= kFingerPixels && r.height >= kFingerPixels)
                << path << " is " << r.width << "x" << r.height << ", smaller than a finger";
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Element& a = items[i];
            const Element& b = items[j];
            if (IsBelow(a.object, b.object) || IsBelow(b.object, a.object)) continue;
            if (MeantToOverlap(a.path, b.path)) continue;
            EXPECT_FALSE(Intersect(a.rect, b.rect)) << a.path << " and " << b.path << " overlap";
        }
        for (const Element& c : alsoClearOf)
            EXPECT_FALSE(Intersect(items[i].rect, c.rect)) << items[i].path << " covers " << c.path;
    }
}

// The characters in the queue as drawn on screen: the HUD must leave them clear.
std::vector<Element> Characters(Booted& game) {
    std::vector<Element> out;
    engine::Camera* camera = engine::Camera::main.Get();
    if (!camera) return out;
    for (CharacterBrain* brain : game.rt.FindObjectsOfType<CharacterBrain>()) {
        GameObject* o = brain->gameObject;
        if (!o->activeInHierarchy()) continue;
        auto* body = brain->spriteRenderer;
        if (!body || !body->sprite) continue;
        const engine::Vec3 p = o->transform.Position();
        const float w = body->sprite->WidthUnits(), h = body->sprite->HeightPixels() / body->sprite->pixelsPerUnit;
        const engine::Vec3 lo = camera->WorldToScreenPoint({p.x - w * body->sprite->pivotX, p.y - h * body->sprite->pivotY, 0});
        const engine::Vec3 hi = camera->WorldToScreenPoint({p.x + w * (1 - body->sprite->pivotX), p.y + h * (1 - body->sprite->pivotY), 0});
        out.push_back({o, "queue character at " + std::to_string(static_cast<int>(lo.x)), {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}});
    }
    return out;
}

// A sprite's rectangle on screen.
Rect OnScreen(const engine::SpriteRenderer& body) {
    const engine::Sprite* sprite = body.sprite.get();
    const engine::Vec3 p = body.gameObject->transform.Position();
    const float w = sprite->WidthUnits(), h = sprite->HeightPixels() / sprite->pixelsPerUnit;
    engine::Camera* camera = engine::Camera::main.Get();
    const engine::Vec3 lo = camera->WorldToScreenPoint({p.x - w * sprite->pivotX, p.y - h * sprite->pivotY, 0});
    const engine::Vec3 hi = camera->WorldToScreenPoint({p.x + w * (1 - sprite->pivotX), p.y + h * (1 - sprite->pivotY), 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The castle and its weapon as drawn: a tutorial's texts and pointers leave them clear.
std::vector<Element> Castle(Booted& game) {
    std::vector<Element> out;
    if (!engine::Camera::main || !CastleController::instance) return out;
    std::vector<engine::SpriteRenderer*> bodies;
    CastleController::instance->gameObject->GetComponentsInChildren<engine::SpriteRenderer>(bodies, false);
    for (engine::SpriteRenderer* body : bodies)
        if (body->sprite) out.push_back({body->gameObject, "the castle's " + body->gameObject->name, OnScreen(*body)});
    (void)game;
    return out;
}

// The HUD's buttons and texts as drawn, but for those under `except` (what a tutorial step lifts
// and points at is checked as a part of its screen).
std::vector<Element> HudControls(Booted& game, const std::vector<std::string>& except = {}) {
    std::vector<Element> out;
    GameObject* hud = game.Find("HUD");
    if (!hud) return out;
    std::vector<engine::ui::RectTransform*> rects;
    hud->GetComponentsInChildren<engine::ui::RectTransform>(rects, false);
    for (engine::ui::RectTransform* rect : rects) {
        GameObject* o = rect->gameObject;
        auto* text = o->GetComponent<engine::ui::Text>();
        if (!o->GetComponent<engine::ui::Button>() && !(text && !text->text.empty())) continue;
        bool excepted = false;
        for (const std::string& name : except)
            if (GameObject* root = game.Find(name); root && IsBelow(o, root)) excepted = true;
        if (!excepted) out.push_back({o, "HUD " + PathOf(o), rect->ScreenRect()});
    }
    return out;
}

// What a tutorial step must leave clear: the line, the castle and the HUD controls it does not
// point at.
std::vector<Element> ClearOfTheScene(Booted& game, const std::vector<std::string>& pointedAt = {}) {
    std::vector<Element> out = Characters(game);
    for (const auto& list : {Castle(game), HudControls(game, pointedAt)}) out.insert(out.end(), list.begin(), list.end());
    return out;
}

// Shows a panel through its canvas operation, lets it pop in, checks it and hides it again.
void CheckPanel(Booted& game, const std::string& name, const std::function<void(CanvasManager&, bool)>& show) {
    CanvasManager& cm = *CanvasManager::instance;
    show(cm, true);
    game.Frames(30);  // the pop-in runs on real time
    CheckScreen(game, name, {name});
    show(cm, false);
    game.Frames(2);
}

// A text or a button on a framed panel stays on the panel's light inside, clear of its wooden frame.
constexpr float kNoteFrame = 14;  // the frame of the tutorials' note card, as wide as it is drawn
GameObject* Descendant(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* c : root->transform.Children()) {
        if (c->gameObject->name == name) return c->gameObject;
        if (GameObject* found = Descendant(c->gameObject, name)) return found;
    }
    return nullptr;
}

void ExpectInsideFrame(Booted& game, const std::string& screen, const std::string& partName, const std::string& frameName,
                       float frameWidth) {
    GameObject* root = game.Find(screen);
    GameObject* part = Descendant(root, partName);
    GameObject* frame = Descendant(root, frameName);
    ASSERT_TRUE(part && frame) << screen;
    auto* rect = frame->GetComponent<engine::ui::RectTransform>();
    const Rect t = part->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const Rect f = rect->ScreenRect();
    const float border = frameWidth * std::abs(rect->ScreenScale().y);  // the frame's width in its sprite
    EXPECT_GE(t.x, f.x + border) << partName << " runs onto the frame of " << frameName;
    EXPECT_LE(t.x + t.width, f.x + f.width - border) << partName << " runs onto the frame of " << frameName;
    EXPECT_GE(t.y, f.y + border) << partName << " runs onto the frame of " << frameName;
    EXPECT_LE(t.y + t.height, f.y + f.height - border) << partName << " runs onto the frame of " << frameName;
}

// Every screen of the game, built on each screen shape in turn, the shape changing under the
// running game as a resized window changes it; in each language the game ships, as texts differ
// in length.
class ScreenLayoutInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenLayoutInLanguage, EveryScreenIsLaidOutOnEveryShape) {
    TempDir dir;
    Booted game(dir, GetParam());
    for (const Vec2 screen : kScreens) {
        game.Resize(screen);
        game.Frames(3);
        ASSERT_TRUE(engine::SceneManager::GetActiveScene().name == "MainMenu");
        CheckScreen(game, "main-menu", {"MainMenu"});
        MainMenuUIManager* menu = game.rt.FindObjectOfType<MainMenuUIManager>();
        ASSERT_TRUE(menu);
        menu->EnableCreditsPanel(true);
        game.Frames(30);
        CheckScreen(game, "credits", {"CreditsPanel"});
        menu->EnableCreditsPanel(false);

        // The leaderboard is a screen of its own: nothing of the menu shows through it.
        menu->OpenLeaderboard();
        ASSERT_TRUE(game.Until([] { return engine::games::LeaderboardScreen::IsOpen(); }, 120));
        game.Frames(2);
        CheckScreen(game, "leaderboard", {"LeaderboardScreen"});
        GameObject* backdrop = game.Find("LeaderboardScreen")->FindInChildren("Background");
        ASSERT_TRUE(backdrop);
        EXPECT_TRUE(Covers(backdrop->GetComponent<engine::ui::RectTransform>()->ScreenRect(), game.screen));
        EXPECT_EQ(backdrop->GetComponent<engine::ui::Image>()->color.a, 1);
        EXPECT_TRUE(engine::ui::EventSystem::ClickButtonNamed("LeaderboardCloseButton"));
        game.Frames(2);
        EXPECT_FALSE(engine::games::LeaderboardScreen::IsOpen());

        GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
        if (game.Until([&] {
                GameObject* loading = game.Find("LoadingCanvas");
                return loading && loading->activeInHierarchy();
            }, 60))
            CheckScreen(game, "loading", {"LoadingCanvas"});
        ASSERT_TRUE(game.Play());
        game.Frames(240);  // the queue fills
        const std::vector<Element> queue = Characters(game);
        EXPECT_GE(queue.size(), 3u);
        CheckScreen(game, "gameplay-hud", {"HUD"}, queue);

        CheckPanel(game, "PausePanel", [](CanvasManager& cm, bool on) { cm.EnablePausePanel(on); });
        CheckPanel(game, "MoralePanel", [](CanvasManager& cm, bool on) { cm.EnableMoralePanel(on); });
        CheckPanel(game, "UpgradePanel", [](CanvasManager& cm, bool on) { cm.EnableUpgradePanel(on); });
        CheckPanel(game, "GadgetPanel", [](CanvasManager& cm, bool on) {
            if (on) cm.EnableGadgetPanel(true);
            else if (auto* pick = engine::Runtime::Current().FindObject("PickButton", true))
                pick->GetComponent<engine::ui::Button>()->onClick.Invoke();
        });
        CheckPanel(game, "RewardedVideoPanel", [](CanvasManager& cm, bool on) { cm.EnableRewardedVideoPanel(on, false); });
        CheckPanel(game, "GameOverPanel", [](CanvasManager& cm, bool on) { cm.EnableGameOverPanel(on); });
        GameManager::instance->SetGameState(GameState::InGame);

        // Each tutorial step's texts and pointers lie clear of the line, the castle and the HUD.
        TutorialManager& tutorial = *TutorialManager::instance;
        tutorial.EnableTapTutorialPart1();
        game.Frames(2);
        CheckScreen(game, "tap-tutorial-1", {"TapTutorialPart1"}, ClearOfTheScene(game));
        ExpectInsideFrame(game, "TapTutorialPart1", "Title", "Box", kNoteFrame);
        ExpectInsideFrame(game, "TapTutorialPart1", "Message", "Box", kNoteFrame);
        tutorial.CompleteTapTutorialPart1();
        tutorial.EnableTapTutorialPart2();
        game.Frames(2);
        CheckScreen(game, "tap-tutorial-2", {"TapTutorialPart2"}, ClearOfTheScene(game));
        tutorial.CompleteTapTutorial();
        tutorial.EnableMoraleTutorial();
        game.Frames(2);
        CheckScreen(game, "morale-tutorial", {"MoraleNotificationArrow", "MoraleButton"},
                    ClearOfTheScene(game, {"MoraleButton"}));
        tutorial.CompleteMoraleTutorial();
        GameManager::instance->SetGameState(GameState::InGame);
        tutorial.EnableUpgradeTutorialPart1();
        game.Frames(2);
        CheckScreen(game, "upgrade-tutorial-1", {"UpgradeNotificationArrow", "UpgradeContainer"},
                    ClearOfTheScene(game, {"UpgradeContainer"}));
        CanvasManager::instance->EnableUpgradePanel(true);
        tutorial.EnableUpgradeTutorialPart2();
        game.Frames(30);
        // The step's box covers the chosen upgrade's texts, never a control of the screen.
        std::vector<Element> controls;
        for (engine::ui::Button* b : engine::Runtime::Current().FindObjectsOfType<engine::ui::Button>())
            if (b->gameObject->activeInHierarchy() && IsBelow(b->gameObject, game.Find("UpgradePanel")) &&
                !IsBelow(b->gameObject, game.Find("UpgradeTutorialPart2")))
                controls.push_back({b->gameObject, PathOf(b->gameObject),
                                    b->gameObject->GetComponent<engine::ui::RectTransform>()->ScreenRect()});
        EXPECT_GE(controls.size(), 10u) << "the trees' buttons, Buy and Close";
        CheckScreen(game, "upgrade-tutorial-2", {"UpgradeTutorialPart2"}, controls);
        ExpectInsideFrame(game, "UpgradeTutorialPart2", "Message", "Box", kNoteFrame);
        ExpectInsideFrame(game, "UpgradeTutorialPart2", "UpgradeTutorialOkButton", "Box", kNoteFrame);
        tutorial.CompleteUpgradeTutorialPart2();
        CanvasManager::instance->EnableUpgradePanel(false);

        CanvasManager::instance->GoToMainMenu();
        ASSERT_TRUE(game.Until([] { return engine::SceneManager::GetActiveScene().name == "MainMenu"; }));
        game.Frames(3);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayoutInLanguage, ::testing::Values("en", "pt"));

// A window resized during a run: the camera keeps the battlefield's width, the HUD moves to the
// new shape and leaves the queue clear, and the castle bar's shake rests where the layout now
// puts it.
TEST(ScreenLayoutTest, AWindowResizedDuringARunStaysLaidOut) {
    TempDir dir;
    Booted game(dir);
    ASSERT_TRUE(game.Play());
    game.Frames(240);
    auto* bar = CanvasManager::instance->castleHealthBar;
    ASSERT_TRUE(bar);
    auto* shake = bar->gameObject->GetComponent<ShakeRectTransform>();
    ASSERT_TRUE(shake);
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{2400, 1080}, Vec2{1024, 768}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(ScreenName(screen));
        game.Resize(screen);
        game.Frames(3);
        engine::Camera* camera = engine::Camera::main.Get();
        ASSERT_TRUE(camera);
        EXPECT_NEAR(2 * camera->orthographicSize * screen.x / screen.y, 2 * 5 * 1920.0f / 1080, 0.01f);
        CheckScreen(game, "resized-run", {"HUD"}, Characters(game));
        const Vec2 rest = bar->gameObject->GetComponent<engine::ui::RectTransform>()->anchoredPosition;
        shake->Shake();
        game.Frames(60);
        EXPECT_EQ(bar->gameObject->GetComponent<engine::ui::RectTransform>()->anchoredPosition, rest);
    }
}

} // namespace
