/*
 * Checks how a touch becomes a queue command and how the camera fits its view to the screen. The
 * touch tests use a portrait screen with one HUD button, send input through the touch manager's
 * actions and judge the outcome by what changed in the queue. A raw touch is sorted by screen
 * half, HUD and game state, while the named actions skip those tests and meet only the queue's own
 * cool-down. The camera test stands apart and makes a new runtime for each screen size.
 */
#include "BattleFixture.h"
#include "battle/CameraBrain.h"
#include "battle/CanvasHitDetector.h"
#include "battle/TouchManager.h"
#include "platform/input/InputAction.h"
#include "platform/input/PlayerInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// What a tap turned out to do, as read from the queue afterwards.
enum class Command { None, Attack, LetPass };

class TouchTest : public BattleFixture {
protected:
    TouchManager* touch = nullptr;
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Camera::SetScreenSize({1080, 1920});
        engine::ui::Canvas::SetScreenSize({1080, 1920});
        Build(3);
        // The scope stays open to the end of SetUp, so the detector is already assigned when the
        // touch manager starts.
        engine::BuildScope scope;
        engine::GameObject* hud = engine::CreateObject("Hud");
        engine::ui::RectTransform::Ensure(*hud);
        hud->AddComponent<engine::ui::Canvas>();
        hud->AddComponent<engine::ui::GraphicRaycaster>();
        auto* detector = hud->AddComponent<CanvasHitDetector>();
        // A HUD button in the lower-left corner, 200 pixels square.
        engine::GameObject* button = engine::CreateObject("Button", hud);
        auto* rect = engine::ui::RectTransform::Ensure(*button);
        // With anchors and pivot all at the corner, the button covers pixels 0 to 200 on both
        // axes.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->sizeDelta = {200, 200};
        button->AddComponent<engine::ui::Image>();
        engine::GameObject* input = engine::CreateObject("Input");
        input->AddComponent<engine::PlayerInput>();
        touch = input->AddComponent<TouchManager>();
        touch->canvasHitDetector = detector;
    }
    void TearDown() override {
        engine::Camera::SetScreenSize({1920, 1080});
        engine::ui::Canvas::SetScreenSize({1920, 1080});
    }
    // Makes one tap in the chosen state and works out its effect. The state is written directly,
    // first InGame so that the cool-down can run out and then the one under test, because
    // SetGameState may also stop time.
    Command Tap(engine::Vec2 at) {
        const CharacterBrain* front = queue->GetFirstInQueue();
        queue->ResetJumpTimer();
        gm->gameState = GameState::InGame;
        Frames(20);  // past the cool-down
        gm->gameState = state;
        const float timer = queue->JumpTimer();
        touch->touchPositionAction->Perform(at);
        // This test has to come first: a let-in resets the timer as well and would otherwise pass
        // for an attack. An attack resets the timer but leaves the front character in place, since
        // its bullet is still in flight.
        if (queue->GetFirstInQueue() != front) return Command::LetPass;
        if (queue->JumpTimer() != timer) return Command::Attack;
        return Command::None;
    }
    GameState state = GameState::InGame;
};

TEST_F(TouchTest, TheHalfOfTheScreenAndTheStateDecide) {
    UntilInGame();
    struct Case {
        GameState state;
        engine::Vec2 at;
        Command expected;
    };
    // The screen is 1080 wide, so the halves meet at 540: 539.9 is the left half and attacks, 540
    // already belongs to the right. The point at 100, 100 would attack too if the button did not
    // cover it.
    const Case cases[] = {
        {GameState::InGame, {539.9f, 900}, Command::Attack},
        {GameState::InGame, {540, 900}, Command::LetPass},
        {GameState::InGame, {100, 100}, Command::None},  // on the HUD button
        {GameState::InGame, {1000, 1800}, Command::LetPass},
        {GameState::Pause, {100, 900}, Command::None},
        {GameState::Pause, {900, 900}, Command::None},
        {GameState::Upgrade, {100, 900}, Command::None},
        {GameState::Gadget, {900, 900}, Command::None},
    };
    for (const Case& c : cases) {
        state = c.state;
        EXPECT_EQ(Tap(c.at), c.expected) << ToString(c.state) << " at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(TouchTest, TheNamedActionsWorkInEveryStateThroughTheQueuesOwnTests) {
    UntilInGame();
    Frames(20);
    gm->gameState = GameState::Pause;  // the cool-down had already passed
    const CharacterBrain* front = queue->GetFirstInQueue();
    touch->allowToPassAction->Perform({});
    EXPECT_NE(queue->GetFirstInQueue(), front);
    // Counts active copies in the item pool. The characters in line are not in that list, which is
    // why 0 can be expected while they stand there.
    auto activeBullets = [this] {
        int n = 0;
        for (engine::GameObject* o : pooler->pooledObjects) n += o->activeSelf();
        return n;
    };
    touch->attackAction->Perform({});
    EXPECT_EQ(activeBullets(), 0) << "refused: the step reset the cool-down, which stands while paused";
    // The timer does not run in Pause, so the state goes back to InGame for 20 frames, just over
    // 0.3 s, before the second try.
    gm->gameState = GameState::InGame;
    Frames(20);
    gm->gameState = GameState::Pause;
    touch->attackAction->Perform({});
    EXPECT_EQ(activeBullets(), 1) << "accepted once the cool-down has passed";
}

TEST(CameraFitTest, TheVisibleWidthStaysThatOfTheReferenceScreen) {
    struct Case {
        float w, h, size;
    };
    // The width seen stays 2 * 5 * 1920 / 1080, about 17.78 units, and the size is half of that
    // divided by the screen's aspect. At 2400x1080 the aspect is 2.222, giving 4; at 2048x1536 it
    // is 1.333, giving 6.6667.
    for (Case c : {Case{1920, 1080, 5}, Case{2400, 1080, 4}, Case{2340, 1080, 4.1026f}, Case{2048, 1536, 6.6667f}}) {
        engine::Runtime rt;
        engine::Camera::SetScreenSize({c.w, c.h});
        CameraBrain* brain = nullptr;
        {
            engine::BuildScope scope;  // the camera exists before the fit runs
            engine::GameObject* o = engine::CreateObject("Camera");
            o->AddComponent<engine::Camera>();
            brain = o->AddComponent<CameraBrain>();
        }
        engine::Camera* camera = engine::Camera::main.Get();
        ASSERT_TRUE(camera);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(brain->GetCameraWidth(), 2 * 5 * 1920.0f / 1080.0f, 1e-3);
        EXPECT_NEAR(brain->GetCameraHeight(), 2 * c.size, 1e-3);
        // The camera stands at the origin, so the lower bound is minus half the width and the
        // upper one is the size itself.
        EXPECT_NEAR(brain->GetCameraMinBounds().x, -brain->GetCameraWidth() / 2, 1e-3);
        EXPECT_NEAR(brain->GetCameraMaxBounds().y, c.size, 1e-3);
    }
    // The screen size is static and outlives the runtimes made above.
    engine::Camera::SetScreenSize({1920, 1080});
}

} // namespace
