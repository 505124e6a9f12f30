/*
 * Follows input from an SDL event, or a queued tap, key or action name, to the handlers subscribed
 * on a PlayerInput. Queuing only stores the input; Dispatch then shows taps to the UI hook and
 * performs the matching actions on the inputs that are live. Handlers write what they see as
 * strings, and the tests compare whole lists, so order and count are checked along with content.
 * InputSystem's state is static, so the fixture resets it before and after a test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/runtime/Runtime.h"

using engine::InputAction;
using engine::InputSystem;
using engine::PlayerInput;
using engine::Vec2;

namespace {
class InputSystemTest : public ::testing::Test {
protected:
    // The reset comes before the component exists, so whatever an earlier test left queued or
    // registered is gone by the time this input joins.
    InputSystemTest() {
        InputSystem::Reset();
        input = rt.CreateObject("Player")->AddComponent<PlayerInput>();
    }
    ~InputSystemTest() override { InputSystem::Reset(); }

    // Subscribes a recorder of "<action>@x,y" to every action of the input.
    void Record(PlayerInput* who, const std::string& tag = "") {
        // The name is copied into the handler because the local string ends with the loop pass,
        // while the handler lives on with the action. A key press carries no position, so it is
        // recorded as "@0,0".
        for (const auto& action : who->actions.Actions()) {
            const std::string name = tag + action->name();
            action->performed.Subscribe([this, name](const InputAction::CallbackContext& ctx) {
                const Vec2 v = ctx.ReadValue<Vec2>();
                journal.push_back(name + "@" + std::to_string(static_cast<int>(v.x)) + "," +
                                  std::to_string(static_cast<int>(v.y)));
            });
        }
    }

    // Declared before the runtime, so it is destroyed after it: handlers hold this fixture and
    // push into the journal.
    std::vector<std::string> journal;
    engine::Runtime rt;
    PlayerInput* input = nullptr;
};

// The event is zeroed first, so fields not set here are 0. The default `which` of 0 stands for a
// real mouse; SDL marks a mouse event made from a touch with SDL_TOUCH_MOUSEID instead.
SDL_Event MouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// touch id differs from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event FingerUp(float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = SDL_FINGERUP;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.touchId = touch;
    return e;
}

// A nonzero repeat marks the key events SDL sends while a key is held down.
SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}
} // namespace

TEST_F(InputSystemTest, TapsAreMeasuredFromTheLeftAndBottomOfTheDrawableArea) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<std::string> expected;
    };
    const int w = 1080, h = 1920;
    // A mouse position is a pixel index, so it flips as h - 1 - y: 960 becomes 1919 - 960 = 959. A
    // finger position is a fraction of the whole extent: (0.25, 0.75) becomes 0.25 * 1080 = 270
    // and (1 - 0.75) * 1920 = 480. That is why the top edge is 1919 for the mouse and 1920 for a
    // finger. The two made-up kinds of event expect nothing, or one touch would count twice.
    const Case cases[] = {
        {"mouse top-left", MouseUp(0, 0), {"TouchPosition@0,1919"}},
        {"mouse bottom row", MouseUp(540, 1919), {"TouchPosition@540,0"}},
        {"mouse middle", MouseUp(539, 960), {"TouchPosition@539,959"}},
        {"finger top-left", FingerUp(0.0f, 0.0f), {"TouchPosition@0,1920"}},
        {"finger bottom-right", FingerUp(1.0f, 1.0f), {"TouchPosition@1080,0"}},
        {"finger quarter", FingerUp(0.25f, 0.75f), {"TouchPosition@270,480"}},
        {"right button", MouseUp(10, 10, SDL_BUTTON_RIGHT), {}},
        {"mouse made from a touch", MouseUp(10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
        {"touch made from the mouse", FingerUp(0.5f, 0.5f, SDL_MOUSE_TOUCHID), {}},
        {"key A", KeyDown(SDLK_a), {"Attack@0,0"}},
        {"key Left", KeyDown(SDLK_LEFT), {"Attack@0,0"}},
        {"key D", KeyDown(SDLK_d), {"AllowToPass@0,0"}},
        {"key Right", KeyDown(SDLK_RIGHT), {"AllowToPass@0,0"}},
        {"key held down", KeyDown(SDLK_a, 1), {}},
        {"unbound key", KeyDown(SDLK_SPACE), {}},
    };
    Record(input);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        InputSystem::ProcessSDLEvent(c.event, w, h);
        InputSystem::Dispatch();
        EXPECT_EQ(journal, c.expected);
    }
    SDL_Event down = MouseUp(5, 5);
    down.type = SDL_MOUSEBUTTONDOWN;  // a tap counts on release only
    InputSystem::ProcessSDLEvent(down, w, h);
    // Checked without a dispatch: the press must not even enter the queue.
    EXPECT_EQ(InputSystem::PendingCount(), 0u);
}

TEST_F(InputSystemTest, HandlersSubscribeAndUnsubscribeByToken) {
    InputAction* touch = input->actions["TouchPosition"];
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(input->actions["NoSuchAction"], nullptr);
    std::vector<std::string> calls;
    const int a = touch->performed.Subscribe([&](const auto&) { calls.push_back("a"); });
    const int b = touch->performed.Subscribe([&](const auto&) { calls.push_back("b"); });
    // 0 is not handed out as a token, so a variable holding 0 can mean "not subscribed".
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    touch->Perform({1, 2});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    touch->performed.Unsubscribe(a);
    touch->performed.Unsubscribe(12345);  // unknown: nothing happens
    calls.clear();
    touch->Perform({1, 2});
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    // While performing: a handler that removes itself and the next one; one that adds another.
    touch->performed.Unsubscribe(b);
    calls.clear();
    // Declared ahead of the handlers, which capture them by reference: each token is known only
    // after Subscribe returns, yet the first handler needs both when it runs.
    int self = 0, later = 0;
    self = touch->performed.Subscribe([&](const auto&) {
        calls.push_back("self");
        touch->performed.Unsubscribe(self);
        // The later handler has not had its turn yet, so removing it now must keep it from running
        // in this same perform.
        touch->performed.Unsubscribe(later);
        // A handler added during a perform waits for the next one, so the first list below holds
        // "self" alone.
        touch->performed.Subscribe([&](const auto&) { calls.push_back("added"); });
    });
    later = touch->performed.Subscribe([&](const auto&) { calls.push_back("later"); });
    touch->Perform({3, 4});
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    // The list is not cleared in between: "added" is the only new entry, which shows that both
    // removals lasted.
    touch->Perform({3, 4});
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
    // The action keeps the value of its last perform and can be read outside a handler.
    EXPECT_EQ(touch->ReadValue<Vec2>(), Vec2(3, 4));
}

TEST_F(InputSystemTest, TheUiHookSeesEachTapBeforeTheGameWhateverItAnswers) {
    Record(input);
    bool answer = true;
    // Captures the answer by reference, so the test can change it later without setting the hook
    // again.
    InputSystem::uiClickHook = [&](Vec2 p) {
        journal.push_back("ui@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
        return answer;
    };
    InputSystem::QueueTap({10, 20});
    EXPECT_TRUE(journal.empty());  // nothing happens before the frame's dispatch
    InputSystem::Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"ui@10,20", "TouchPosition@10,20"}));
    EXPECT_TRUE(InputSystem::LastTapHandledByUI());

    answer = false;
    journal.clear();
    InputSystem::QueueTap({30, 40});
    InputSystem::QueueTap({50, 60});
    InputSystem::Dispatch();
    // Each tap goes through the hook and then the action before the next tap starts; the hook is
    // not run over the whole queue first.
    EXPECT_EQ(journal, (std::vector<std::string>{"ui@30,40", "TouchPosition@30,40", "ui@50,60", "TouchPosition@50,60"}));
    EXPECT_FALSE(InputSystem::LastTapHandledByUI());

    InputSystem::uiClickHook = nullptr;  // no UI: the tap is the game's
    journal.clear();
    InputSystem::QueueKey(SDLK_d);
    InputSystem::QueueTap({1, 1});
    InputSystem::Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"AllowToPass@0,0", "TouchPosition@1,1"}));  // in arrival order
}

TEST_F(InputSystemTest, AHandlerSeesWhetherTheUiTookTheTapItIsPerformedFor) {
    // What the TouchPosition handler saw, tap by tap, and what any handler sees afterwards.
    std::vector<std::string> seen;
    for (const auto& action : input->actions.Actions())
        action->performed.Subscribe([&seen, name = action->name()](const InputAction::CallbackContext&) {
            seen.push_back(name + (InputSystem::IsTapTakenByUI() ? ":taken" : ":free"));
        });
    // The taps at x 10 and 20 are below 100 and taken; the one at 500 is free. The named action
    // follows a taken tap and must still read as free, so the flag may not leak from one queue
    // entry to the next.
    InputSystem::uiClickHook = [](Vec2 p) { return p.x < 100; };  // UI on the left strip only
    InputSystem::QueueTap({10, 10});
    InputSystem::QueueTap({500, 10});
    InputSystem::QueueTap({20, 10});
    InputSystem::QueueAction("TouchPosition");  // a named perform is no tap: the game's own test decides
    InputSystem::QueueKey(SDLK_a);
    InputSystem::Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"TouchPosition:taken", "TouchPosition:free", "TouchPosition:taken",
                                              "TouchPosition:free", "Attack:free"}));
    // The last tap, at x 20, was taken, yet the flag is down again. LastTapHandledByUI differs: it
    // is still readable after the dispatch.
    EXPECT_FALSE(InputSystem::IsTapTakenByUI()) << "only while the tap's actions run";
}

TEST_F(InputSystemTest, OnlyActiveEnabledInputsArePerformedAndLateInputWaitsAFrame) {
    auto* second = rt.CreateObject("Second")->AddComponent<PlayerInput>();
    Record(input, "first.");
    Record(second, "second.");
    InputSystem::QueueAction("Attack");
    InputSystem::Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Attack@0,0", "second.Attack@0,0"}));

    struct Case {
        const char* what;
        bool firstActive, firstEnabled, secondActive;
        std::vector<std::string> expected;
    };
    // The rows build on each other, since the objects keep their state between them. In the first
    // two rows only the second input is live, so when the first comes back in the third row it
    // joins behind it.
    const Case cases[] = {
        {"object inactive", false, true, true, {"second.TouchPosition@7,7"}},
        {"component disabled", true, false, true, {"second.TouchPosition@7,7"}},
        // in the order they became live again
        {"both live again", true, true, true, {"second.TouchPosition@7,7", "first.TouchPosition@7,7"}},
        {"none", true, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        input->gameObject->SetActive(c.firstActive);
        input->SetEnabled(c.firstEnabled);
        second->gameObject->SetActive(c.secondActive);
        journal.clear();
        InputSystem::QueueTap({7, 7});
        InputSystem::Dispatch();
        EXPECT_EQ(journal, c.expected);
    }

    // A handler that disables the other input and queues more input.
    input->SetEnabled(true);
    second->gameObject->SetActive(true);
    InputAction* touch = input->actions["TouchPosition"];
    int once = 0;
    // Subscribed after the recorder, so the tap is in the journal before this runs. It removes
    // itself first; otherwise the tap it queues would make it disable the second input and queue
    // again at the next dispatch.
    once = touch->performed.Subscribe([&](const auto&) {
        touch->performed.Unsubscribe(once);
        second->SetEnabled(false);
        InputSystem::QueueTap({9, 9});
    });
    journal.clear();
    InputSystem::QueueTap({8, 8});
    InputSystem::Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.TouchPosition@8,8"}));
    // The tap queued inside the handler is left for the next dispatch, so a handler that queues
    // input cannot keep one dispatch running.
    EXPECT_EQ(InputSystem::PendingCount(), 1u);

    // Enabled again so that the object is destroyed while its input is live, the case in which a
    // stale pointer could remain registered.
    second->SetEnabled(true);
    rt.Destroy(second->gameObject);
    rt.Tick(1.0 / 60);  // gone for good: no dangling input is performed
    journal.clear();
    // The tick did not empty the queue: the tap at 9,9 is performed only here.
    InputSystem::Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.TouchPosition@9,9"}));
}
