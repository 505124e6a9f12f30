/*
 * Checks how a point on the screen becomes a list of hit graphics, and how a click or tap there
 * becomes a button press, a selection or nothing. The raycast tests look at order and filtering
 * within one canvas and across several. The click tests send points through the static EventSystem
 * calls and watch a click counter, the selection and the queue, including handlers that change the
 * scene or the bindings while a click is running. Many expectations depend on the 1920 x 1080
 * screen, whose centre is at 960, 540.
 */
#include <functional>
#include <vector>

#include "UIFixture.h"
#include "platform/ui/StandaloneInputModule.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::EventSystem;
using engine::ui::GraphicRaycaster;
using engine::ui::Image;
using engine::ui::Text;

namespace {
// Canvas > Panel(image 800x600) > {A, B} (images 200x100, both centred; B is the later sibling),
// and a Label text over the centre that is not a raycast target.
struct Scene {
    // These point into the scene built last and go stale once its canvas is destroyed, so
    // BuildScene resets them together.
    GameObject* canvas = nullptr;
    Image* panel = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
    Text* label = nullptr;
};

// Keeps the order of the hits, so comparing names also compares what lies on top of what.
std::vector<std::string> Names(const std::vector<engine::ui::RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->name);
    return out;
}
} // namespace

class RaycastTest : public UITest {
protected:
    Scene s;
    void BuildScene() {
        s = {};
        s.canvas = MakeCanvas();
        s.panel = MakeImage("Panel", s.canvas, {0, 0}, {800, 600});
        s.a = MakeImage("A", s.panel->gameObject, {0, 0}, {200, 100});
        s.b = MakeImage("B", s.panel->gameObject, {0, 0}, {200, 100});
        s.label = MakeRect("Label", s.canvas, {0, 0}, {300, 50})->gameObject->AddComponent<Text>();
    }
    std::vector<std::string> Hits(Vec2 p) { return Names(s.canvas->GetComponent<GraphicRaycaster>()->Raycast(p)); }
};

TEST_F(RaycastTest, ListsHittableElementsTopmostFirst) {
    struct Case {
        const char* name;
        // Runs after the scene is built; empty means no change. The lambdas hold the fixture and
        // read s when called, so a table written before the first scene exists still acts on the
        // current one.
        std::function<void()> change;
        Vec2 point;
        std::vector<std::string> expected;
    };
    const Vec2 centre{960, 540};
    // Drawing goes depth first, parents before children, and hits are listed in reverse: Panel, A,
    // C, B is drawn, so B, C, A, Panel is expected. The panel spans x 560 to 1360 and y 240 to
    // 840, which makes {560, 240} its corner and shows that the border counts as inside.
    const Case cases[] = {
        {"everything hittable", {}, centre, {"B", "A", "Panel"}},
        {"inactive object", [this] { s.b->gameObject->SetActive(false); }, centre, {"A", "Panel"}},
        {"inactive parent hides its subtree", [this] { s.panel->gameObject->SetActive(false); }, centre, {}},
        {"not a raycast target", [this] { s.a->raycastTarget = false; }, centre, {"B", "Panel"}},
        {"disabled graphic", [this] { s.b->SetEnabled(false); }, centre, {"A", "Panel"}},
        {"sibling order changed", [this] { s.b->transform().SetAsFirstSibling(); }, centre, {"A", "B", "Panel"}},
        {"deeper child drawn before a later sibling", [this] { MakeImage("C", s.a->gameObject, {0, 0}, {10, 10}); }, centre,
         {"B", "C", "A", "Panel"}},
        {"text opted in as a target", [this] { s.label->raycastTarget = true; }, centre, {"Label", "B", "A", "Panel"}},
        {"disabled button's image still blocks", [this] { s.b->gameObject->AddComponent<Button>()->SetEnabled(false); }, centre,
         {"B", "A", "Panel"}},
        {"inside the panel only", {}, {600, 300}, {"Panel"}},
        {"on the panel's edge", {}, {560, 240}, {"Panel"}},
        {"outside everything", {}, {10, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's canvas and lets a frame pass, so changes made by one case do
        // not reach the next.
        if (s.canvas) engine::Destroy(s.canvas);
        rt.Tick(0.016);
        BuildScene();
        // Calling an empty std::function would throw, hence the test.
        if (c.change) c.change();
        EXPECT_EQ(Hits(c.point), c.expected);
    }
}

TEST_F(RaycastTest, PointerOverUiAsksEveryCanvasTopSortingOrderFirst) {
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 5);
    GameObject* noRaycaster = MakeCanvas("Decor", 9);
    // Decor has the highest order and its image fills the screen, so it would come first in the
    // list if its raycaster still took part.
    noRaycaster->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    MakeImage("BackImage", back, {0, 0}, {400, 400});
    MakeImage("FrontImage", front, {0, 0}, {100, 100});
    MakeImage("DecorImage", noRaycaster, {0, 0}, {1920, 1080});

    EXPECT_EQ(Names(EventSystem::RaycastAll({960, 540})), (std::vector<std::string>{"FrontImage", "BackImage"}));
    // The front image spans x 910 to 1010 and the back one 760 to 1160, so this point meets the
    // back one alone.
    EXPECT_TRUE(EventSystem::IsPointerOverUI({800, 540})) << "the back canvas's image";
    EXPECT_FALSE(EventSystem::IsPointerOverUI({100, 100})) << "a canvas without an enabled raycaster counts for nothing";
    back->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({800, 540}));
}

class ClickTest : public UITest {
protected:
    // Members are initialised in the order of declaration: the canvas has to exist before the
    // button and the image are placed on it, and the event system object before its component is
    // fetched.
    GameObject* canvas = MakeCanvas();
    GameObject* eventSystemObject = MakeEventSystem();
    EventSystem* events = eventSystemObject->GetComponent<EventSystem>();
    int playClicks = 0;
    Button* play = MakeButton("Play", canvas, {0, 0}, {200, 100}, &playClicks);
    // Centred at 960 - 700 = 260, so {260, 540} hits it well clear of Play, which spans x 860 to
    // 1060.
    Image* backdrop = MakeImage("Backdrop", canvas, {-700, 0}, {300, 300});  // an image that is no button
    const Vec2 kOnPlay{960, 540};
};

TEST_F(ClickTest, ClickReachesOnlyAButtonThatCanBeClicked) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool handled;
    };
    // The topmost raycast target decides: a cover takes the click away from Play even though it
    // has no handler of its own. An icon inside the button passes the click up to it.
    const Case cases[] = {
        {"plain button", {}, true},
        {"not interactable", [this] { play->interactable = false; }, false},
        {"component disabled", [this] { play->SetEnabled(false); }, false},
        {"object inactive", [this] { play->gameObject->SetActive(false); }, false},
        {"covered by a raycast target", [this] { MakeImage("Cover", canvas, {0, 0}, {300, 300}); }, false},
        {"covered by a graphic that lets touches through",
         [this] { MakeImage("Glass", canvas, {0, 0}, {300, 300})->raycastTarget = false; }, true},
        {"tap on the button's icon", [this] { MakeImage("Icon", play->gameObject, {0, 0}, {50, 50}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clicks are looked up across canvases, so an old canvas left in place could still answer
        // for the new one.
        engine::Destroy(canvas);
        rt.Tick(0.016);
        canvas = MakeCanvas();
        playClicks = 0;
        play = MakeButton("Play", canvas, {0, 0}, {200, 100}, &playClicks);
        // The event system outlives the canvas, so a selection from the previous case has to be
        // cleared by hand.
        events->SetSelectedGameObject(nullptr);
        if (c.change) c.change();

        EXPECT_EQ(EventSystem::Click(kOnPlay), c.handled);
        EXPECT_EQ(playClicks, c.handled ? 1 : 0);
        // Even for a tap on the icon the selected object is the button, not the graphic that was
        // hit.
        EXPECT_EQ(events->currentSelectedGameObject(), c.handled ? play->gameObject : nullptr);
    }
}

TEST_F(ClickTest, ATapIsTheUisWhenItLandsOnAnyGraphicJudgedBeforeTheButtonHidesIt) {
    play->onClick.AddListener([this] { play->gameObject->SetActive(false); });  // a Close that hides itself
    struct Case {
        const char* name;
        Vec2 point;
        bool onUi;
        // Running total, not the clicks of this case: the counter is not reset between rows.
        int clicks;
    };
    // The rows depend on their order: the first tap hides Play, and the second uses the same point
    // to find nothing there.
    const Case cases[] = {
        {"a button that hides itself", kOnPlay, true, 1},
        {"where it was, now empty", kOnPlay, false, 1},
        {"an image that is no button", {260, 540}, true, 1},
        {"empty background", {100, 1000}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike Click, which reports whether a button was pressed, Tap is true for the plain
        // image as well.
        EXPECT_EQ(EventSystem::Tap(c.point), c.onUi);
        EXPECT_EQ(playClicks, c.clicks);
    }
}

TEST_F(ClickTest, BindingsChangedWhileAClickRunsTakeEffectOnTheNextClick) {
    std::vector<std::string> calls;
    play->onClick.AddListener([&] {
        calls.push_back("first");
        EXPECT_FALSE(EventSystem::Click({100, 1000})) << "a click elsewhere from inside a binding";
        // This drops the counter that MakeButton attached too, which is why playClicks stays at 1
        // after the second tap.
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener([&] { calls.push_back("added"); });
    });
    play->onClick.AddListener([&] { calls.push_back("second"); });
    EXPECT_TRUE(EventSystem::Tap(kOnPlay)) << "judged before the nested click";
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "the list as it stood runs whole";
    // What remains is the binding added during the first click, which did not run in that click.
    EXPECT_EQ(play->onClick.ListenerCount(), 1u);
    EXPECT_TRUE(EventSystem::Tap(kOnPlay));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added"}));
    EXPECT_EQ(playClicks, 1);
}

TEST_F(ClickTest, ClickSelectsBeforeTheBindingsRun) {
    GameObject* selectedDuringClick = nullptr;
    // Reads the selection from inside the click; checking it afterwards could not tell whether it
    // was set before or after the bindings.
    play->onClick.AddListener([&] { selectedDuringClick = events->currentSelectedGameObject(); });
    EXPECT_TRUE(EventSystem::Click(kOnPlay));
    EXPECT_EQ(selectedDuringClick, play->gameObject);
    EXPECT_TRUE(play->IsSelected());
}

TEST_F(ClickTest, BackgroundClickDeselectsOnlyWhileTheInputModuleAllowsIt) {
    auto* module = eventSystemObject->AddComponent<engine::ui::StandaloneInputModule>();
    struct Case {
        const char* name;
        bool allow;
        Vec2 point;
        bool stillSelected;
    } cases[] = {
        {"empty background, allowed", true, {100, 1000}, false},
        {"an image that is no button, allowed", true, {260, 540}, false},
        {"empty background, switched off", false, {100, 1000}, true},
        {"an image that is no button, switched off", false, {260, 540}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        module->deselectOnBackgroundClick = c.allow;
        // Selected again for each case, because the earlier ones clear the selection when they are
        // allowed to.
        play->Select();
        EXPECT_FALSE(EventSystem::Click(c.point));
        EXPECT_EQ(play->IsSelected(), c.stillSelected);
    }
    play->Select();
    // Deselecting is switched on here, so the selection survives because the point is on a button,
    // not because of the setting.
    play->interactable = false;
    module->deselectOnBackgroundClick = true;
    EXPECT_FALSE(EventSystem::Click(kOnPlay));
    EXPECT_TRUE(play->IsSelected()) << "a button that cannot be clicked is not background";
}

TEST_F(ClickTest, ButtonHiddenByAnEarlierClickOfTheSameDispatchGetsNothing) {
    int closeClicks = 0;
    Button* close = MakeButton("Close", canvas, {500, 0}, {100, 100}, &closeClicks);
    // Runs during the first queued click, before the second is resolved, so the target must be
    // looked up at dispatch time rather than when the click was queued.
    play->onClick.AddListener([&] { close->gameObject->SetActive(false); });
    play->onClick.AddListener([] { EventSystem::QueueClick({10, 10}); });

    EventSystem::QueueClick(kOnPlay);
    // The centre of Close: 960 + 500 = 1460.
    EventSystem::QueueClick({1460, 540});
    // Counts clicks that pressed a button, not clicks taken from the queue: both queued clicks are
    // used up, but the second finds Close hidden.
    EXPECT_EQ(EventSystem::DispatchQueued(), 1);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(closeClicks, 0);
    EXPECT_EQ(EventSystem::QueuedClickCount(), 1u) << "a click queued by a handler waits for the next dispatch";
    // The leftover click at {10, 10} hits nothing, so it leaves the queue without being counted.
    EXPECT_EQ(EventSystem::DispatchQueued(), 0);
    EXPECT_EQ(EventSystem::QueuedClickCount(), 0u);
}

TEST_F(ClickTest, ClickButtonNamedPressesTheActiveButtonOfThatName) {
    EXPECT_TRUE(EventSystem::ClickButtonNamed("Play"));
    EXPECT_EQ(playClicks, 1);
    EXPECT_FALSE(EventSystem::ClickButtonNamed("Backdrop")) << "no button there";
    EXPECT_FALSE(EventSystem::ClickButtonNamed("Missing"));
    play->interactable = false;
    EXPECT_FALSE(EventSystem::ClickButtonNamed("Play"));
    // Made clickable again so that the next refusal can only come from the object being inactive.
    play->interactable = true;
    play->gameObject->SetActive(false);
    EXPECT_FALSE(EventSystem::ClickButtonNamed("Play"));
    EXPECT_EQ(playClicks, 1);
}

namespace {
// Records the argument of each call, so the test can tell that the bound value arrived and how
// often.
class Pauser : public engine::Component {
public:
    std::vector<bool> calls;
    void PauseGame(bool pause) { calls.push_back(pause); }
};
} // namespace

TEST_F(ClickTest, BindingsWithAFixedArgumentStopWithTheirTarget) {
    auto* pauser = rt.CreateObject("Pauser")->AddComponent<Pauser>();
    play->onClick.AddListener(engine::ui::Bind(pauser, &Pauser::PauseGame, true));
    EXPECT_TRUE(EventSystem::Click(kOnPlay));
    EXPECT_EQ(pauser->calls, (std::vector<bool>{true}));
    // From here on pauser must not be read; the second click is judged by its result and by
    // playClicks instead.
    engine::Destroy(pauser->gameObject);
    EXPECT_TRUE(EventSystem::Click(kOnPlay)) << "the click still runs; the dead binding does nothing";
    EXPECT_EQ(playClicks, 2);
}

TEST_F(ClickTest, WithoutAnEventSystemClicksStillWorkButNothingIsSelected) {
    // After this the events member must not be used; the calls below are static and do not need
    // it.
    engine::Destroy(eventSystemObject);
    EXPECT_FALSE(EventSystem::current.IsAlive());
    EXPECT_TRUE(EventSystem::Click(kOnPlay));
    EXPECT_EQ(playClicks, 1);
    EXPECT_FALSE(play->IsSelected());
}
