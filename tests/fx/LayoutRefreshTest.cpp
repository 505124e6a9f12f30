/*
 * Checks that adding a ContentFitterRefresh lays out the active rows below it straight away, with
 * no frame ticked. A fixture helper builds rows that start at 10 by 10 and would fit to 160, so
 * the width alone tells whether a row was refreshed. The single test puts one active and one
 * inactive row under a common root and compares both after the build scope closes.
 */
#include "platform/ui/UIFixture.h"

#include "fx/ContentFitterRefresh.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"

namespace {

using engine::Vec2;
using engine::ui::RectTransform;

class LayoutRefreshTest : public UITest {
protected:
    // A row that fits its width to children of 100 and 50 with 10 between them.
    RectTransform* FittedRow(const std::string& name, engine::GameObject* parent, bool active) {
        RectTransform* row = MakeRect(name, parent, {0, 0}, {10, 10});
        row->gameObject->SetActive(active);
        auto* group = row->gameObject->AddComponent<engine::ui::HorizontalLayoutGroup>();
        group->spacing = 10;
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        row->gameObject->AddComponent<engine::ui::ContentSizeFitter>()->horizontalFit = engine::ui::FitMode::PreferredSize;
        for (float width : {100.0f, 50.0f}) {
            RectTransform* child = MakeRect(name + "Child", row->gameObject, {0, 0}, {1, 1});
            auto* element = child->gameObject->AddComponent<engine::ui::LayoutElement>();
            element->preferredWidth = width;
            element->preferredHeight = 20;
        }
        return row;
    }
};

TEST_F(LayoutRefreshTest, ItSettlesTheSubtreeWhenCreatedAndSkipsAnInactiveBranch) {
    engine::GameObject* canvas = MakeCanvas();
    RectTransform* shown = nullptr;
    RectTransform* hidden = nullptr;
    {
        engine::BuildScope scope;
        RectTransform* root = MakeRect("Root", canvas, {0, 0}, {800, 600});
        shown = FittedRow("Shown", root->gameObject, true);
        hidden = FittedRow("Hidden", root->gameObject, false);
        // Added last, when both rows and their children are in place, because the test expects
        // this one creation step to find a finished subtree to measure.
        root->gameObject->AddComponent<ContentFitterRefresh>();
    }
    // No frame has run: only the refresh at creation can have laid the rows out.
    EXPECT_FLOAT_EQ(shown->sizeDelta.x, 160);
    EXPECT_EQ(hidden->sizeDelta, (Vec2{10, 10})) << "an inactive branch is left alone";
}

} // namespace
