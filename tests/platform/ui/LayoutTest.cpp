/*
 * Builds small trees of layout groups, layout elements, fitters and texts, runs a layout pass and
 * compares the resulting rectangles with sums done by hand. Most tests rebuild one subtree
 * directly; the last goes through the canvas update to show that it reaches active trees and
 * leaves hidden ones alone. Preferred sizes flow upwards from texts and elements to groups and
 * fitters, and the positions are then checked relative to the parent, so the place of the parent
 * on the screen does not matter.
 */
#include <vector>

#include "UIFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/VerticalLayoutGroup.h"

using engine::Rect;
using engine::TextAlign;
using engine::Vec2;
using engine::ui::Axis;
using engine::ui::ContentSizeFitter;
using engine::ui::FitMode;
using engine::ui::HorizontalLayoutGroup;
using engine::ui::LayoutElement;
using engine::ui::LayoutGroup;
using engine::ui::LayoutRebuilder;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::VerticalLayoutGroup;

namespace {
// A child's rectangle measured from its parent's top-left corner: x right, y down.
Rect FromTopLeft(const RectTransform& parent, const RectTransform& child) {
    // Screen rectangles start at the bottom-left with y up, so the distance down is the parent's
    // top edge minus the child's. With a parent at y 0, 100 high, and a child at y 55, 40 high,
    // that is 100 - 95 = 5.
    const Rect p = parent.ScreenRect(), c = child.ScreenRect();
    return {c.x - p.x, (p.y + p.height) - (c.y + c.height), c.width, c.height};
}

// One setting of a group and the outcome for its children; control and expand are applied to width
// and height alike.
struct GroupCase {
    const char* name;
    bool control, expand;
    TextAlign alignment;
    std::vector<Rect> expected;  // from the top-left, x right, y down
};
} // namespace

class LayoutTest : public UITest {
protected:
    engine::GameObject* canvas = MakeCanvas();

    // Three children that prefer 100 x 40 and hold a 50 x 30 size of their own.
    std::vector<RectTransform*> AddChildren(RectTransform& parent, int count = 3) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i) {
            RectTransform* r = MakeRect("child" + std::to_string(i), parent.gameObject, {0, 0}, {50, 30});
            auto* e = r->gameObject->AddComponent<LayoutElement>();
            // Preferred and own size differ on purpose, so a result shows which of the two the
            // group used.
            e->preferredWidth = 100;
            e->preferredHeight = 40;
            out.push_back(r);
        }
        return out;
    }
    // Padding takes 10 at the left and right and 5 at the top and bottom. Three children
    // preferring 100 x 40 therefore ask a horizontal group for 20 + 3 * 100 + 2 * 20 = 360.
    template <class Group>
    Group* MakeGroup(RectTransform& rect) {
        auto* g = rect.gameObject->AddComponent<Group>();
        g->padding = {10, 10, 5, 5};
        g->spacing = 20;
        return g;
    }
};

TEST_F(LayoutTest, HorizontalGroupSizesThenPlacesItsChildren) {
    const float third = 140.0f / 3;  // 500 wide, 360 preferred: the surplus shared by three
    // When centred, half of the 140 surplus goes in front, 10 + 70 = 80, and the height left
    // inside the padding gives 5 + (90 - 40) / 2 = 30. With sizes kept, the group counts the
    // children's own 50, so 500 - 210 leaves 290 to share; the first cell ends at 10 + 50 + 96.67,
    // and the child sits 50 back from there at x 106.67 and y 5 + 90 - 30 = 65.
    const GroupCase cases[] = {
        {"controlled, not expanded", true, false, TextAlign::UpperLeft, {{10, 5, 100, 40}, {130, 5, 100, 40}, {250, 5, 100, 40}}},
        {"controlled, expanded", true, true, TextAlign::UpperLeft,
         {{10, 5, 100 + third, 90}, {130 + third, 5, 100 + third, 90}, {250 + 2 * third, 5, 100 + third, 90}}},
        {"centred, not expanded", true, false, TextAlign::MiddleCenter, {{80, 30, 100, 40}, {200, 30, 100, 40}, {320, 30, 100, 40}}},
        {"sizes kept, aligned in expanded cells", false, true, TextAlign::LowerRight,
         {{10 + (50 + 290.0f / 3) - 50, 65, 50, 30}, {10 + 2 * (50 + 290.0f / 3) + 20 - 50, 65, 50, 30},
          {10 + 3 * (50 + 290.0f / 3) + 40 - 50, 65, 50, 30}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of earlier cases stay on the canvas, which is harmless because children are
        // measured from their own row.
        RectTransform* row = MakeRect(c.name, canvas, {0, 0}, {500, 100});
        auto* group = MakeGroup<HorizontalLayoutGroup>(*row);
        group->childControlWidth = group->childControlHeight = c.control;
        group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
        group->childAlignment = c.alignment;
        const auto children = AddChildren(*row);
        LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRectNear(FromTopLeft(*row, *children[i]), c.expected[i], 0.02f);
        }
    }
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAndSkipsInactiveChildren) {
    RectTransform* column = MakeRect("column", canvas, {0, 0}, {300, 500});
    auto* group = MakeGroup<VerticalLayoutGroup>(*column);
    group->childForceExpandHeight = false;
    const auto children = AddChildren(*column, 4);
    // Hidden before the rebuild, so it should take neither a cell nor a gap: child 2 follows child
    // 0 at 5 + 40 + 20 = 65.
    children[1]->gameObject->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    ExpectRectNear(FromTopLeft(*column, *children[0]), {10, 5, 280, 40});
    ExpectRectNear(FromTopLeft(*column, *children[2]), {10, 65, 280, 40});
    ExpectRectNear(FromTopLeft(*column, *children[3]), {10, 125, 280, 40});
    EXPECT_EQ(children[1]->sizeDelta, (Vec2{50, 30})) << "an inactive child is left alone";
    EXPECT_FLOAT_EQ(group->PreferredSize(Axis::Vertical), 5 + 40 * 3 + 20 * 2 + 5);
    // Across the stacking direction the widest child counts, not the sum: 100 plus 10 of padding
    // on either side.
    EXPECT_FLOAT_EQ(group->PreferredSize(Axis::Horizontal), 100 + 20);
}

TEST_F(LayoutTest, FlexibleChildTakesTheSurplusAndIgnoredChildIsLeftOut) {
    RectTransform* row = MakeRect("row", canvas, {0, 0}, {600, 50});
    // Added without MakeGroup, so no padding or spacing enters the sums. Two children prefer 200
    // of the 600, and the remaining 400 go to the flexible one, making it 500 wide.
    auto* group = row->gameObject->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    const auto children = AddChildren(*row, 3);
    children[1]->gameObject->GetComponent<LayoutElement>()->flexibleWidth = 1;
    children[2]->gameObject->GetComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    ExpectRectNear(FromTopLeft(*row, *children[0]), {0, 0, 100, 50});
    ExpectRectNear(FromTopLeft(*row, *children[1]), {100, 0, 500, 50});
    EXPECT_EQ(children[2]->sizeDelta, (Vec2{50, 30}));
}

TEST_F(LayoutTest, ContentSizeFitterSizesToTextAndToNestedGroups) {
    // A panel that fits a column of labels; each label fits its text.
    RectTransform* panel = MakeRect("panel", canvas, {0, 0}, {10, 10});
    // With the pivot at the top-left, growth goes right and down and that corner stays put.
    panel->pivot = {0, 1};
    auto* column = MakeGroup<VerticalLayoutGroup>(*panel);
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    // The column takes the labels at their own sizes, so their fitters must have run before the
    // column is measured and the panel fitted to it.
    column->childControlWidth = column->childControlHeight = false;
    auto* fitter = panel->gameObject->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> labels;
    for (const char* s : {"Gold", "Upgrades", "ação"}) {
        RectTransform* r = MakeRect(s, panel->gameObject, {0, 0}, {0, 0});
        auto* t = r->gameObject->AddComponent<Text>();
        t->text = s;
        t->fontSize = 20;
        auto* f = r->gameObject->AddComponent<ContentSizeFitter>();
        f->horizontalFit = f->verticalFit = FitMode::PreferredSize;
        labels.push_back(r);
    }
    // Taken while the panel is still 10 x 10, to compare the corner before and after.
    const Rect before = panel->ScreenRect();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);

    // The default measure gives half the font size per character and one font size of height:
    // "Gold" is 4 * 10 wide and 20 high.
    EXPECT_EQ(labels[0]->Size(), (Vec2{40, 20}));
    EXPECT_EQ(labels[1]->Size(), (Vec2{80, 20}));
    EXPECT_EQ(labels[2]->Size(), (Vec2{40, 20})) << "four code points, not six bytes";
    EXPECT_EQ(panel->Size(), (Vec2{80 + 20, 3 * 20 + 2 * 20 + 10}));
    EXPECT_FLOAT_EQ(panel->ScreenRect().x, before.x) << "grown from its pivot, the top-left corner";
    EXPECT_FLOAT_EQ(panel->ScreenRect().y + panel->ScreenRect().height, before.y + before.height);
    ExpectRectNear(FromTopLeft(*panel, *labels[2]), {10, 5 + 2 * 40, 40, 20});
}

TEST_F(LayoutTest, TextSizesComeFromTheIntegratorsMeasure) {
    // The measure is static and shared with other tests, so it must be put back. The checks use
    // EXPECT, which does not return early and so cannot skip the restore at the end.
    const auto saved = Text::measure;
    // Differs from the default in both directions, so 3 * 10 = 30 and 10 * 1.5 = 15 can only come
    // from this function.
    Text::measure = [](const std::string& s, float size) { return Vec2{static_cast<float>(s.size()) * size, size * 1.5f}; };
    RectTransform* r = MakeRect("label", canvas, {0, 0}, {0, 0});
    auto* t = r->gameObject->AddComponent<Text>();
    t->text = "abc";
    t->fontSize = 10;
    EXPECT_FLOAT_EQ(engine::ui::LayoutUtility::GetPreferredSize(*r, Axis::Horizontal), 30);
    EXPECT_FLOAT_EQ(engine::ui::LayoutUtility::GetPreferredSize(*r, Axis::Vertical), 15);
    r->gameObject->AddComponent<LayoutElement>()->preferredWidth = 7;
    EXPECT_FLOAT_EQ(engine::ui::LayoutUtility::GetPreferredSize(*r, Axis::Horizontal), 7) << "a layout element wins";
    Text::measure = saved;
}

TEST_F(LayoutTest, CanvasUpdateRebuildsActiveTreesOnly) {
    RectTransform* row = MakeRect("row", canvas, {0, 0}, {300, 40});
    row->gameObject->AddComponent<HorizontalLayoutGroup>();
    const auto children = AddChildren(*row, 2);
    engine::GameObject* hidden = MakeCanvas("Hidden");
    RectTransform* hiddenRow = MakeRect("hiddenRow", hidden, {0, 0}, {300, 40});
    hiddenRow->gameObject->AddComponent<HorizontalLayoutGroup>();
    const auto hiddenChildren = AddChildren(*hiddenRow, 1);
    // Hidden before the first update, so its child still has the size it was created with.
    hidden->SetActive(false);

    engine::ui::Canvas::ForceUpdateCanvases();
    // Two children prefer 100 each in a row of 300; the spare 100 is split evenly, giving 150.
    EXPECT_EQ(children[0]->Size(), (Vec2{150, 40}));
    EXPECT_EQ(hiddenChildren[0]->sizeDelta, (Vec2{50, 30}));
}
