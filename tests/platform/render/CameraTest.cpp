/*
 * Checks the orthographic camera's conversions between world, viewport and screen, and which
 * camera counts as main. The screen size and the main camera are static and shared by all cameras,
 * while position, size and an optional pixel size belong to one. Expected values are worked out
 * from the size as half the visible height, with the half width being size times aspect.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    // The screen size outlives the runtime, so a test that changed it would otherwise pass it on
    // to the next.
    void TearDown() override { Camera::SetScreenSize({1920, 1080}); }
    Camera* Make(Vec3 position, float size) {
        auto* o = rt.CreateObject("camera");
        o->transform.localPosition = position;
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace

TEST_F(CameraTest, ViewCornersAndScreenPointsFollowSizeAspectAndPosition) {
    struct Case {
        Vec2 screen;
        Vec3 position;
        float size;
    };
    // For the first row the aspect is 1920 / 1080 = 1.7778, so the half width is 5 * 1.7778 =
    // 8.8889 and the view runs from (-8.8889, -5) to (8.8889, 5).
    const Case cases[] = {
        {{1920, 1080}, {0, 0, -10}, 5},
        {{2400, 1080}, {0, 0, -10}, 4},
        {{2048, 1536}, {0, 0, -10}, 6.6667f},
        {{1080, 1920}, {3, -2, -10}, 5},  // portrait, moved camera
        {{160, 90}, {-1.5f, 0.25f, 0}, 2.5f},
    };
    for (const auto& c : cases) {
        Camera::SetScreenSize(c.screen);
        Camera* cam = Make(c.position, c.size);
        std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        float a = c.screen.x / c.screen.y;
        EXPECT_FLOAT_EQ(cam->aspect(), a) << what;
        EXPECT_EQ(cam->pixelWidth(), static_cast<int>(c.screen.x)) << what;
        EXPECT_EQ(cam->pixelHeight(), static_cast<int>(c.screen.y)) << what;

        Vec3 p = c.position;
        float s = c.size;
        ExpectNear(cam->ViewportToWorldPoint({0, 0, 0}), {p.x - s * a, p.y - s, p.z}, 1e-4f, what + " bottom-left");
        ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}), {p.x + s * a, p.y + s, p.z}, 1e-4f, what + " top-right");
        ExpectNear(cam->ViewportToWorldPoint({1, 0, 0}), {p.x + s * a, p.y - s, p.z}, 1e-4f, what + " bottom-right");

        // The camera's position is the screen's centre; screen y grows upwards.
        ExpectNear(cam->WorldToScreenPoint({p.x, p.y, 0}), {c.screen.x / 2, c.screen.y / 2, -p.z}, 1e-2f, what + " centre");
        Vec3 up = cam->WorldToScreenPoint({p.x, p.y + s, 0});
        EXPECT_NEAR(up.y, c.screen.y, 1e-2f) << what << " top edge";

        // Every conversion undoes its inverse.
        Vec3 world{p.x + 1.25f, p.y - 0.75f, 0};
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, 1e-3f, what + " round trip");
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, 1e-4f, what + " viewport trip");
        // Dividing by the pixel size turns a quarter of the width into 0.25 and the full height
        // into 1; the depth of 3 passes through unscaled.
        ExpectNear(cam->ScreenToViewportPoint({c.screen.x * 0.25f, c.screen.y, 3}), {0.25f, 1, 3}, 1e-6f, what);
    }
}

TEST_F(CameraTest, ReferenceWidthIsKeptWhenTheSizeIsFittedToTheAspect) {
    // The gameplay camera scales its size by reference aspect / screen aspect; the visible
    // width then stays that of a 1920 x 1080 screen at size 5.
    const Vec2 screens[] = {{1920, 1080}, {2400, 1080}, {2340, 1080}, {2048, 1536}};
    for (Vec2 screen : screens) {
        Camera::SetScreenSize(screen);
        // On 2400 x 1080 the aspect is 2.2222, so the size becomes 5 * 1.7778 / 2.2222 = 4 and the
        // width 2 * 4 * 2.2222 = 17.7778, the same as at 1920 x 1080. The narrower 2048 x 1536
        // gets the larger size 6.6667.
        Camera* cam = Make({0, 0, -10}, 5 * ((1920.0f / 1080.0f) / (screen.x / screen.y)));
        float width = cam->ViewportToWorldPoint({1, 0, 0}).x - cam->ViewportToWorldPoint({0, 0, 0}).x;
        EXPECT_NEAR(width, 2 * 5 * 1920.0f / 1080.0f, 1e-3f) << screen.x << "x" << screen.y;
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraAndGoesWithIt) {
    Camera* first = Make({}, 5);
    Camera* second = Make({}, 5);
    EXPECT_EQ(Camera::main.Get(), first);
    first->gameObject->SetActive(false);
    // The place is left empty, not handed to the second camera, although that one is active. A
    // camera claims it on becoming active, so the second has to be switched off and on.
    EXPECT_FALSE(Camera::main);
    second->gameObject->SetActive(false);
    second->gameObject->SetActive(true);
    EXPECT_EQ(Camera::main.Get(), second);
    // No tick follows, so main must stop answering when Destroy is called, not when the object is
    // finally removed.
    rt.Destroy(second->gameObject);
    EXPECT_FALSE(Camera::main) << "a destroyed camera is no longer main at once";
}

TEST_F(CameraTest, OwnPixelSizeOverridesTheScreen) {
    Camera* cam = Make({}, 5);
    cam->pixelSizeOverride = {100, 50};
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // Size 5 at aspect 2 shows 10 units to the right and 5 up, so that corner lands on pixel (100,
    // 50). The depth is 0 because the camera itself stands at z 0.
    ExpectNear(cam->WorldToScreenPoint({10, 5, 0}), {100, 50, 0}, 1e-4f, "corner");
}
