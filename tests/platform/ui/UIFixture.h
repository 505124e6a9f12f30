/*
 * Shared base for the UI tests: it resets the UI's static state around each test and builds
 * canvases, rectangles, images and buttons in a runtime of the test's own. The helpers build on
 * each other, a button on an image and an image on a rectangle, so each of these takes its
 * position and size in the same way. A test makes a canvas first and hangs the rest beneath it,
 * then adjusts fields on the returned pointers.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// A fresh runtime with a 1920 x 1080 screen; canvases are unscaled unless a test adds a scaler.
class UITest : public ::testing::Test {
protected:
    // Objects are created through this runtime; tests keep plain pointers to them and do not
    // delete them.
    engine::Runtime rt;

    UITest() {
        // Screen size and event queue are static and outlive a fixture, so they are set here and
        // put back in the destructor for whatever test runs next.
        engine::ui::Canvas::SetScreenSize({1920, 1080});
        engine::ui::EventSystem::ClearQueue();
    }
    ~UITest() override {
        engine::ui::Canvas::SetScreenSize({1920, 1080});
        engine::ui::EventSystem::ClearQueue();
    }

    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* o = rt.CreateObject(name);
        o->AddComponent<engine::ui::RectTransform>();
        o->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
        o->AddComponent<engine::ui::GraphicRaycaster>();
        return o;
    }

    // A rectangle anchored at its parent's centre, with its pivot at its own centre.
    engine::ui::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                        engine::Vec2 size) {
        engine::GameObject* o = rt.CreateObject(name, parent);
        auto* rect = o->AddComponent<engine::ui::RectTransform>();
        // Anchors and pivot keep the component's defaults; a test that needs others overwrites
        // them on the returned rectangle.
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }

    engine::ui::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                 engine::Vec2 size) {
        return MakeRect(name, parent, position, size)->gameObject->AddComponent<engine::ui::Image>();
    }

    // A button with an image that counts its clicks.
    engine::ui::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                   engine::Vec2 size, int* clicks) {
        engine::ui::Image* image = MakeImage(name, parent, position, size);
        auto* button = image->gameObject->AddComponent<engine::ui::Button>();
        // The listener keeps the pointer, so the caller's counter must outlive any click on the
        // button.
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    engine::GameObject* MakeEventSystem() {
        engine::GameObject* o = rt.CreateObject("EventSystem");
        o->AddComponent<engine::ui::EventSystem>();
        return o;
    }
};

// Failures are reported at the lines in here, so a caller that checks several rectangles needs
// SCOPED_TRACE to tell them apart. The tolerance is absolute and applies to each field separately.
inline void ExpectRectNear(engine::Rect actual, engine::Rect expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}
