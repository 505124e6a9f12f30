#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/SdlGraphicsDevice.h"
#include "platform/render/SoftwareBlits.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"

using namespace engine;

namespace {

// A picture with a rim of every alpha and an opaque inside, like a panel.
std::shared_ptr<Texture> Panel(int w, int h, Color inside) {
    auto t = SpriteLibrary::SolidTexture(w, h, inside, "panel");
    SDL_Surface* s = t->Surface();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            if (edge < 12) static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] = static_cast<Uint8>(edge * 21);
        }
    return t;
}

// A panel as the game's are: a translucent outer edge, rounded corners, an opaque frame of
// another colour, then the one-colour inside.
std::shared_ptr<Texture> FramedPanel(int w, int h, Color inside) {
    auto t = SpriteLibrary::SolidTexture(w, h, inside, "framed panel");
    SDL_Surface* s = t->Surface();
    const int radius = 30;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            const int cx = std::clamp(x, radius, w - 1 - radius), cy = std::clamp(y, radius, h - 1 - radius);
            const double out = std::hypot(x - cx, y - cy) - radius;  // past the rounded outline when above 0
            if (edge < 24) p[0] = 90, p[1] = 50, p[2] = 20;
            if (out > 0) p[3] = 0;
            else if (edge < 3 || out > -3) p[3] = static_cast<Uint8>(60 + 50 * std::min(edge, 2));
        }
    return t;
}

// What a frame draws: the world and the HUD, the screen's overlay, a panel and its label.
// Each device has pictures of its own: a device that draws another's picture takes it over.
struct Scene {
    Color worldColor{0.2f, 0.6f, 0.3f, 1};
    std::shared_ptr<Texture> world = SpriteLibrary::SolidTexture(64, 48, worldColor, "world");
    std::shared_ptr<Texture> panel = Panel(300, 200, {0.9f, 0.8f, 0.6f, 1});
    // The same scene with pictures of its own.
    Scene Copy() const {
        Scene s = *this;
        s.world = SpriteLibrary::SolidTexture(64, 48, worldColor, "world");
        s.panel = Panel(300, 200, {0.9f, 0.8f, 0.6f, 1});
        return s;
    }
    // A large picture in the world, flashing or not; none unless given (Copy leaves it to the
    // caller).
    std::shared_ptr<Texture> castle;
    bool flash = false;
    Vec2 hud{100, 400}, hudSize{120, 60}, card{400, 240};
    Color hudColor{0.8f, 0.2f, 0.2f, 0.8f};
    Color panelTint{1, 1, 1, 1};
    bool overlay = true;
    void Draw(GraphicsDevice& d) const {
        d.Clear({0.1f, 0.1f, 0.2f, 1});
        d.DrawQuad(world.get(), {320, 240}, {640, 480}, 0, {1, 1, 1, 1});  // scaled: the world's picture
        d.DrawQuad(nullptr, hud, hudSize, 0, hudColor);
        if (castle) d.DrawQuad(castle.get(), {470, 300}, {300, 260}, 0, flash ? Color{1, 0.5f, 0, 1} : Color{1, 1, 1, 1}, flash);
        if (overlay) d.DrawQuad(nullptr, {320, 240}, {640, 480}, 0, {0, 0, 0, 0.6f});
        d.DrawQuad(panel.get(), card, {300, 200}, 0, panelTint);
    }
};

std::vector<Uint8> Pixels(SdlGraphicsDevice& d) {
    SDL_Surface* s = d.ReadPixels();
    std::vector<Uint8> out(static_cast<const Uint8*>(s->pixels), static_cast<const Uint8*>(s->pixels) + s->h * s->pitch);
    SDL_FreeSurface(s);
    return out;
}

int WorstDifference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// What SDL alone draws: `picture` over the background colour the tests clear to, blended with
// `tint` (colour and alpha), at `dst` and turned by `rotation`, as RGBA32 bytes.
std::vector<Uint8> SdlAlone(const Texture& picture, int w, int h, Color tint, SDL_FRect dst, float rotation = 0) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(r, ChannelByte(0.1f), ChannelByte(0.3f), ChannelByte(0.5f), 255);
    SDL_RenderClear(r);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture.Surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, argb);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, ChannelByte(tint.r), ChannelByte(tint.g), ChannelByte(tint.b));
    SDL_SetTextureAlphaMod(t, ChannelByte(tint.a));
    if (rotation == 0)
        SDL_RenderCopyF(r, t, nullptr, &dst);
    else
        SDL_RenderCopyExF(r, t, nullptr, &dst, -rotation, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(r);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<Uint8> out(static_cast<const Uint8*>(rgba->pixels), static_cast<const Uint8*>(rgba->pixels) + rgba->h * rgba->pitch);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(argb);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

} // namespace

// While time stands still behind a panel, a frame copies the picture of the world, the HUD and
// the overlay instead of drawing them again; where a little changes behind the overlay, only
// there is drawn again. Whatever changes, and wherever, each frame looks as the same calls drawn
// on a device that never saw a frame before.
TEST(FramePicture, FramesBehindAnOverlayLookAsIfDrawnWhole) {
    auto device = SdlGraphicsDevice::CreateHeadless(640, 480);
    ASSERT_TRUE(device);
    Scene scene;
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
        bool pictured;  // copied from the picture
        bool redrawn = false;  // and drawn again where its calls differ
        bool newScene = false;  // a new scene's pictures are made first: the picture goes meanwhile
    };
    const Step steps[] = {
        {"the panel opens", [](Scene&) {}, false},
        {"nothing moves", [](Scene&) {}, true},
        {"nothing moves still", [](Scene&) {}, true},
        {"the panel moves (a pop-in)", [](Scene& s) { s.card.x += 7; }, true},
        {"the panel is tinted (a button's state)", [](Scene& s) { s.panelTint = {0.96f, 0.96f, 0.96f, 1}; }, true},
        {"the HUD under the overlay moves", [](Scene& s) { s.hud.x += 3; }, true, true},
        {"and stands still again", [](Scene&) {}, true},
        {"the HUD changes colour as the panel moves", [](Scene& s) {
             s.hudColor = {0.2f, 0.2f, 0.9f, 0.8f};
             s.card.y -= 5;
         }, true, true},
        {"the HUD grows over half the screen", [](Scene& s) { s.hudSize = {900, 700}; }, false},
        {"and goes back", [](Scene& s) { s.hudSize = {120, 60}; }, false},
        {"and stands", [](Scene&) {}, true},
        {"the world's picture is made again", [](Scene& s) {
             s.worldColor = {0.7f, 0.2f, 0.3f, 1};
             s.world = SpriteLibrary::SolidTexture(64, 48, s.worldColor, "world");
         }, false},
        {"the panel closes: no overlay", [](Scene& s) { s.overlay = false; }, false},
        {"play goes on", [](Scene& s) { s.hud.y += 1; }, false},
        {"the panel opens again", [](Scene& s) { s.overlay = true; }, false},
        {"and stands", [](Scene&) {}, true},
        {"a new scene comes with the panel up", [](Scene&) {}, false, false, true},
        {"and stands once more", [](Scene&) {}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(scene);
        if (step.newScene) {
            const size_t held = device->HeldBytes();
            device->PreparingAnew(true);
            EXPECT_EQ(held - device->HeldBytes(), size_t{640} * 480 * 4);
        }
        const uint64_t before = device->PicturedFrames(), redrawnBefore = device->RedrawnFrames();
        scene.Draw(*device);
        const auto shown = Pixels(*device);
        device->Present();
        EXPECT_EQ(device->PicturedFrames() - before, step.pictured ? 1u : 0u);
        EXPECT_EQ(device->RedrawnFrames() - redrawnBefore, step.redrawn ? 1u : 0u);
        auto fresh = SdlGraphicsDevice::CreateHeadless(640, 480);
        scene.Copy().Draw(*fresh);
        EXPECT_LE(WorstDifference(shown, Pixels(*fresh)), 2);
    }
}

// A coin flying to the HUD while a panel opens: it moves under the overlay from each frame
// offset around the panel's first frame, for two frames, and every frame looks as the same
// calls drawn whole, whether it was drawn whole, copied, or drawn again where the coin was.
TEST(FramePicture, ACoinMovingAtEveryFrameAroundAPanelOpeningLooksAsDrawnWhole) {
    const int opens = 3;
    for (int offset = -2; offset <= 3; ++offset) {
        SCOPED_TRACE("the coin moves from frame " + std::to_string(opens + offset));
        auto device = SdlGraphicsDevice::CreateHeadless(640, 480);
        ASSERT_TRUE(device);
        Scene scene;
        scene.hudSize = {40, 40};
        for (int frame = 0; frame < opens + 6; ++frame) {
            scene.overlay = frame >= opens;
            if (frame == opens + offset || frame == opens + offset + 1) scene.hud = scene.hud + Vec2{9, -4};
            scene.Draw(*device);
            const auto shown = Pixels(*device);
            device->Present();
            auto fresh = SdlGraphicsDevice::CreateHeadless(640, 480);
            scene.Copy().Draw(*fresh);
            EXPECT_LE(WorstDifference(shown, Pixels(*fresh)), 2) << "frame " << frame;
        }
        EXPECT_GT(device->PicturedFrames(), 0u) << "the standing panel's frames are copied";
        if (offset >= 1) {
            EXPECT_GT(device->RedrawnFrames(), 0u) << "and drawn again where the coin was";
        }
    }
}

// A large picture hit as a panel opens: its flash starts at each frame offset around the
// panel's first frame and lasts two frames, and every frame looks as the same calls drawn whole
// by a device that never saw a frame before. A castle's (no one-colour inside) is laid over from
// its alpha on the pixels read back; a picture kept as its rim flashes from the whole picture
// made again, its pixels let go.
TEST(FramePicture, AFlashAtEveryFrameAroundAPanelOpeningLooksAsDrawnWhole) {
    auto castle = [] {
        auto t = Panel(300, 260, {0.6f, 0.6f, 0.65f, 1});
        SDL_Surface* s = t->Surface();
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 300; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4] = static_cast<Uint8>(100 + (x * 7 + y * 3) % 60);
        return t;
    };
    auto rimmed = [] { return Panel(300, 260, {0.6f, 0.6f, 0.65f, 1}); };
    const int opens = 3;
    for (const bool masked : {true, false}) {
        for (int offset = -2; offset <= 3; ++offset) {
            SCOPED_TRACE(std::string(masked ? "the castle" : "a rim") + ", the flash starts at frame " + std::to_string(opens + offset));
            auto device = SdlGraphicsDevice::CreateHeadless(640, 480);
            ASSERT_TRUE(device);
            device->SetKeepPixels(false);
            Scene scene;
            scene.castle = masked ? castle() : rimmed();
            for (int frame = 0; frame < opens + 6; ++frame) {
                scene.overlay = frame >= opens;
                scene.flash = frame == opens + offset || frame == opens + offset + 1;
                scene.Draw(*device);
                const auto shown = Pixels(*device);
                device->Present();
                auto fresh = SdlGraphicsDevice::CreateHeadless(640, 480);
                Scene copy = scene.Copy();
                copy.castle = masked ? castle() : rimmed();
                copy.Draw(*fresh);
                EXPECT_LE(WorstDifference(shown, Pixels(*fresh)), 2) << "frame " << frame;
            }
            if (masked) {
                EXPECT_EQ(scene.castle->deviceSilhouette, nullptr) << "no silhouette kept";
            }
            EXPECT_GT(device->PicturedFrames(), 0u) << "the standing panel's frames are copied";
        }
    }
}

// A frame that ends before the picture's last call, and a frame read before it is presented,
// still show every call.
TEST(FramePicture, AFrameThatEndsEarlyOrIsReadShowsAllItsCalls) {
    auto device = SdlGraphicsDevice::CreateHeadless(640, 480);
    ASSERT_TRUE(device);
    Scene scene;
    for (int i = 0; i < 3; ++i) {
        scene.Draw(*device);
        device->Present();
    }
    // Only the world and the HUD: held back while they match the picture's first calls.
    device->Clear({0.1f, 0.1f, 0.2f, 1});
    device->DrawQuad(scene.world.get(), {320, 240}, {640, 480}, 0, {1, 1, 1, 1});
    device->DrawQuad(nullptr, scene.hud, {120, 60}, 0, {0.8f, 0.2f, 0.2f, 0.8f});
    const auto shown = Pixels(*device);
    auto fresh = SdlGraphicsDevice::CreateHeadless(640, 480);
    const Scene copy = scene.Copy();
    fresh->Clear({0.1f, 0.1f, 0.2f, 1});
    fresh->DrawQuad(copy.world.get(), {320, 240}, {640, 480}, 0, {1, 1, 1, 1});
    fresh->DrawQuad(nullptr, scene.hud, {120, 60}, 0, {0.8f, 0.2f, 0.2f, 0.8f});
    EXPECT_LE(WorstDifference(shown, Pixels(*fresh)), 2);
}

// The device's ways round SDL's slow paths draw what SDL draws: a picture's one-colour inside
// kept as a fill and its rim blended, a tinted picture, a picture popping in. A large panel's
// straight edges are kept a tile long and copied again along them, so its rim is held in a
// fraction of its pixels.
TEST(FramePicture, APanelsInsideAndATintedPictureLookAsSdlBlendsThem) {
    // Straight edges long enough to be kept short both ways.
    const int large = 3 * SoftwareBlits::kRimTile;
    struct Case {
        const char* what;
        Color tint;
        Vec2 size;
        double seams;  // the share of the quad's pixels that may differ
        Vec2 picture{300, 200};
        float rotation = 0;
        bool framed = false;  // an opaque frame: its opaque part is copied, its edge blended
    };
    const Case cases[] = {
        {"at its size", {1, 1, 1, 1}, {300, 200}, 0},
        {"tinted", {0.78f, 0.78f, 0.78f, 1}, {300, 200}, 0},
        // Kept as its rim, a picture's sides are stretched on their own: a pixel there may come
        // from its neighbour in the picture.
        {"scaled (popping in)", {1, 1, 1, 1}, {171, 114}, 0.01},
        {"framed, at its size", {1, 1, 1, 1}, {300, 200}, 0, {300, 200}, 0, true},
        {"framed, tinted", {0.78f, 0.78f, 0.78f, 1}, {300, 200}, 0, {300, 200}, 0, true},
        {"framed, translucent", {1, 1, 1, 0.5f}, {300, 200}, 0, {300, 200}, 0, true},
        {"framed, scaled (popping in)", {1, 1, 1, 1}, {171, 114}, 0.01, {300, 200}, 0, true},
        {"framed, scaled past its size", {0.78f, 0.78f, 0.78f, 1}, {331, 221}, 0.01, {300, 200}, 0, true},
        {"large, at its size", {1, 1, 1, 1}, {large, large}, 0, {large, large}},
        {"large, tinted", {0.78f, 0.78f, 0.78f, 1}, {large, large}, 0, {large, large}},
        // Its straight edges too: a column or a row at each join of their pieces.
        {"large, scaled", {1, 1, 1, 1}, {large * 0.6f, large * 0.55f}, 0.02, {large, large}},
        {"large, turned", {1, 1, 1, 1}, {large, large}, 0, {large, large}, 180},
        // Kept a tile long along its straight edges, its frame's opaque part copied.
        {"framed and large, at its size", {1, 1, 1, 1}, {large, large}, 0, {large, large}, 0, true},
        {"framed and large, scaled", {1, 1, 1, 1}, {large * 0.6f, large * 0.55f}, 0.02, {large, large}, 0, true},
        {"framed and large, past its size", {0.78f, 0.78f, 0.78f, 1}, {large * 1.05f, large * 1.04f}, 0.02, {large, large}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int sw = std::max(640, large + 40), sh = std::max(480, large + 40);
        auto device = SdlGraphicsDevice::CreateHeadless(sw, sh);
        ASSERT_TRUE(device);
        auto panel = c.framed ? FramedPanel(static_cast<int>(c.picture.x), static_cast<int>(c.picture.y), {0.9f, 0.5f, 0.2f, 1})
                              : Panel(static_cast<int>(c.picture.x), static_cast<int>(c.picture.y), {0.9f, 0.5f, 0.2f, 1});
        device->Clear({0.1f, 0.3f, 0.5f, 1});
        device->DrawQuad(panel.get(), {sw / 2.0f, sh / 2.0f}, c.size, c.rotation, c.tint);
        const auto shown = Pixels(*device);
        if (c.picture.x == large) {
            std::vector<std::pair<size_t, std::string>> held;
            device->HeldBytes(&held);
            // Kept whole, the rim (12 pixels wide) would be two bands and two sides.
            const size_t whole = size_t{4} * (large * 24 + 24 * (large - 24));
            for (const auto& [bytes, what] : held)
                if (what.rfind("panel", 0) == 0) {
                    EXPECT_LT(bytes, whole / 2) << what;
                }
        }

        // SDL alone: the same picture, blended with the tint, on the same whole pixels.
        // At its size on whole pixels, as the device puts it; scaled where SDL puts it.
        SDL_FRect dst{sw / 2.0f - c.size.x / 2, sh / 2.0f - c.size.y / 2, c.size.x, c.size.y};
        if (c.seams == 0) dst.x = std::round(dst.x), dst.y = std::round(dst.y);
        const std::vector<Uint8> expected = SdlAlone(*panel, sw, sh, c.tint, dst, c.rotation);
        long apart = 0;
        for (size_t i = 0; i < shown.size(); i += 4)
            for (int k = 0; k < 3; ++k)
                if (std::abs(shown[i + k] - expected[i + k]) > 3) {
                    ++apart;
                    break;
                }
        EXPECT_LE(static_cast<double>(apart), c.seams * c.size.x * c.size.y) << c.what;
    }
}

// SDL blends a picture drawn at an alpha on its slow path: one drawn at a steady alpha (the
// frost over the castle's bar) is drawn from a copy with the alpha multiplied in, from its
// second frame, and looks the same; a fading one, a new alpha each frame, makes no copies.
TEST(FramePicture, APictureAtASteadyAlphaIsDrawnFromACopyThatLooksTheSame) {
    auto device = SdlGraphicsDevice::CreateHeadless(320, 200);
    ASSERT_TRUE(device);
    // Not one colour anywhere, so it is kept whole and blended whole.
    auto frost = SpriteLibrary::SolidTexture(200, 100, {1, 1, 1, 1}, "frost");
    SDL_Surface* s = frost->Surface();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x), p[1] = static_cast<Uint8>(2 * y), p[2] = static_cast<Uint8>(x + y);
            p[3] = static_cast<Uint8>(128 + (x * 7 + y * 3) % 128);
        }
    auto drawAt = [&](float alpha) {
        device->Clear({0.1f, 0.3f, 0.5f, 1});
        device->DrawQuad(frost.get(), {160, 100}, {200, 100}, 0, {1, 1, 1, alpha});
        return Pixels(*device);
    };
    // SDL alone, blending with the alpha.
    auto sdlAt = [&](float alpha) { return SdlAlone(*frost, 320, 200, {1, 1, 1, alpha}, {60, 50, 200, 100}); };
    const size_t copyBytes = 200 * 100 * 4;
    drawAt(1);  // its device copy and the screen's picture are made
    device->Present();
    const size_t before = device->HeldBytes();
    for (float alpha = 0.9f; alpha > 0.2f; alpha -= 0.1f) {
        EXPECT_LE(WorstDifference(drawAt(alpha), sdlAt(alpha)), 3) << "fading at " << alpha;
        device->Present();
    }
    const size_t faded = device->HeldBytes();
    EXPECT_LT(faded, before + copyBytes) << "a fading picture makes no copy";
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_LE(WorstDifference(drawAt(0.6f), sdlAt(0.6f)), 3) << "steady, frame " << frame;
        device->Present();
    }
    EXPECT_GE(device->HeldBytes(), faded + copyBytes) << "drawn from its copy";
}
