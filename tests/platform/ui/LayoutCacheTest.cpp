/*
 * Checks that what components and rectangles remember about their surroundings stays right when
 * those change. The tests alter a hierarchy by adding components, reparenting, nesting canvases or
 * hiding objects, then compare lookups and screen rectangles with values worked out by hand. Some
 * read a rectangle straight after the change, others run the canvas update first, so both ways of
 * refreshing are covered.
 */
#include "UIFixture.h"

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

using engine::Rect;
using engine::Vec2;
using engine::ui::Canvas;
using engine::ui::RectTransform;

namespace {
// Adds nothing to Image; it exists to give the lookups a type derived from it.
class DerivedImage : public engine::ui::Image {};
} // namespace

// The slot lookups answer what a cast over the components would.
TEST_F(UITest, LookupSlotsFindTheFirstComponentOfTheTypeOrDerivedFromIt) {
    engine::GameObject* o = rt.CreateObject("o");
    EXPECT_EQ(o->GetComponent<engine::ui::Image>(), nullptr);
    // The derived component goes in first, so a lookup that preferred an exact Image would return
    // the wrong one.
    auto* derived = o->AddComponent<DerivedImage>();
    o->AddComponent<engine::ui::Image>();
    EXPECT_EQ(o->GetComponent<engine::ui::Image>(), derived) << "the first one, of a derived type";
    EXPECT_EQ(o->GetComponent<DerivedImage>(), derived);

    auto* row = o->AddComponent<engine::ui::HorizontalLayoutGroup>();
    EXPECT_EQ(o->GetComponent<engine::ui::LayoutGroup>(), row);
    EXPECT_EQ(o->GetComponent<engine::ui::VerticalLayoutGroup>(), nullptr)
        << "a derived type is not read from its base's slot";
    EXPECT_EQ(o->GetComponent<engine::ui::HorizontalLayoutGroup>(), row);
}

// What the rectangles know about the hierarchy follows reparenting, new canvases and new parents.
TEST_F(UITest, CanvasAndParentLinksFollowTheHierarchy) {
    engine::GameObject* a = MakeCanvas("A");
    engine::ui::CanvasScaler* scaler = a->AddComponent<engine::ui::CanvasScaler>();
    engine::GameObject* b = MakeCanvas("B");
    RectTransform* panel = MakeRect("panel", a, {0, 0}, {400, 200});
    RectTransform* item = MakeRect("item", panel->gameObject, {10, 0}, {100, 100});
    // On this screen A's scaler works out to a factor of 2: the item's 100 units become 200 pixels
    // and its offset of 10 becomes 20 from the centre at 1920, 1080.
    Canvas::SetScreenSize({3840, 2160});
    EXPECT_EQ(item->RootCanvas(), a->GetComponent<Canvas>());
    ExpectRectNear(item->ScreenRect(), {1920 - 100 + 20, 1080 - 100, 200, 200});

    panel->transform().SetParent(&b->transform, false);
    EXPECT_EQ(item->RootCanvas(), b->GetComponent<Canvas>()) << "moved with its parent";
    {
        SCOPED_TRACE("B is not scaled");
        ExpectRectNear(item->ScreenRect(), {1920 - 50 + 10, 1080 - 50, 100, 100});
    }

    // A canvas added above B makes it a nested one: its rectangle is now laid out by the parent.
    b->transform.SetParent(&a->transform, false);
    EXPECT_FALSE(b->GetComponent<Canvas>()->IsRootCanvas());
    RectTransform* bRect = b->GetComponent<RectTransform>();
    // Centred in A with no offset, B puts the panel's centre back at the screen's centre, so its
    // 500 x 500 size does not enter the expected numbers.
    bRect->anchorMin = bRect->anchorMax = {0.5f, 0.5f};
    bRect->anchoredPosition = {0, 0};
    bRect->sizeDelta = {500, 500};
    EXPECT_EQ(item->RootCanvas(), a->GetComponent<Canvas>());
    ExpectRectNear(item->ScreenRect(), {1920 - 100 + 20, 1080 - 100, 200, 200});

    // No canvas update follows, so the query itself has to notice that the factor fell from 2 to
    // 1.
    scaler->SetEnabled(false);
    SCOPED_TRACE("the scaler's switch is read at the next query");
    ExpectRectNear(item->ScreenRect(), {1920 - 50 + 10, 1080 - 50, 100, 100});
}

// The frame pass leaves inactive subtrees alone; they are placed when queried or shown again.
TEST_F(UITest, AnInactiveSubtreeIsPlacedWhenShownAgain) {
    engine::GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {0, 0}, {400, 400});
    RectTransform* corner = MakeRect("corner", panel->gameObject, {0, 0}, {100, 100});
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    // Places both rectangles once while visible, so the later checks would catch positions left
    // over from this pass.
    Canvas::ForceUpdateCanvases();
    panel->gameObject->SetActive(false);
    panel->sizeDelta = {800, 200};
    corner->anchoredPosition = {-10, -10};
    Canvas::ForceUpdateCanvases();
    panel->gameObject->SetActive(true);
    Canvas::ForceUpdateCanvases();
    // Measured from the panel's centre: half of the new 800 width less 10 is 390, half of the new
    // 200 height less 10 is 90. Checked before ScreenRect, since a query could place the corner by
    // itself.
    EXPECT_NEAR(corner->transform().localPosition.x, 390, 1e-3f);
    EXPECT_NEAR(corner->transform().localPosition.y, 90, 1e-3f);
    ExpectRectNear(corner->ScreenRect(), {960 + 400 - 110, 540 + 100 - 110, 100, 100});
}
