/*
 * Places rectangles under a canvas and compares the computed screen rectangles with figures worked
 * out by hand for a 1920 x 1080 screen, whose origin is the lower-left corner with y going up. The
 * tests write layout fields directly and then query, so they also check that a query reflects
 * writes made just before it. They go from plain anchoring through canvas scaling, parent
 * resizing, rotation and hit testing to reparenting, where the stored position must be rewritten
 * or kept.
 */
#include "UIFixture.h"

using engine::Rect;
using engine::Vec2;
using engine::ui::Axis;
using engine::ui::CanvasScaler;
using engine::ui::RectTransform;

namespace {
// Anchors are fractions of the parent and the pivot is a fraction of the rectangle itself;
// expectedScreen gives the lower-left corner, then width and height.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedScreen;
};
} // namespace

TEST_F(UITest, RectOnAnUnscaledCanvasFollowsAnchorsPivotAndSize) {
    // Size is the anchor span plus sizeDelta, and anchoredPosition moves the pivot from its
    // reference point between the anchors. Stretch with margins: 1920 - 40 = 1880 wide, centred on
    // 960, so x is 960 - 940 = 20. Top-right with inset: the pivot lands at 1920 - 10 = 1910, so x
    // is 1910 - 200 = 1710.
    const RectCase cases[] = {
        {"point anchor, centred pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {860, 490, 200, 100}},
        {"point anchor, lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0}, {960, 540, 200, 100}},
        {"top-right anchor with inset", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {1710, 960, 200, 100}},
        {"stretch to fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 1880, 1060}},
        {"stretch, offset from left pivot", {0, 0}, {1, 1}, {0, 0.5f}, {-100, 0}, {10, 0}, {10, 0, 1820, 1080}},
        {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 50}, {0, 50, 1920, 100}},
    };
    engine::GameObject* canvas = MakeCanvas();
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect = MakeRect(c.name, canvas, c.anchoredPosition, c.sizeDelta);
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        ExpectRectNear(rect->ScreenRect(), c.expectedScreen);
        const Rect local = rect->GetRect();
        // With a right-edge pivot and width 200, the local x is -1 * 200 = -200.
        EXPECT_NEAR(local.x, -c.pivot.x * c.expectedScreen.width, 0.01f) << "local rect is relative to the pivot";
        EXPECT_NEAR(local.width, c.expectedScreen.width, 0.01f);
    }
}

// The factor is 2 to the power of the blended log2 ratios. For 960 x 1080 at match 0.5 the ratios
// are 0.5 and 1, their logs -1 and 0, the mean -0.5, and the factor 0.70711; a linear blend would
// give 0.75. For 1280 x 720 both ratios are 2/3, so the match has no effect.
TEST_F(UITest, ScalerFactorBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1920, 1080}, 0, 1},          {{3840, 2160}, 0.5f, 2},     {{960, 1080}, 0, 0.5f},
        {{960, 1080}, 1, 1},           {{960, 1080}, 0.5f, 0.70711f}, {{2400, 1080}, 0.5f, 1.11803f},
        {{1280, 720}, 0.3f, 0.66667f},
    };
    // Used without a game object, and the expected factors depend on its default reference being
    // 1920 x 1080.
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    scaler.referenceResolution = {0, 0};
    EXPECT_EQ(scaler.ScaleFactorFor({800, 600}), 1.0f) << "a zero reference does not divide by zero";
}

TEST_F(UITest, ScaledCanvasCoversTheScreenAndScalesItsContent) {
    engine::ui::Canvas::SetScreenSize({3840, 2160});
    engine::GameObject* canvas = MakeCanvas();
    canvas->AddComponent<CanvasScaler>();
    RectTransform* child = MakeRect("child", canvas, {100, 0}, {200, 100});
    ExpectRectNear(canvas->GetComponent<RectTransform>()->ScreenRect(), {0, 0, 3840, 2160});
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->Size(), (Vec2{1920, 1080})) << "the canvas keeps reference units";
    // The factor is 3840 / 1920 = 2, so the offset of 100 becomes 200 and the size doubles; the
    // pivot sits at 2120, half of 400 to the right of the left edge.
    ExpectRectNear(child->ScreenRect(), {1920 + 200 - 200, 1080 - 100, 400, 200});

    engine::ui::Canvas::SetScreenSize({1920, 1080});
    SCOPED_TRACE("a resize is picked up at the next query");
    ExpectRectNear(child->ScreenRect(), {960 + 100 - 100, 540 - 50, 200, 100});
}

TEST_F(UITest, ChildFollowsItsAnchorsWhenTheParentIsResized) {
    engine::GameObject* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("parent", canvas, {0, 0}, {400, 400});
    RectTransform* corner = MakeRect("corner", parent->gameObject, {0, 0}, {100, 50});
    // Anchors and pivot share the top-right corner, so the child's own corner stays pinned to the
    // parent's.
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    // The parent's right edge is 960 + 200 = 1160 and its top 540 + 200 = 740; taking off 100 and
    // 50 gives the corner.
    ExpectRectNear(corner->ScreenRect(), {1060, 690, 100, 50});

    parent->sizeDelta = {600, 200};
    // The right edge moves out to 1260 and the top drops to 640, and the child follows both with
    // its stored position unchanged.
    ExpectRectNear(corner->ScreenRect(), {1160, 590, 100, 50});
    EXPECT_EQ(corner->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(UITest, ScaleAndRotationOfTheTransformApplyAroundThePivot) {
    engine::GameObject* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("r", canvas, {0, 0}, {200, 100});
    rect->transform().localScale = {2, 2, 1};
    ExpectRectNear(rect->ScreenRect(), {760, 440, 400, 200});
    rect->transform().localScale = {1, 1, 1};
    rect->transform().localRotationZ = 90;
    // A quarter turn swaps the sides, so the box around the pivot (960, 540) is 100 wide and 200
    // high.
    ExpectRectNear(rect->ScreenRect(), {910, 440, 100, 200}, 0.05f);
    // This point is 80 above the pivot: within the turned half height of 100, but beyond the
    // unturned 50.
    EXPECT_TRUE(rect->ContainsScreenPoint({960, 620}));
    EXPECT_FALSE(rect->ContainsScreenPoint({1040, 540})) << "inside the unrotated rectangle only";
}

// A point of no place is inside nothing, not everything: every comparison with NaN is false.
TEST_F(UITest, APointThatIsNotFiniteIsInsideNoRectangle) {
    engine::GameObject* canvas = MakeCanvas();
    // Covers the whole screen, so a finite coordinate such as the 540 or 960 below is inside on
    // its own axis.
    RectTransform* rect = MakeRect("r", canvas, {0, 0}, {1920, 1080});
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vec2 p : {Vec2{inf, inf}, Vec2{-inf, 540}, Vec2{960, nan}, Vec2{nan, nan}})
        EXPECT_FALSE(rect->ContainsScreenPoint(p)) << p.x << " " << p.y;
    // Shows that the refusals above come from the points and not from an empty rectangle.
    EXPECT_TRUE(rect->ContainsScreenPoint({960, 540}));
}

TEST_F(UITest, ReparentKeepingWorldPositionStaysOnScreenAndRewritesAnchoredPosition) {
    engine::GameObject* canvas = MakeCanvas();
    RectTransform* left = MakeRect("left", canvas, {-500, 0}, {400, 400});
    RectTransform* right = MakeRect("right", canvas, {500, 0}, {400, 400});
    RectTransform* item = MakeRect("item", left->gameObject, {50, 20}, {100, 100});
    const Rect before = item->ScreenRect();

    // Through the rectangle's own reparent: nothing was brought up to date before.
    item->SetParent(&right->transform(), true);
    ExpectRectNear(item->ScreenRect(), before);
    // The item's centre is at 460 + 50 = 510 on screen, and the new parent's is at 1460, so the
    // offset becomes 510 - 1460 = -950.
    EXPECT_NEAR(item->anchoredPosition.x, -950, 0.01f);
    EXPECT_NEAR(item->anchoredPosition.y, 20, 0.01f);

    // Through the Transform, after the frame's update brought everything up to date.
    item->anchoredPosition = {-900, 20};
    engine::ui::Canvas::ForceUpdateCanvases();
    const Rect moved = item->ScreenRect();
    item->transform().SetParent(&left->transform(), true);
    ExpectRectNear(item->ScreenRect(), moved);
    // At -900 from the right parent the centre was at 560, which is 100 from the left parent's
    // 460.
    EXPECT_NEAR(item->anchoredPosition.x, 100, 0.01f);
    item->transform().SetParent(&right->transform(), true);

    // Overwrites the offset that the move back has just rewritten, so the item must land centred
    // on the right parent.
    item->anchoredPosition = {0, 0};
    SCOPED_TRACE("writes after the move still place it");
    ExpectRectNear(item->ScreenRect(), {1410, 490, 100, 100});
}

TEST_F(UITest, ReparentWithoutKeepingWorldPositionKeepsTheLocalPlacement) {
    engine::GameObject* canvas = MakeCanvas();
    RectTransform* left = MakeRect("left", canvas, {-500, 0}, {400, 400});
    RectTransform* right = MakeRect("right", canvas, {500, 0}, {400, 400});
    RectTransform* item = MakeRect("item", left->gameObject, {50, 20}, {100, 100});
    ExpectRectNear(item->ScreenRect(), {460, 510, 100, 100});

    item->transform().SetParent(&right->transform(), false);
    EXPECT_EQ(item->anchoredPosition, (Vec2{50, 20}));
    // The parents are 1000 apart, so keeping the offset carries the item 1000 to the right.
    ExpectRectNear(item->ScreenRect(), {1460, 510, 100, 100});
}

TEST_F(UITest, SetSizeWithCurrentAnchorsAccountsForTheAnchorSpan) {
    engine::GameObject* canvas = MakeCanvas();
    RectTransform* bar = MakeRect("bar", canvas, {0, 0}, {0, 50});
    bar->anchorMin = {0.25f, 0.5f};
    bar->anchorMax = {0.75f, 0.5f};
    bar->SetSizeWithCurrentAnchors(Axis::Horizontal, 1000);
    EXPECT_NEAR(bar->sizeDelta.x, 40, 0.01f) << "1000 wanted, 960 from the anchors";
    EXPECT_NEAR(bar->Size().x, 1000, 0.01f);
    // The vertical anchors coincide, so their span is zero and sizeDelta is the whole height.
    bar->SetSizeWithCurrentAnchors(Axis::Vertical, 80);
    EXPECT_NEAR(bar->sizeDelta.y, 80, 0.01f);
}
