/*
 * Drives the UI effect components through a real Runtime and checks the scale, position, size or
 * material they leave behind. The fixture creates objects with a RectTransform; tests that depend
 * on start-up state create them inactive, add the component, then activate. Time moves by explicit
 * Tick calls, mostly in steps of 0.125 or 0.25, which floats hold exactly, so timers end on a
 * predictable tick. Screen size and time scale are static and outlast a test, so the fixture puts
 * them back.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "fx/ContentFitterRefresh.h"
#include "fx/CutoutMask.h"
#include "fx/FitToScreenSize.h"
#include "fx/PanelAnimation.h"
#include "fx/ShakeRectTransform.h"
#include "fx/UIIdleAnimation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace {

class UIAnimationTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    // Set before each test, since the screen-fitting tests below leave other sizes behind, for
    // instance 2400 by 1080.
    UIAnimationTest() { engine::ui::Canvas::SetScreenSize({1920, 1080}); }
    // Runs even when a test fails, so the 0 set by the panel test cannot stop scaled time in the
    // next one.
    ~UIAnimationTest() override { engine::Time::SetTimeScale(1); }
    engine::GameObject* Element(const std::string& name, bool active = true) {
        engine::GameObject* o = rt.CreateObject(name, nullptr, active);
        engine::ui::RectTransform::Ensure(*o);
        return o;
    }
};

TEST_F(UIAnimationTest, PanelPopsInOnRealTimeWhileTimeIsStopped) {
    engine::Time::SetTimeScale(0);
    engine::GameObject* o = Element("Panel", false);
    auto* anim = o->AddComponent<PanelAnimation>();
    o->SetActive(true);
    EXPECT_FLOAT_EQ(anim->animationSpeed, 3.2f);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 0.2f);
    rt.Tick(0.125);
    // 0.2 + 3.2 * 0.125 = 0.6. The time scale is 0, so this growth can come only from unscaled
    // time. The next tick adds another 0.4 and reaches 1.0.
    EXPECT_NEAR(o->transform.localScale.x, 0.6f, 1e-5f);
    rt.Tick(0.125);
    rt.Tick(0.125);  // the timer ran out: the final scale is set exactly
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.0f);
    EXPECT_FALSE(anim->canAnimate);
    o->SetActive(false);
    o->SetActive(true);  // shown again: starts over
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 0.2f);
}

TEST_F(UIAnimationTest, IdleAnimationSnapsAtEachBound) {
    engine::GameObject* o = Element("Idle", false);
    auto* anim = o->AddComponent<UIIdleAnimation>();
    // Set while the object is still inactive, so the first activation already sees these values.
    anim->animationDuration = 1;
    anim->startingScale = {1, 1};
    anim->maxScale = {1.5f, 1.5f};
    o->SetActive(true);
    for (int i = 0; i < 2; ++i) rt.Tick(0.25);  // 1.0 -> 1.5
    // Two ticks cover 0.5 s, half the duration of 1, and bring the scale to its bound. The
    // direction has not turned yet; that takes one more tick, which finds the bound reached.
    EXPECT_TRUE(anim->canIncrease);
    rt.Tick(0.25);  // at the bound: snap and turn
    EXPECT_FALSE(anim->canIncrease);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.5f);
}

TEST_F(UIAnimationTest, FitToScreenNeedsAScaler) {
    engine::LogCapture log;
    engine::GameObject* o = Element("Fit", false);
    auto* fit = o->AddComponent<FitToScreenSize>();
    o->SetActive(true);
    EXPECT_TRUE(log.Contains("CanvasScaler not found"));
    EXPECT_EQ(fit->rectTransform->sizeDelta.x, 100);
    rt.CreateObject("Canvas")->AddComponent<engine::ui::CanvasScaler>();
    engine::ui::Canvas::SetScreenSize({1280, 720});
    // Switching off and on gives the component another activation in which to find the scaler just
    // made. The 1280 by 720 result also shows that the size is read then, not kept from the
    // fixture's 1920 by 1080.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(fit->rectTransform->sizeDelta.x, 1280);
    EXPECT_FLOAT_EQ(fit->rectTransform->sizeDelta.y, 720);
}

// On a scaled canvas the fitted rectangle still covers the screen exactly, and it follows a
// resize while it is shown.
TEST_F(UIAnimationTest, FitToScreenCoversTheScreenOnAScaledCanvasAndFollowsAResize) {
    engine::GameObject* canvas = rt.CreateObject("Canvas");
    engine::ui::RectTransform::Ensure(*canvas);
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    engine::GameObject* o = rt.CreateObject("Overlay", canvas, false);
    engine::ui::RectTransform::Ensure(*o);
    o->AddComponent<FitToScreenSize>();
    // Three different aspect ratios, one of them portrait. The first is set before activation, to
    // test the size taken on showing; the other two arrive while the overlay is already shown.
    const engine::Vec2 screens[] = {{1024, 768}, {1080, 1920}, {2400, 1080}};
    engine::ui::Canvas::SetScreenSize(screens[0]);
    o->SetActive(true);
    for (const engine::Vec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        engine::ui::Canvas::SetScreenSize(screen);
        rt.Tick(1.0 / 60);
        // The tick lets the component follow the new size; the canvases are then updated by hand
        // so that ScreenRect is measured on an up-to-date layout.
        engine::ui::Canvas::ForceUpdateCanvases();
        const engine::Rect r = o->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.x, 0, 0.5);
        EXPECT_NEAR(r.y, 0, 0.5);
        EXPECT_NEAR(r.width, screen.x, 0.5);
        EXPECT_NEAR(r.height, screen.y, 0.5);
    }
}

TEST_F(UIAnimationTest, CutoutDrawsOutsideItsMask) {
    engine::GameObject* mask = Element("Mask");
    mask->AddComponent<engine::ui::Mask>();
    engine::GameObject* o = rt.CreateObject("Cutout", mask);
    engine::ui::RectTransform::Ensure(*o);
    auto* cutout = o->AddComponent<CutoutMask>();
    EXPECT_EQ(cutout->materialForRendering().StencilComparison(), engine::ui::CompareFunction::NotEqual);
    // The comparison belongs to the material handed to rendering; the component's own material
    // stays without the property.
    EXPECT_FALSE(cutout->material.HasProperty(engine::ui::Material::kStencilComp));
}

TEST_F(UIAnimationTest, ShakeRunsOnlyInPlayAroundWhereTheLayoutPutsTheElement) {
    auto* gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->SetGameState(GameState::InGame);
    engine::GameObject* o = Element("Bar");
    auto* rect = o->GetComponent<engine::ui::RectTransform>();
    rect->anchoredPosition = {5, 6};  // placed by the layout
    auto* shake = o->AddComponent<ShakeRectTransform>();
    EXPECT_NE(shake->rectTransform, nullptr);
    const ShakeSettings quick{0.25f, 3};
    // The component is given an address, so quick has to outlive the ticks below. Its values make
    // a shake of 0.25 s with offsets of at most 3.
    shake->settings = &quick;
    shake->Shake();
    rt.Tick(0.125);
    const engine::Vec2 moved = rect->anchoredPosition;
    EXPECT_NE(moved, (engine::Vec2{5, 6}));
    gm->SetGameState(GameState::Pause);
    rt.Tick(0.125);
    EXPECT_EQ(rect->anchoredPosition, moved);  // frozen where it was
    gm->SetGameState(GameState::InGame);
    // Half of the 0.25 s was used before the pause. One tick spends the rest, and the others leave
    // room for the bar to be put back.
    for (int i = 0; i < 3; ++i) rt.Tick(0.125);
    EXPECT_FALSE(shake->canShake);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{5, 6}));

    // A resized screen moves the bar; the next hit shakes it there and leaves it there.
    rect->anchoredPosition = {40, -10};
    shake->Shake();
    for (int i = 0; i < 2; ++i) {
        rt.Tick(0.125);
        // Measures the straight distance from the new resting place: an offset of (2, 2) is about
        // 2.83 and passes, while (3, 1) is about 3.16 and fails.
        EXPECT_LE(std::hypot(rect->anchoredPosition.x - 40, rect->anchoredPosition.y + 10), 3.0f);
    }
    for (int i = 0; i < 2; ++i) rt.Tick(0.125);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{40, -10}));
}

} // namespace
