/*
 * Draws small scenes through WorldRenderer into a device that records its calls, then checks which
 * quads came out, in what order and with what place, size, turn and colour. The fixture sets up a
 * runtime and a camera, Add puts sprite renderers into the runtime, and Draw renders one frame and
 * returns its quads. Expected values are in screen pixels with y growing upwards, so world (1, 2)
 * lands at (110, 70). Renderers stay in the scene until they are destroyed, so a test that goes
 * through several cases either removes its object or reuses it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RecordingGraphicsDevice.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"

using namespace engine;

namespace {

// A 200 x 100 screen and a camera of size 5 at the origin: 10 pixels per unit, origin at (100, 50).
class WorldRendererTest : public ::testing::Test {
protected:
    RecordingGraphicsDevice device{{200, 100}};
    Runtime rt;
    Camera* camera = nullptr;

    void SetUp() override {
        auto* o = rt.CreateObject("camera");
        o->transform.localPosition = {0, 0, -10};
        camera = o->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
    }

    // The texture is plain white, so the colour in a recorded quad comes from the renderer and its
    // material. Pivots are fractions of the sprite counted from its lower left corner; the default
    // is its centre.
    static std::shared_ptr<Sprite> MakeSprite(int w, int h, float ppu, float pivotX = 0.5f, float pivotY = 0.5f) {
        auto s = std::make_shared<Sprite>();
        s->texture = SpriteLibrary::SolidTexture(w, h, {1, 1, 1, 1});
        s->pixelsPerUnit = ppu;
        s->pivotX = pivotX;
        s->pivotY = pivotY;
        return s;
    }

    // Without a parent the object stands at the top of the scene. Objects are drawn in the order
    // of these calls when layer and sorting order tie.
    SpriteRenderer* Add(const std::string& name, std::shared_ptr<Sprite> sprite, std::string layer = "Default", int order = 0,
                        GameObject* parent = nullptr) {
        auto* o = rt.CreateObject(name, parent);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingLayerName = std::move(layer);
        r->sortingOrder = order;
        return r;
    }

    // Empties the recording first, so that it holds a single frame. Only the quads are returned;
    // the Clear that precedes them stays in device.calls for a test that wants it.
    std::vector<RecordingGraphicsDevice::Call> Draw() {
        device.calls.clear();
        WorldRenderer::Draw(device, *camera);
        return device.Quads();
    }
};

void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

} // namespace

TEST_F(WorldRendererTest, DrawsBackToFrontByLayerThenOrderThenCreation) {
    auto sprite = MakeSprite(10, 10, 10);
    // Made in a mixed-up order; the expected drawing order is in the names.
    auto* e = Add("5", sprite, "Effects", -100);
    auto* c2 = Add("3", sprite, "Characters", 2);
    auto* b = Add("0", sprite, "Background", 50);
    auto* c1a = Add("1", sprite, "Characters", 1);
    auto* c1b = Add("2", sprite, "Characters", 1);  // same order: made later, drawn later
    auto* f = Add("4", sprite, "Foreground", 0);
    const SpriteRenderer* expected[] = {b, c1a, c1b, c2, f, e};
    // Gives each renderer the x of its expected slot, so the recorded centres must read 100, 110,
    // 120 and so on. The sorting orders pull the other way on purpose: Background at 50 still
    // comes first and Effects at -100 still comes last, because the layer counts before the order.
    for (int i = 0; i < 6; ++i) expected[i]->gameObject->transform.localPosition = {static_cast<float>(i), 0, 0};

    std::vector<RecordingGraphicsDevice::Call> quads = Draw();
    ASSERT_EQ(device.calls.front().kind, RecordingGraphicsDevice::Kind::Clear);
    EXPECT_EQ(device.calls.front().color, (Color{0, 0, 1, 1}));
    ASSERT_EQ(quads.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(quads[static_cast<size_t>(i)].center.x, 100 + 10.0f * i) << "slot " << i;
}

TEST_F(WorldRendererTest, InactiveDisabledAndSpritelessRenderersAreNotDrawn) {
    auto sprite = MakeSprite(10, 10, 10);
    Add("shown", sprite);
    Add("inactive", sprite)->gameObject->SetActive(false);
    Add("disabled", sprite)->SetEnabled(false);
    Add("no sprite", nullptr);
    auto* parent = rt.CreateObject("hidden parent");
    Add("under hidden parent", sprite, "Default", 0, parent);
    // Hidden only after the child was added, and the child itself stays switched on: it has to be
    // left out because of its parent.
    parent->SetActive(false);
    auto* gone = Add("destroyed", sprite);
    rt.Destroy(gone->gameObject);
    // No tick has run since Destroy, so the destroyed renderer must already be skipped although
    // its memory has not gone yet.
    EXPECT_EQ(Draw().size(), 1u);
    rt.Tick(1.0 / 60);  // the destroyed one's memory goes; the registry must not keep it
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(WorldRendererTest, UnknownLayerLogsOnceAndDrawsAsDefault) {
    auto sprite = MakeSprite(10, 10, 10);
    LogCapture log;
    Add("characters", sprite, "Characters")->gameObject->transform.localPosition = {2, 0, 0};
    Add("typo", sprite, "Charcters-typo-for-test", 100)->gameObject->transform.localPosition = {1, 0, 0};
    Add("default", sprite, "Default", 200)->gameObject->transform.localPosition = {3, 0, 0};
    auto quads = Draw();
    // A second frame with the same unknown name, to show that the error is not logged again.
    Draw();
    ASSERT_EQ(quads.size(), 3u);
    // Default is drawn before Characters. The misspelt layer, at order 100, therefore goes ahead
    // of the Default sprite at 200, and the Characters sprite comes last despite its order of 0.
    EXPECT_FLOAT_EQ(quads[0].center.x, 110) << "unknown layer sorts within Default by its order";
    EXPECT_FLOAT_EQ(quads[1].center.x, 130);
    EXPECT_FLOAT_EQ(quads[2].center.x, 120);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Charcters-typo-for-test"), std::string::npos);
}

TEST_F(WorldRendererTest, PlacesSpritesByPivotRotationScaleAndFlip) {
    struct Case {
        const char* what;
        float pivotX, pivotY;
        Vec3 position;
        float rotation;
        Vec3 scale;
        bool flipX;
        Vec2 center, size;
        float drawnRotation;
        bool drawnFlip;
    };
    // Sprite 40 x 20 pixels at 20 pixels per unit: 2 x 1 units, 20 x 10 screen pixels.
    const Case cases[] = {
        {"centred", 0.5f, 0.5f, {1, 2, 0}, 0, {1, 1, 1}, false, {110, 70}, {20, 10}, 0, false},
        {"pivot lower-left", 0, 0, {0, 0, 0}, 0, {1, 1, 1}, false, {110, 55}, {20, 10}, 0, false},
        {"pivot lower-left, turned 90", 0, 0, {0, 0, 0}, 90, {1, 1, 1}, false, {95, 60}, {20, 10}, 90, false},
        {"scaled", 0.5f, 0, {0, 0, 0}, 0, {2, 3, 1}, false, {100, 65}, {40, 30}, 0, false},
        {"flipX mirrors about the pivot", 0, 0, {0, 0, 0}, 0, {1, 1, 1}, true, {90, 55}, {20, 10}, 0, true},
        {"negative x scale flips", 0, 0.5f, {0, 0, 0}, 0, {-1, 1, 1}, false, {90, 50}, {20, 10}, 0, true},
        {"negative y scale is a half turn and a flip", 0.5f, 0, {0, 0, 0}, 0, {1, -1, 1}, false, {100, 45}, {20, 10}, 180, true},
    };
    // The centre is the position plus the pivot's offset to the middle, after scale, flip and
    // turn. With a lower left pivot that offset is (1, 0.5) units, giving (110, 55). Turned 90
    // degrees anticlockwise it becomes (-0.5, 1), giving (95, 60); flipped it is (-1, 0.5), giving
    // (90, 55). A negative y scale mirrors up and down, which a device that can only flip sideways
    // gets from a flip and a half turn.
    for (const auto& c : cases) {
        auto* r = Add(c.what, MakeSprite(40, 20, 20, c.pivotX, c.pivotY));
        r->flipX = c.flipX;
        auto& t = r->gameObject->transform;
        t.localPosition = c.position;
        t.localRotationZ = c.rotation;
        t.localScale = c.scale;
        auto quads = Draw();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        ExpectVec(quads[0].center, c.center, c.what);
        ExpectVec(quads[0].size, c.size, c.what);
        EXPECT_NEAR(quads[0].rotationDegrees, c.drawnRotation, 1e-4f) << c.what;
        EXPECT_EQ(quads[0].flipX, c.drawnFlip) << c.what;
        // The next case expects exactly one quad, so this renderer has to go first; the tick then
        // frees it, and r must not be used after that.
        rt.Destroy(r->gameObject);
        rt.Tick(1.0 / 60);
    }
}

TEST_F(WorldRendererTest, ChildSpritesUseWorldTransformAndCameraPosition) {
    auto* parent = rt.CreateObject("parent");
    parent->transform.localPosition = {2, 1, 0};
    parent->transform.localScale = {2, 2, 1};
    Add("child", MakeSprite(10, 10, 10), "Default", 0, parent)->gameObject->transform.localPosition = {1, 0, 0};
    camera->gameObject->transform.localPosition = {1, 1, -10};
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    // The child's offset of 1 is doubled by the parent's scale and added to the parent's 2, giving
    // world x 4. Less the camera's 1 that is 3 units, or 30 pixels, right of the centre; both
    // heights are 1, so y stays at 50.
    ExpectVec(quads[0].center, {100 + 30, 50}, "world x 4 seen from camera x 1");
    ExpectVec(quads[0].size, {20, 20}, "lossy scale 2");
    // The size is half the height of the view: 100 pixels over 5 units make 20 pixels per unit, so
    // the 2 unit sprite becomes 40 pixels wide.
    camera->orthographicSize = 2.5f;  // twice the zoom
    ExpectVec(Draw()[0].size, {40, 40}, "zoomed");
}

TEST_F(WorldRendererTest, FlashShaderOnOneRendererDrawsOnlyItAsASilhouette) {
    auto sprite = MakeSprite(10, 10, 10);  // both share the sprite and start from the shared material
    auto* hit = Add("hit", sprite);
    auto* other = Add("other", sprite);
    hit->color = {0.2f, 0.4f, 0.6f, 0.5f};
    other->color = {0.3f, 0.3f, 0.3f, 1};
    // Changes this renderer's material alone. If the two renderers shared one, the other sprite
    // would flash as well, which the checks below rule out.
    hit->material.shader = Shader::Flash();
    hit->material.flashColor = {1, 0, 0, 1};

    EXPECT_EQ(other->material.shader, Shader::Default());
    EXPECT_EQ(Material::SpriteDefault().shader, Shader::Default()) << "the shared default is never changed";
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_TRUE(quads[0].silhouette);
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 0.5f})) << "flash colour with the sprite's alpha (the death fade)";
    EXPECT_FALSE(quads[1].silhouette);
    EXPECT_EQ(quads[1].color, other->color);

    hit->material.shader = Shader::Default();
    // The flash colour is still set here; the shader alone decides whether a silhouette is drawn.
    EXPECT_FALSE(Draw()[0].silhouette);
    EXPECT_EQ(Shader::Find("Flash"), Shader::Flash());
    EXPECT_EQ(Shader::Find("nope"), nullptr);
}

TEST_F(WorldRendererTest, ParticlesDrawUnderTheirLayerAsFadingSquares) {
    Random::InitState(7);
    auto* back = Add("back", MakeSprite(10, 10, 10), "Background");
    auto* front = Add("front", MakeSprite(10, 10, 10), "Foreground");
    // Created inactive, so that the layer and the settings are in place before the particle system
    // is switched on.
    auto* o = rt.CreateObject("burst", nullptr, false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->sortingLayerName = "Characters";
    const ParticleSettings burst{.startColor = {1, 0, 0, 1}, .startLifetime = 1, .startSize = 0.5f, .burstCount = 3};
    // Only the address is stored, so the settings have to outlive the particle system's use of
    // them.
    ps->settings = &burst;
    o->SetActive(true);
    auto quads = Draw();
    // One Background sprite, three particles on Characters and one Foreground sprite, in that
    // order. The particles have no texture, and at 10 pixels per unit their size of 0.5 makes
    // squares of 5 pixels.
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0].texture, back->sprite->texture.get());
    EXPECT_EQ(quads[4].texture, front->sprite->texture.get());
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(quads[i].texture, nullptr);
        ExpectVec(quads[i].size, {5, 5}, "half a unit");
        EXPECT_FLOAT_EQ(quads[i].color.a, 1);
    }
    // Half of a lifetime of 1, so the alpha has fallen from 1 to 0.5.
    ps->Simulate(0.5f);
    EXPECT_NEAR(Draw()[1].color.a, 0.5f, 1e-4f) << "half its life gone";
}

// 200 x 100 pixels at 10 per unit: a 2 x 2 unit sprite counts as reaching the screen while its
// centre lies within 10 + 2 units of the origin sideways and 5 + 2 up or down (half its width
// plus half its height: enough at any rotation).
TEST_F(WorldRendererTest, WhatLiesWhollyOffScreenOrAtNoFinitePlaceIsNotDrawn) {
    struct Case {
        Vec3 position;
        bool drawn;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The limits are 12 units sideways and 7 up or down, so 10.5 and -6 are drawn while 13 and 7.5
    // are not. NaN needs its own case: every ordered comparison with it is false, so a check that
    // only asks whether the distance is too large would let it through.
    const Case cases[] = {
        {{0, 0, 0}, true},
        {{10.5f, 0, 0}, true},   // its corner still on screen
        {{0, -6, 0}, true},
        {{13, 0, 0}, false},
        {{0, 7.5f, 0}, false},
        {{-1e30f, 0, 0}, false},  // an offset far out of range once overflowed inside SDL
        {{inf, 0, 0}, false},
        {{0, std::nanf(""), 0}, false},
    };
    // One renderer is moved from place to place, so the count is 1 or 0 for that position alone.
    auto* r = Add("s", MakeSprite(20, 20, 10));
    for (const Case& c : cases) {
        r->transform().localPosition = c.position;
        EXPECT_EQ(Draw().size(), c.drawn ? 1u : 0u) << c.position.x << ", " << c.position.y;
    }
}

// A renderer whose picture changes in play (a shield's dome as it cracks) has those pictures
// made with the scene's, at the size it draws them, hidden or not, and still shows its own.
TEST_F(WorldRendererTest, PreparingMakesThePicturesARendererIsGivenToShowLater) {
    // Notes the texture and size of each quad drawn while the device is preparing, and passes
    // every call on so that the usual recording goes on as well.
    struct PreparingDevice : RecordingGraphicsDevice {
        using RecordingGraphicsDevice::RecordingGraphicsDevice;
        std::vector<std::pair<const Texture*, Vec2>> prepared;
        void DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint, bool silhouette,
                      bool flipX) override {
            if (Preparing()) prepared.push_back({texture, size});
            RecordingGraphicsDevice::DrawQuad(texture, center, size, rotationDegrees, tint, silhouette, flipX);
        }
    } preparing{{200, 100}};
    auto whole = MakeSprite(20, 10, 10), cracked = MakeSprite(20, 10, 10);
    // Has no sprite of its own and is switched off below, so whatever gets prepared can only come
    // from alsoShows.
    SpriteRenderer* dome = Add("dome", nullptr);
    // These are bare pointers; the two shared pointers above keep the sprites alive until the test
    // ends.
    dome->alsoShows = {cracked.get(), whole.get()};
    dome->gameObject->SetActive(false);

    WorldRenderer::Prepare(preparing, *camera);
    ASSERT_EQ(preparing.prepared.size(), 2u);
    EXPECT_EQ(preparing.prepared[0].first, cracked->texture.get());
    // Prepared in the order in which alsoShows lists them. At 10 pixels per unit the 20 x 10
    // picture is 2 x 1 units, which this camera shows as 20 x 10 pixels.
    EXPECT_EQ(preparing.prepared[1].first, whole->texture.get());
    EXPECT_EQ(preparing.prepared[1].second, (Vec2{20, 10})) << "at the size it is drawn";
    EXPECT_EQ(dome->sprite, nullptr) << "it still shows its own";
    // An ordinary frame, on the fixture's own device: preparing must not have switched the dome on
    // or given it a sprite.
    EXPECT_TRUE(Draw().empty());
}
