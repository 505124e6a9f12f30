/*
 * Checks that a slider keeps its value between its bounds, tells listeners of real changes only,
 * and sizes its fill rectangle to match. The first two tests use a bare slider with no game
 * object; the last one puts it in a canvas and reads the fill back from the screen.
 */
#include <vector>

#include "UIFixture.h"
#include "platform/ui/Slider.h"

using engine::ui::Slider;

TEST(SliderTest, ValueIsClampedIntoTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},       {0, 1, false, -3, 0},
        {10, 20, false, 5, 10},      {0, 100, true, 37.6f, 38}, {0, 100, true, 37.4f, 37},
        {0, 100, true, 150.2f, 100}, {-5, 5, false, 4.5f, 4.5f},
    };
    for (const Case& c : cases) {
        Slider s;
        s.SetWholeNumbers(c.whole);
        // The bounds go in before the value, since SetValue clamps against the bounds in force at
        // that moment.
        s.SetMaxValue(c.max);
        s.SetMinValue(c.min);
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << "[" << c.min << ", " << c.max << "] set " << c.set;
    }
}

TEST(SliderTest, ChangingABoundReclampsTheValueAndNotifies) {
    Slider s;
    std::vector<float> changes;
    s.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    s.SetMaxValue(100);
    s.SetValue(100);
    s.SetMaxValue(50);
    EXPECT_FLOAT_EQ(s.value(), 50);
    s.SetMaxValue(120);
    EXPECT_FLOAT_EQ(s.value(), 50) << "a raised maximum does not bring the old value back";
    s.SetMinValue(60);
    EXPECT_FLOAT_EQ(s.value(), 60);
    s.SetValue(60);
    // 100 comes from SetValue, 50 from the lowered maximum and 60 from the raised minimum; the
    // other calls leave the value where it was.
    EXPECT_EQ(changes, (std::vector<float>{100, 50, 60})) << "no notification without a change";

    // Maximum first, then the value: the health bar's order keeps 110 of a new 120.
    s.SetMinValue(0);
    s.SetMaxValue(100);
    s.SetValue(100);
    // Setting 110 first would clamp it to 100, and raising the maximum afterwards would not
    // restore it.
    s.SetMaxValue(120);
    s.SetValue(110);
    EXPECT_FLOAT_EQ(s.value(), 110);
    s.SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(changes.back(), 110);
}

TEST_F(UITest, SliderStretchesItsFillOverTheValuesShare) {
    engine::GameObject* canvas = MakeCanvas();
    engine::ui::RectTransform* area = MakeRect("Fill Area", canvas, {0, 0}, {400, 20});
    engine::ui::RectTransform* fill = MakeRect("Fill", area->gameObject, {0, 0}, {0, 0});
    auto* slider = area->gameObject->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->SetMaxValue(200);
    slider->SetValue(50);
    // 50 of 200 is a quarter, so the fill takes 100 of the area's 400 units, starting from its
    // left edge at 960 - 200 = 760.
    ExpectRectNear(fill->ScreenRect(), {760, 530, 100, 20});
    // The value stays 50 but is now the whole range, so a change of bound alone has to resize the
    // fill.
    slider->SetMaxValue(50);
    ExpectRectNear(fill->ScreenRect(), {760, 530, 400, 20});
}
