#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/render/SdlTextRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

using namespace engine;

namespace {

const std::string kGoldenDir = std::string(GATEHOLD_CONTENT_DIR) + "/../tests/golden";

struct Rgba {
    int r, g, b, a;
};

Rgba At(SDL_Surface* s, int x, int yFromBottom) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - yFromBottom) * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void ExpectColor(Rgba actual, Rgba expected, const std::string& what, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A texture with a diamond of colour on transparency, to see the silhouette keep the shape.
std::shared_ptr<Texture> Diamond(int side, Color color) {
    auto t = SpriteLibrary::SolidTexture(side, side, color, "diamond");
    SDL_Surface* s = t->Surface();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (std::abs(2 * x + 1 - side) + std::abs(2 * y + 1 - side) > side)
                static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] = 0;
    return t;
}

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture, float ppu, float pivotX = 0.5f, float pivotY = 0.5f) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->pixelsPerUnit = ppu;
    s->pivotX = pivotX;
    s->pivotY = pivotY;
    return s;
}

} // namespace

TEST(SdlGraphicsDeviceTest, HeadlessDeviceNeedsNoVideoAndFlipsYFromTheBottom) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    auto device = SdlGraphicsDevice::CreateHeadless(40, 20);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->ScreenSize(), (Vec2{40, 20}));
    device->Clear({0, 0, 0, 1});
    device->DrawQuad(nullptr, {5, 5}, {10, 10}, 0, {1, 0, 0, 1});    // lower-left corner
    device->DrawQuad(nullptr, {35, 15}, {10, 10}, 45, {0, 1, 0, 1});  // upper-right, turned
    SurfacePtr shot(device->ReadPixels());
    ASSERT_TRUE(shot);
    ExpectColor(At(shot.get(), 2, 2), {255, 0, 0, 255}, "red at the bottom");
    ExpectColor(At(shot.get(), 2, 17), {0, 0, 0, 255}, "black at the top");
    ExpectColor(At(shot.get(), 35, 15), {0, 255, 0, 255}, "green centre");
    ExpectColor(At(shot.get(), 30, 10), {0, 0, 0, 255}, "a corner cut off by the turn");

    // A plain rectangle blends with what is under it (a screen overlay dims the game).
    device->DrawQuad(nullptr, {20, 10}, {40, 20}, 0, {1, 1, 1, 0.5f});
    SurfacePtr dimmed(device->ReadPixels());
    ExpectColor(At(dimmed.get(), 2, 2), {255, 128, 128, 255}, "half white over red");
    ExpectColor(At(dimmed.get(), 2, 17), {128, 128, 128, 255}, "half white over black");
}

TEST(SdlGraphicsDeviceTest, RotationIsCounterClockwiseAndFlipMirrors) {
    auto device = SdlGraphicsDevice::CreateHeadless(40, 40);
    // Left half red, right half blue.
    auto texture = SpriteLibrary::SolidTexture(2, 1, {1, 0, 0, 1});
    static_cast<Uint8*>(texture->Surface()->pixels)[4] = 0;
    static_cast<Uint8*>(texture->Surface()->pixels)[6] = 255;
    struct Case {
        float rotation;
        bool flip;
        Vec2 redAt, blueAt;
    };
    const Case cases[] = {{0, false, {10, 20}, {30, 20}}, {0, true, {30, 20}, {10, 20}}, {90, false, {20, 10}, {20, 30}}};
    for (const auto& c : cases) {
        device->Clear({0, 0, 0, 1});
        device->DrawQuad(texture.get(), {20, 20}, {40, 20}, c.rotation, {1, 1, 1, 1}, false, c.flip);
        SurfacePtr shot(device->ReadPixels());
        std::string what = "rotation " + std::to_string(c.rotation) + (c.flip ? " flipped" : "");
        ExpectColor(At(shot.get(), static_cast<int>(c.redAt.x), static_cast<int>(c.redAt.y)), {255, 0, 0, 255}, what + " red");
        ExpectColor(At(shot.get(), static_cast<int>(c.blueAt.x), static_cast<int>(c.blueAt.y)), {0, 0, 255, 255}, what + " blue");
    }
}

TEST(SdlGraphicsDeviceTest, DeviceCopiesAreCachedAndReleasedWhicheverGoesFirst) {
    auto texture = Diamond(8, {0, 0, 1, 1});
    {
        auto device = SdlGraphicsDevice::CreateHeadless(16, 16);
        device->DrawQuad(texture.get(), {8, 8}, {8, 8}, 0, {1, 1, 1, 1});
        void* first = texture->deviceTexture;
        ASSERT_NE(first, nullptr);
        device->DrawQuad(texture.get(), {8, 8}, {8, 8}, 0, {1, 1, 1, 1});
        EXPECT_EQ(texture->deviceTexture, first) << "made once";
        EXPECT_EQ(texture->deviceSilhouette, nullptr) << "no silhouette until one is drawn";
        device->DrawQuad(texture.get(), {8, 8}, {8, 8}, 0, {1, 0, 0, 1}, true);
        void* silhouette = texture->deviceSilhouette;
        ASSERT_NE(silhouette, nullptr);
        device->DrawQuad(texture.get(), {8, 8}, {8, 8}, 0, {0, 1, 0, 1}, true);
        EXPECT_EQ(texture->deviceSilhouette, silhouette) << "one silhouette per texture, whatever the colour";
        EXPECT_EQ(device->CachedTextureCount(), 1u);

        // A texture that goes before the device leaves nothing dangling in it.
        auto shortLived = SpriteLibrary::SolidTexture(2, 2, {1, 1, 1, 1});
        device->DrawQuad(shortLived.get(), {8, 8}, {2, 2}, 0, {1, 1, 1, 1});
        EXPECT_EQ(device->CachedTextureCount(), 2u);
        shortLived.reset();
        EXPECT_EQ(device->CachedTextureCount(), 1u);
    }
    EXPECT_EQ(texture->deviceTexture, nullptr) << "the device that went took its copies with it";
    EXPECT_EQ(texture->deviceOwner, nullptr);

    // Drawn by a second device afterwards: a fresh copy.
    auto again = SdlGraphicsDevice::CreateHeadless(16, 16);
    again->DrawQuad(texture.get(), {8, 8}, {8, 8}, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture->deviceOwner, again.get());
}

TEST(SdlGraphicsDeviceTest, ScreenshotWritesAPngAndReportsAFailure) {
    auto device = SdlGraphicsDevice::CreateHeadless(8, 4);
    device->Clear({0, 1, 0, 1});
    std::string path = (std::filesystem::temp_directory_path() / ("gatehold-shot-test-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(device->Screenshot(path));
    SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->w, 8);
    EXPECT_EQ(loaded->h, 4);
    std::filesystem::remove(path);

    LogCapture log;
    EXPECT_FALSE(device->Screenshot("/nonexistent-dir-for-test/shot.png"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/nonexistent-dir-for-test/shot.png"), std::string::npos);
}

// The games service's picture of the screen is read a row at a time into its own size.
TEST(SdlGraphicsDeviceTest, TheFrameIsReadScaledIntoAPictureOfAnotherSize) {
    auto device = SdlGraphicsDevice::CreateHeadless(40, 20);
    device->Clear({0, 0, 0, 1});
    device->DrawQuad(nullptr, {10, 15}, {20, 10}, 0, {1, 0, 0, 1});  // upper left
    device->DrawQuad(nullptr, {30, 5}, {20, 10}, 0, {0, 0, 1, 1});   // lower right
    for (auto [w, h] : {std::pair{4, 2}, std::pair{103, 70}}) {
        std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
        ASSERT_TRUE(device->ReadScaled(w, h, rgba.data())) << w;
        auto at = [&](int x, int yFromTop) { return rgba.data() + (static_cast<size_t>(yFromTop) * w + x) * 4; };
        EXPECT_EQ(at(0, 0)[0], 255) << w << ": red in the picture's top left";
        EXPECT_EQ(at(w - 1, h - 1)[2], 255) << w << ": blue in its bottom right";
        EXPECT_EQ(at(w - 1, 0)[0] + at(w - 1, 0)[2], 0) << w << ": black in its top right";
        EXPECT_EQ(at(w / 2, h / 2)[3], 255) << w;
    }
    EXPECT_FALSE(device->ReadScaled(0, 10, nullptr));
}

TEST(SdlGraphicsDeviceTest, TextDrawsInsideItsBoxAndScalesSmoothlyWithFractionalSizes) {
    auto device = SdlGraphicsDevice::CreateHeadless(200, 60);
    ASSERT_TRUE(device->Text().HasFont()) << "DejaVu Sans through fontconfig";
    Vec2 at20 = device->MeasureText("Castle", 20);
    Vec2 at20half = device->MeasureText("Castle", 20.5f);
    Vec2 at21 = device->MeasureText("Castle", 21);
    EXPECT_GT(at20.x, 0);
    EXPECT_GT(at20half.x, at20.x);
    EXPECT_LT(at20half.x, at21.x + 0.5f);
    EXPECT_NEAR(device->MeasureText("a\nb", 20).y, 2 * device->MeasureText("a", 20).y, 0.01f);

    device->Clear({0, 0, 0, 1});
    Rect box{100, 0, 100, 30};  // lower-right quarter-ish
    device->DrawText("WWWW", 24, {1, 1, 1, 1}, box, TextAlign::MiddleCenter);
    SurfacePtr shot(device->ReadPixels());
    int litInside = 0, litOutside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(shot.get(), x, y).r > 128) (box.Contains({static_cast<float>(x), static_cast<float>(y)}) ? litInside : litOutside)++;
    EXPECT_GT(litInside, 50);
    EXPECT_EQ(litOutside, 0);
}

TEST(SdlGraphicsDeviceTest, RenderedTextIsCachedWithABoundedLeastRecentlyUsedList) {
    auto device = SdlGraphicsDevice::CreateHeadless(64, 64);
    const Rect box{0, 0, 64, 64};
    for (int i = 0; i < 3; ++i) device->DrawText("same", 12, {1, 1, 1, 1}, box, TextAlign::UpperLeft);
    EXPECT_EQ(device->Text().CachedCount(), 1u);
    device->DrawText("same", 12, {1, 0, 0, 1}, box, TextAlign::UpperLeft);
    device->DrawText("same", 13, {1, 1, 1, 1}, box, TextAlign::UpperLeft);
    EXPECT_EQ(device->Text().CachedCount(), 3u) << "colour and size are part of the key";
    for (float alpha = 1; alpha > 0; alpha -= 0.05f) device->DrawText("same", 12, {1, 1, 1, alpha}, box, TextAlign::UpperLeft);
    EXPECT_EQ(device->Text().CachedCount(), 3u) << "a fading label keeps its picture";

    // Texts drawn in one frame all stay, however many; the next frame trims to the bounds.
    const size_t many = SdlTextRenderer::cacheCapacity * 2;
    for (size_t i = 0; i < many; ++i) device->DrawText(std::to_string(i), 12, {1, 1, 1, 1}, box, TextAlign::UpperLeft);
    EXPECT_EQ(device->Text().CachedCount(), many + 3);
    device->Clear({0, 0, 0, 1});
    EXPECT_EQ(device->Text().CachedCount(), SdlTextRenderer::cacheCapacity);
    for (size_t i = 0; i < many; ++i) {
        device->Clear({0, 0, 0, 1});
        device->DrawText("frame " + std::to_string(i), 12, {1, 1, 1, 1}, box, TextAlign::UpperLeft);
    }
    EXPECT_EQ(device->Text().CachedCount(), SdlTextRenderer::cacheCapacity);
}

// A window resized through many sizes asks for the font at each: only the latest few stay open,
// and a size closed and asked for again measures as before.
TEST(SdlGraphicsDeviceTest, OpenFontsAreBoundedAndReopenedWhenAskedAgain) {
    auto device = SdlGraphicsDevice::CreateHeadless(64, 64);
    ASSERT_TRUE(device->Text().HasFont());
    const Vec2 first = device->MeasureText("Castle", 10);
    for (int size = 11; size < 11 + 3 * static_cast<int>(SdlTextRenderer::fontCapacity); ++size) {
        device->MeasureText("Castle", static_cast<float>(size));
        EXPECT_LE(device->Text().OpenFontCount(), SdlTextRenderer::fontCapacity) << size;
    }
    EXPECT_EQ(device->MeasureText("Castle", 10), first);
    EXPECT_GT(device->MeasureText("Castle", 40).x, 3 * first.x);
}

// Drawn at twice the size it is made for (an animation at its peak), a text is rendered at the
// made size and stretched over the place a text of the drawn size takes.
TEST(SdlGraphicsDeviceTest, AnAnimatedTextIsRenderedOnceAndScaled) {
    auto device = SdlGraphicsDevice::CreateHeadless(400, 100);
    ASSERT_TRUE(device->Text().HasFont());
    auto litColumns = [&] {
        SurfacePtr shot(device->ReadPixels());
        int first = -1, last = -1;
        for (int x = 0; x < 400; ++x)
            for (int y = 0; y < 100; ++y)
                if (At(shot.get(), x, y).r > 128) {
                    if (first < 0) first = x;
                    last = x;
                }
        return std::pair{first, last};
    };
    device->Clear({0, 0, 0, 1});
    device->DrawText("Gold", 40, {1, 1, 1, 1}, {0, 0, 400, 100}, TextAlign::MiddleCenter);
    const auto plain = litColumns();
    const auto rendered = device->Text().RenderCount();
    struct Case {
        const char* what;
        float boxes, letters;
    } cases[] = {{"the element scaled", 2, 1}, {"the font size scaled", 1, 2}, {"both", std::sqrt(2.0f), std::sqrt(2.0f)}};
    for (const Case& c : cases) {
        device->Clear({0, 0, 0, 1});
        device->SetAnimatedScale(c.boxes, c.letters);
        device->DrawText("Gold", 40, {1, 1, 1, 1}, {0, 0, 400, 100}, TextAlign::MiddleCenter);
        device->SetAnimatedScale(1);
        const auto scaled = litColumns();
        EXPECT_NEAR(scaled.second - scaled.first, plain.second - plain.first, 4) << c.what;
        EXPECT_NEAR(scaled.first, plain.first, 3) << c.what;
    }
    EXPECT_EQ(device->Text().RenderCount(), rendered + 3) << "one picture at 20 for each";
    for (const Case& c : cases) {
        device->SetAnimatedScale(c.boxes, c.letters);
        device->DrawText("Gold", 40, {1, 1, 1, 1}, {0, 0, 400, 100}, TextAlign::MiddleCenter);
    }
    device->SetAnimatedScale(1);
    EXPECT_EQ(device->Text().RenderCount(), rendered + 3) << "and the same again on the next frame";
}

TEST(SdlGraphicsDeviceTest, TextCacheKeepsToItsBytesAcrossFrames) {
    auto device = SdlGraphicsDevice::CreateHeadless(64, 64);
    // Large lines: a few fill the byte bound long before the count bound.
    const std::string line(40, 'W');
    size_t one = 0;
    for (int i = 0; i < 40; ++i) {
        device->Clear({0, 0, 0, 1});
        device->DrawText(line + std::to_string(i % 10), 96, {1, 1, 1, 1}, {0, 0, 0, 0}, TextAlign::UpperLeft);
        if (i == 0) one = device->Text().CachedBytes();
        // Over the bound by at most the line this frame drew.
        EXPECT_LE(device->Text().CachedBytes(), SdlTextRenderer::cacheBytes + one) << "frame " << i;
    }
    EXPECT_GT(one * 10, SdlTextRenderer::cacheBytes) << "the lines are large enough to test the bound";
    EXPECT_LT(device->Text().CachedCount(), 10u);
}

// SDL_ttf makes a wrapped line as wide as its wrap: a short title in a wide box was mostly
// clear pixels, kept and blended every frame. Only the letters are kept, and they land where the
// whole line put them, for each alignment, rendered or made ahead.
TEST(SdlGraphicsDeviceTest, ALineInAWideBoxKeepsOnlyItsLettersWhereTheWholeLineDrewThem) {
    const std::string font = SdlTextRenderer::FindSystemFont("DejaVu Sans");
    ASSERT_FALSE(font.empty());
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* ttf = TTF_OpenFont(font.c_str(), 40);
    ASSERT_NE(ttf, nullptr);
    const Rect box{30, 20, 500, 120};
    struct Case {
        TextAlign align;
        int hAlign, vAlign;  // left, centre, right; upper, middle, lower
    } cases[] = {{TextAlign::UpperLeft, 0, 0}, {TextAlign::MiddleCenter, 1, 1}, {TextAlign::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        // The whole line, as SDL_ttf makes it, and where its letters land when it fills the place.
        TTF_SetFontWrappedAlign(ttf, c.hAlign == 0 ? TTF_WRAPPED_ALIGN_LEFT : c.hAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
        SurfacePtr made(TTF_RenderUTF8_Blended_Wrapped(ttf, "Gold", {255, 255, 255, 255}, static_cast<Uint32>(box.width)));
        ASSERT_TRUE(made);
        SurfacePtr argb(SDL_ConvertSurfaceFormat(made.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                if ((static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24) > 128)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        const float left = box.x + (c.hAlign == 0 ? 0.0f : c.hAlign == 1 ? (box.width - argb->w) * 0.5f : box.width - argb->w);
        const float bottom = c.vAlign == 0 ? box.y + box.height - argb->h : c.vAlign == 1 ? box.y + (box.height - argb->h) * 0.5f : box.y;
        const float top = 240 - (bottom + argb->h);  // from the top of the screen
        // Centred and right-aligned lines are made as wide as the box: the letters are a fifth.
        const size_t lettersIn = c.hAlign == 0 ? 1 : 4;

        for (bool ahead : {false, true}) {
            const std::string what = std::string(ahead ? "made ahead, " : "rendered, ") + std::to_string(c.hAlign) + std::to_string(c.vAlign);
            auto device = SdlGraphicsDevice::CreateHeadless(560, 240, font);
            if (ahead) {
                device->BeginPreparing(false);
                device->SetPreparing(true);
                device->DrawText("Gold", 40, {1, 1, 1, 1}, box, c.align);
                device->SetPreparing(false);
                EXPECT_LT(device->Text().PreparedBytes() * lettersIn, static_cast<size_t>(argb->w * argb->h)) << what;
            }
            device->Clear({0, 0, 0, 1});
            device->DrawText("Gold", 40, {1, 1, 1, 1}, box, c.align);
            EXPECT_LT(device->Text().CachedBytes() * lettersIn, static_cast<size_t>(argb->w * argb->h * 4)) << what;
            SurfacePtr shot(device->ReadPixels());
            int sx0 = 560, sx1 = -1, sy0 = 240, sy1 = -1;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 560; ++x)
                    if (At(shot.get(), x, 239 - y).r > 128)
                        sx0 = std::min(sx0, x), sx1 = std::max(sx1, x), sy0 = std::min(sy0, y), sy1 = std::max(sy1, y);
            EXPECT_NEAR(sx0, left + x0, 1) << what;
            EXPECT_NEAR(sx1, left + x1, 1) << what;
            EXPECT_NEAR(sy0, top + y0, 1) << what;
            EXPECT_NEAR(sy1, top + y1, 1) << what;
        }
    }
    TTF_CloseFont(ttf);
    TTF_Quit();
}

// A scene makes its panels' texts behind its loading: a prepared line survives the cache's
// trims for as long as the scene, so its first showing, at the pop-in's first frame, renders
// nothing, and nor does a restart's walk. A walk shared out over frames (a new screen size)
// renders a few a walk and says it left some.
TEST(SdlGraphicsDeviceTest, PreparedTextsStayForTheSceneAndTheirFirstShowingRendersNone) {
    auto device = SdlGraphicsDevice::CreateHeadless(200, 100);
    ASSERT_TRUE(device->Text().HasFont());
    const Rect box{0, 0, 200, 60};
    const int panelTexts = 5;
    const Color ink{1, 0.5f, 0.2f, 1};
    device->BeginPreparing(false);
    device->SetPreparing(true);
    for (int i = 0; i < panelTexts; ++i) device->DrawText("Caption " + std::to_string(i), 30, ink, box, TextAlign::MiddleCenter);
    device->SetPreparing(false);
    EXPECT_FALSE(device->PrepareLeft());
    EXPECT_EQ(device->Text().PreparedCount(), static_cast<size_t>(panelTexts));

    // Kept as its letters' coverage, a quarter of its picture, and coloured in when drawn: the
    // same picture as one rendered when drawn.
    EXPECT_GT(device->Text().PreparedBytes(), 0u);
    auto plain = SdlGraphicsDevice::CreateHeadless(200, 100);
    const auto beforeShown = device->Text().RenderCount();
    for (auto* d : {device.get(), plain.get()}) {
        d->Clear({0.2f, 0.1f, 0.3f, 1});
        d->DrawText("Caption 3", 30, ink, box, TextAlign::MiddleCenter);
    }
    EXPECT_EQ(device->Text().RenderCount(), beforeShown) << "coloured in, not rendered";
    {
        SurfacePtr a(device->ReadPixels()), b(plain->ReadPixels());
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const Rgba p = At(a.get(), x, y), q = At(b.get(), x, y);
                ASSERT_LE(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 0) << x << "," << y;
            }
    }

    // Play draws many other lines, frame after frame, far past the cache's bounds.
    for (size_t i = 0; i < 3 * SdlTextRenderer::cacheCapacity; ++i) {
        device->Clear({0, 0, 0, 1});
        device->DrawText(std::to_string(i), 12, {1, 1, 1, 1}, box, TextAlign::UpperLeft);
    }
    EXPECT_EQ(device->Text().PreparedCount(), static_cast<size_t>(panelTexts)) << "kept through the trims";

    // The panel pops in: its texts are drawn a fifth of their size, made for the full one.
    const auto rendered = device->Text().RenderCount();
    device->Clear({0, 0, 0, 1});
    device->SetAnimatedScale(0.2f);
    for (int i = 0; i < panelTexts; ++i)
        device->DrawText("Caption " + std::to_string(i), 6, ink, {80, 44, 40, 12}, TextAlign::MiddleCenter);
    device->SetAnimatedScale(1);
    EXPECT_EQ(device->Text().RenderCount(), rendered) << "the first showing renders no line";
    for (size_t i = 0; i < 3 * SdlTextRenderer::cacheCapacity; ++i) {
        device->Clear({0, 0, 0, 1});
        device->DrawText(std::to_string(i), 12, {1, 1, 1, 1}, box, TextAlign::UpperLeft);
    }
    EXPECT_EQ(device->Text().PreparedCount(), static_cast<size_t>(panelTexts)) << "shown, and kept for the scene";

    // The scene starts again: its walk finds every line it made.
    const auto beforeRestart = device->Text().RenderCount();
    device->PreparingAnew(true);
    device->BeginPreparing(false);
    device->SetPreparing(true);
    for (int i = 0; i < panelTexts; ++i) device->DrawText("Caption " + std::to_string(i), 30, ink, box, TextAlign::MiddleCenter);
    device->SetPreparing(false);
    EXPECT_EQ(device->Text().RenderCount(), beforeRestart) << "a restart renders no line again";

    // Shared out: a walk renders its share and leaves the rest to the next walks.
    device->PreparingAnew(false);
    int walks = 0;
    do {
        device->Clear({0, 0, 0, 1});  // a frame between walks
        device->BeginPreparing(true);
        device->SetPreparing(true);
        for (int i = 0; i < panelTexts; ++i) device->DrawText("Label " + std::to_string(i), 30, {1, 1, 1, 1}, box, TextAlign::MiddleCenter);
        device->SetPreparing(false);
        ++walks;
    } while (device->PrepareLeft() && walks < 10);
    EXPECT_EQ(walks, (panelTexts + SdlGraphicsDevice::kTextsPerSharedWalk - 1) / SdlGraphicsDevice::kTextsPerSharedWalk);
    EXPECT_EQ(device->Text().PreparedCount(), static_cast<size_t>(panelTexts)) << "the captions were not walked again";
    device->PreparingAnew(true);
    device->Clear({0, 0, 0, 1});
    EXPECT_EQ(device->Text().PreparedCount(), 0u) << "a new scene's walks let the last one's go";
    EXPECT_EQ(device->Text().PreparedBytes(), 0u);
}

// A panel's first frame draws the world and the screen's overlay whole: the lines popping in
// with it are made from the next frame, one a frame, while it is animated.
TEST(SdlGraphicsDeviceTest, LinesPoppingInWithAPanelStartTheFrameAfterItsOverlay) {
    auto device = SdlGraphicsDevice::CreateHeadless(320, 200);
    ASSERT_TRUE(device->Text().HasFont());
    auto frame = [&](int lines) {
        device->Clear({0.2f, 0.4f, 0.3f, 1});
        device->DrawQuad(nullptr, {160, 100}, {320, 200}, 0, {0, 0, 0, 0.6f});  // the overlay
        device->SetAnimatedScale(0.3f);
        for (int i = 0; i < lines; ++i) device->DrawText("Line " + std::to_string(i), 9, {1, 1, 1, 1}, {100, 80, 120, 30}, TextAlign::MiddleCenter);
        device->SetAnimatedScale(1);
        device->Present();
    };
    // Two more made ahead, as a scene's walk makes them: those are coloured in, not rendered.
    device->BeginPreparing(false);
    device->SetPreparing(true);
    device->SetAnimatedScale(0.3f);
    for (int i = 3; i < 5; ++i) device->DrawText("Line " + std::to_string(i), 9, {1, 1, 1, 1}, {100, 80, 120, 30}, TextAlign::MiddleCenter);
    device->SetAnimatedScale(1);
    device->SetPreparing(false);
    device->Clear({0, 0, 0, 1});
    device->Present();  // frames are shown one after another
    const auto before = device->Text().RenderCount();
    const size_t shown = device->Text().CachedCount();
    frame(5);
    EXPECT_EQ(device->Text().RenderCount(), before) << "none with the overlay";
    EXPECT_EQ(device->Text().CachedCount(), shown) << "nor coloured in";
    frame(5);
    EXPECT_EQ(device->Text().RenderCount(), before + 1) << "then one rendered a frame";
    EXPECT_EQ(device->Text().CachedCount(), shown + 3) << "and those made ahead coloured in";
    frame(5);
    frame(5);
    EXPECT_EQ(device->Text().RenderCount(), before + 3);
}

// Behind a panel's overlay, a line left for a later frame (two new lines animated in one
// frame) must not be kept missing in the picture the next frames copy.
TEST(SdlGraphicsDeviceTest, APictureIsNotKeptWithALineLeftForLater) {
    auto device = SdlGraphicsDevice::CreateHeadless(320, 200);
    ASSERT_TRUE(device->Text().HasFont());
    auto frame = [&] {
        device->Clear({0.2f, 0.4f, 0.3f, 1});
        device->SetAnimatedScale(0.5f);  // a HUD line pulsing on unscaled time
        device->DrawText("Gold 71", 10, {1, 1, 1, 1}, {10, 150, 100, 30}, TextAlign::MiddleCenter);
        device->DrawText("Score 1390", 10, {1, 1, 1, 1}, {10, 110, 100, 30}, TextAlign::MiddleCenter);
        device->SetAnimatedScale(1);
        device->DrawQuad(nullptr, {160, 100}, {320, 200}, 0, {0, 0, 0, 0.6f});  // the overlay
        device->Present();
    };
    device->Clear({0, 0, 0, 1});
    device->Present();
    const auto rendered = device->Text().RenderCount();
    frame();
    EXPECT_EQ(device->Text().RenderCount(), rendered + 1) << "one line a frame";
    frame();
    EXPECT_EQ(device->PicturedFrames(), 0u) << "the frame with a line left out was not kept";
    EXPECT_EQ(device->Text().RenderCount(), rendered + 2) << "so the next frame draws it";
    frame();
    EXPECT_EQ(device->PicturedFrames(), 1u) << "then the whole frame is kept";
}

TEST(SdlGraphicsDeviceTest, TextAlphaFadesTheSamePicture) {
    auto device = SdlGraphicsDevice::CreateHeadless(200, 60);
    auto brightest = [&](float alpha) {
        device->Clear({0, 0, 0, 1});
        device->DrawText("WWWW", 24, {1, 1, 1, alpha}, {0, 0, 200, 60}, TextAlign::MiddleCenter);
        SurfacePtr shot(device->ReadPixels());
        int most = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) most = std::max<int>(most, At(shot.get(), x, y).r);
        return most;
    };
    EXPECT_EQ(brightest(1), 255);
    EXPECT_NEAR(brightest(0.5f), 128, 2);
    EXPECT_EQ(brightest(1), 255) << "the full-alpha draw after a faded one is not faded";
}

TEST(SdlGraphicsDeviceTest, MissingFontLogsOnceAndTextDrawsNothing) {
    LogCapture log;
    auto device = SdlGraphicsDevice::CreateHeadless(32, 32, "/nonexistent-dir-for-test/font.ttf");
    ASSERT_TRUE(device);
    device->Clear({0, 0, 0, 1});
    device->DrawText("hello", 16, {1, 1, 1, 1}, {0, 0, 32, 32}, TextAlign::UpperLeft);
    device->DrawText("again", 16, {1, 1, 1, 1}, {0, 0, 32, 32}, TextAlign::UpperLeft);
    EXPECT_EQ(device->MeasureText("hello", 16), (Vec2{0, 0}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/nonexistent-dir-for-test/font.ttf"), std::string::npos);
    SurfacePtr shot(device->ReadPixels());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(At(shot.get(), x, y).r, 0);
}

// The fixture scene drawn through the real device and compared with the committed picture.
// Run with GATEHOLD_UPDATE_GOLDEN=1 to write the picture anew (then look at it before committing).
TEST(SdlGraphicsDeviceTest, FixtureSceneMatchesTheGoldenImage) {
    auto device = SdlGraphicsDevice::CreateHeadless(160, 90);
    ASSERT_TRUE(device);
    Runtime rt;
    auto* camObject = rt.CreateObject("camera");
    camObject->transform.localPosition = {0, 0, -10};
    auto* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = 5;  // 9 pixels per unit
    camera->backgroundColor = {0.1f, 0.1f, 0.2f, 1};

    auto add = [&](const char* name, std::shared_ptr<Sprite> sprite, const char* layer, int order, Vec3 position,
                   float rotation = 0) {
        auto* o = rt.CreateObject(name);
        o->transform.localPosition = position;
        o->transform.localRotationZ = rotation;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    };
    // Made front to back so that only the sorting puts them right.
    auto* flashed = add("flashed", SpriteOf(Diamond(18, {0, 0.6f, 0, 1}), 6), "Foreground", 0, {4, 1.5f, 0});
    flashed->material.shader = Shader::Flash();
    add("green bar", SpriteOf(SpriteLibrary::SolidTexture(40, 10, {0.2f, 0.8f, 0.2f, 1}), 10, 0, 0), "Characters", 2,
        {-3, -1, 0}, 30);
    auto* red = add("red", SpriteOf(SpriteLibrary::SolidTexture(20, 20, {0.9f, 0.1f, 0.1f, 1}), 10), "Characters", 1,
                    {-2, 0, 0});
    red->color = {1, 1, 1, 0.75f};
    add("ground", SpriteOf(SpriteLibrary::SolidTexture(20, 4, {0.5f, 0.35f, 0.2f, 1}), 2, 0.5f, 1), "Background", 10,
        {0, -2.5f, 0});
    auto* unflashed = add("twin", SpriteOf(Diamond(18, {0, 0.6f, 0, 1}), 6), "Default", 0, {4, -2.5f, 0});
    unflashed->flipX = true;

    WorldRenderer::Draw(*device, *camera);
    SurfacePtr frame(device->ReadPixels());
    ASSERT_TRUE(frame);

    // A few facts that hold whatever the golden says.
    ExpectColor(At(frame.get(), 2, 88), {26, 26, 51, 255}, "background colour in the top-left");
    ExpectColor(At(frame.get(), 80 + 36, 45 + 13), {255, 255, 255, 255}, "the flashed diamond is white");
    ExpectColor(At(frame.get(), 80 + 36, 45 - 22), {0, 153, 0, 255}, "its twin keeps its colours");
    ExpectColor(At(frame.get(), 80 + 36 - 8, 45 + 13 + 8), {26, 26, 51, 255}, "outside the diamond stays clear");

    std::string golden = kGoldenDir + "/world-fixture.png";
    const char* update = std::getenv("GATEHOLD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(kGoldenDir);
        ASSERT_TRUE(device->Screenshot(golden));
    }
    SurfacePtr loaded(IMG_Load(golden.c_str()));
    ASSERT_TRUE(loaded) << "no golden image at " << golden;
    SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(expected->w, frame->w);
    ASSERT_EQ(expected->h, frame->h);
    int differing = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            Rgba a = At(frame.get(), x, y), e = At(expected.get(), x, y);
            if (std::abs(a.r - e.r) > 8 || std::abs(a.g - e.g) > 8 || std::abs(a.b - e.b) > 8 || std::abs(a.a - e.a) > 8)
                ++differing;
        }
    EXPECT_EQ(differing, 0) << "pixels that differ from " << golden;
}

// An opaque picture drawn at full alpha is copied; a faded one, or a picture with transparency,
// still blends with what lies below.
// A picture drawn scaled to a height whose scale, multiplied back, rounds a hair past its last
// row: nothing shows below it (the title once had a row of its castle drawn under it).
TEST(SdlGraphicsDeviceTest, AScaledPictureShowsNothingPastItsEdge) {
    auto picture = SpriteLibrary::SolidTexture(100, 80, {0, 1, 0, 1}, "red top");
    SDL_Surface* s = picture->Surface();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = 255, p[1] = 0;
        }
    auto device = SdlGraphicsDevice::CreateHeadless(200, 200);
    ASSERT_TRUE(device);
    const float top = 50.2f;
    for (const float h : {64.54f, 65.10f, 66.31f, 69.75f, 70.06f}) {
        device->Clear({0, 0, 1, 1});
        device->DrawQuad(picture.get(), {100, 200 - top - h / 2}, {97.3f, h}, 0, {1, 1, 1, 0.5f});
        SurfacePtr frame(device->ReadPixels());
        ASSERT_TRUE(frame);
        int red = 0, below = 0;
        for (int y = static_cast<int>(top + h * 0.25f); y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const Rgba c = At(frame.get(), x, 199 - y);
                red += c.r > 16;
                below += y >= static_cast<int>(std::ceil(top + h)) && (c.r != 0 || c.g != 0 || c.b != 255);
            }
        EXPECT_EQ(red, 0) << "drawn " << h << " high: its top rows below them";
        EXPECT_EQ(below, 0) << "drawn " << h << " high: pixels below it";
    }
}

// An opaque picture scaled over the screen's edge (the ground of a wide screen), which SDL
// would scale whole into a picture of its own each frame, is drawn where SDL draws it, opaque.
TEST(SdlGraphicsDeviceTest, AnOpaquePictureScaledOverTheScreensEdgeLooksAsSdlDrawsIt) {
    const int tw = 160, th = 90, sw = 200, sh = 150;
    auto picture = SpriteLibrary::SolidTexture(tw, th, {0, 0, 0, 1}, "ground");
    SDL_Surface* s = picture->Surface();
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 3), p[1] = static_cast<Uint8>(y * 5), p[2] = 128;
        }
    ASSERT_TRUE(picture->IsOpaque());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    auto device = SdlGraphicsDevice::CreateHeadless(sw, sh);
    ASSERT_TRUE(device);
    const Vec2 size{tw * 1.25f, th * 1.25f};
    for (const Vec2 corner : {Vec2{60, 70}, Vec2{-37.5f, 61}, Vec2{55, -20.3f}}) {  // its top left, from the screen's
        SCOPED_TRACE(testing::Message() << "at " << corner.x << ", " << corner.y);
        device->Clear({0, 0, 1, 1});
        device->DrawQuad(picture.get(), {corner.x + size.x / 2, sh - corner.y - size.y / 2}, size, 0, {1, 1, 1, 1});
        SurfacePtr frame(device->ReadPixels());
        ASSERT_TRUE(frame);

        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
        SDL_RenderClear(r);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, argb);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        const SDL_FRect dst{corner.x, corner.y, size.x, size.y};
        SDL_RenderCopyF(r, t, nullptr, &dst);
        SDL_RenderFlush(r);
        SurfacePtr expected(SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_RGBA32, 0));
        // Handed over from its first whole source pixel on screen, a pixel may come from its
        // neighbour in the picture (a step of the gradient); the blue below never shows.
        int apart = 0;
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const Rgba a = At(frame.get(), x, y), b = At(expected.get(), x, y);
                apart += std::abs(a.r - b.r) > 6 || std::abs(a.g - b.g) > 10 || std::abs(a.b - b.b) > 2;
            }
        EXPECT_LE(apart, sw + sh);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(argb);
}

TEST(SdlGraphicsDeviceTest, OnlyOpaquePicturesAtFullAlphaSkipBlending) {
    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        float tintAlpha;
        Rgba expected;
    } cases[] = {
        {"opaque, full alpha", SpriteLibrary::SolidTexture(8, 8, {1, 0, 0, 1}), 1, {255, 0, 0, 255}},
        {"opaque, faded", SpriteLibrary::SolidTexture(8, 8, {1, 0, 0, 1}), 0.5f, {128, 0, 128, 255}},
        {"half transparent", SpriteLibrary::SolidTexture(8, 8, {1, 0, 0, 0.5f}), 1, {128, 0, 128, 255}},
    };
    EXPECT_TRUE(cases[0].texture->IsOpaque());
    EXPECT_FALSE(cases[2].texture->IsOpaque());
    auto device = SdlGraphicsDevice::CreateHeadless(32, 32);
    ASSERT_TRUE(device);
    for (const Case& c : cases) {
        device->Clear({0, 0, 1, 1});
        device->DrawQuad(c.texture.get(), {16, 16}, {16, 16}, 0, {1, 1, 1, c.tintAlpha});
        SurfacePtr frame(device->ReadPixels());
        ASSERT_TRUE(frame);
        ExpectColor(At(frame.get(), 16, 16), c.expected, c.what);
    }
}

// A device that lets the pixels go after the upload draws the same flash silhouette as one that
// keeps them: white where the picture is, see-through around it.
TEST(SdlGraphicsDeviceTest, ASilhouetteIsTheSameWhenThePixelsWereLetGo) {
    SurfacePtr shots[2];
    for (int keep = 0; keep < 2; ++keep) {
        auto texture = Diamond(16, {0, 0, 1, 1});
        auto device = SdlGraphicsDevice::CreateHeadless(32, 32);
        ASSERT_TRUE(device);
        device->SetKeepPixels(keep == 1);
        device->Clear({0, 0, 0, 1});
        device->DrawQuad(texture.get(), {16, 16}, {16, 16}, 0, {1, 1, 1, 1});
        EXPECT_EQ(texture->Surface() != nullptr, keep == 1) << "pixels kept: " << keep;
        EXPECT_EQ(texture->Width(), 16) << "the size outlives the pixels";
        device->Clear({0, 0, 0, 1});
        device->DrawQuad(texture.get(), {16, 16}, {16, 16}, 0, {1, 0.5f, 0, 1}, true);
        shots[keep].reset(device->ReadPixels());
        ASSERT_TRUE(shots[keep]);
        ExpectColor(At(shots[keep].get(), 16, 16), {255, 128, 0, 255}, "flash colour inside");
        ExpectColor(At(shots[keep].get(), 9, 9), {0, 0, 0, 255}, "background in the corner");
    }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Rgba a = At(shots[0].get(), x, y), b = At(shots[1].get(), x, y);
            ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 3) << x << "," << y;
        }
}

// A large picture's flash at rest fills its opaque inside with the flash colour and blends only
// its rim; one larger still lays the rim over from its alpha alone, kept from its pixels or
// read back from its device copy. Each looks as the whole silhouette blended (drawn mirrored,
// the way that blends it all), and the largest keeps no silhouette.
TEST(SdlGraphicsDeviceTest, ALargeSilhouetteLooksAsTheWholeOneBlended) {
    struct Case {
        int side;
        bool keepPixels;
    } cases[] = {{96, true}, {320, true}, {320, false}};
    for (const Case& c : cases) {
        const int screen = c.side + 32;
        auto texture = Diamond(c.side, {0, 0, 1, 1});
        SurfacePtr shots[2];
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            auto device = SdlGraphicsDevice::CreateHeadless(screen, screen);
            ASSERT_TRUE(device);
            device->SetKeepPixels(c.keepPixels);
            device->Clear({0.1f, 0.3f, 0.2f, 1});
            device->DrawQuad(texture.get(), {screen / 2.0f, screen / 2.0f}, {float(c.side), float(c.side)}, 0, {1, 1, 1, 1});
            device->DrawQuad(texture.get(), {screen / 2.0f, screen / 2.0f}, {float(c.side), float(c.side)}, 0, {1, 0.5f, 0, 1}, true,
                             mirrored == 1);
            if (mirrored == 0) {
                EXPECT_EQ(texture->deviceSilhouette != nullptr, c.side * c.side < SdlGraphicsDevice::kMaskedFlash) << c.side;
            }
            shots[mirrored].reset(device->ReadPixels());
            ASSERT_TRUE(shots[mirrored]);
            if (!c.keepPixels) texture = Diamond(c.side, {0, 0, 1, 1});  // its pixels went with the upload
        }
        ExpectColor(At(shots[0].get(), screen / 2, screen / 2), {255, 128, 0, 255}, "flash colour inside");
        ExpectColor(At(shots[0].get(), 17, 17), {26, 77, 51, 255}, "the clear colour in the corner");
        int worst = 0;
        for (int y = 0; y < screen; ++y)
            for (int x = 0; x < screen; ++x) {
                const Rgba a = At(shots[0].get(), x, y), b = At(shots[1].get(), screen - 1 - x, y);  // the diamond is symmetric
                worst = std::max(worst, std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
            }
        EXPECT_LE(worst, 3) << c.side << (c.keepPixels ? " from its pixels" : " from its device copy");
    }
}

namespace {
// A backdrop: a flat sky and ground with detail between and at the ragged right and bottom
// edges (1000 and 700 are not whole tiles). `twin`: one pixel a hair translucent, so the same
// picture is kept and drawn whole.
std::shared_ptr<Texture> Backdrop(bool twin) {
    auto t = SpriteLibrary::SolidTexture(1000, 700, {0.8f, 0.93f, 1, 1}, "backdrop");
    SDL_Surface* s = t->Surface();
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (y >= 450) p[0] = 60, p[1] = 170, p[2] = 70;  // the ground
            const bool hills = y >= 300 && y < 450, edge = x >= 992 || y >= 690;
            if (hills || edge) p[0] = static_cast<Uint8>(x * 7 + y), p[1] = static_cast<Uint8>(x ^ y), p[2] = static_cast<Uint8>(y * 3);
        }
    if (twin) static_cast<Uint8*>(s->pixels)[350 * s->pitch + 500 * 4 + 3] = 254;
    return t;
}
} // namespace

// A large opaque picture keeps only its tiles that are not all one colour, a third of it
// here, and fills the others: drawn at its size it is the picture copied, pixel for pixel,
// wherever it lies; drawn any other way it looks as the whole picture drawn that way.
TEST(SdlGraphicsDeviceTest, ABackdropKeptAsItsDetailedTilesLooksAsTheWholePicture) {
    struct Case {
        const char* what;
        Vec2 center, size;
        Color tint;
    } cases[] = {
        {"at its size", {600, 400}, {1000, 700}, {1, 1, 1, 1}},
        {"at its size over the screen's corner", {450, 310}, {1000, 700}, {1, 1, 1, 1}},
        {"scaled", {600, 400}, {1150, 805}, {1, 1, 1, 1}},
        {"tinted", {600, 400}, {1000, 700}, {1, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SurfacePtr shots[2];
        size_t held[2] = {0, 0};
        for (int twin = 0; twin < 2; ++twin) {
            auto picture = Backdrop(twin == 1);
            auto device = SdlGraphicsDevice::CreateHeadless(1200, 800);
            ASSERT_TRUE(device);
            device->SetKeepPixels(false);
            device->Clear({0, 0, 0, 1});
            device->DrawQuad(picture.get(), c.center, c.size, 0, c.tint);
            EXPECT_EQ(picture->Surface() == nullptr, true) << "the device holds the only copy";
            std::vector<std::pair<size_t, std::string>> each;
            device->HeldBytes(&each);
            for (const auto& [bytes, what] : each)
                if (what.rfind("backdrop", 0) == 0) held[twin] = bytes;
            shots[twin].reset(device->ReadPixels());
            ASSERT_TRUE(shots[twin]);
        }
        EXPECT_GT(held[0], 0u) << c.what;
        EXPECT_LT(held[0] * 2, held[1]) << c.what << ": kept as its tiles";
        int worst = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1200; ++x) {
                const Rgba a = At(shots[0].get(), x, y), b = At(shots[1].get(), x, y);
                worst = std::max(worst, std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
            }
        EXPECT_LE(worst, 6) << c.what << " (the twin is blended, its one pixel translucent)";
    }
    // Drawn at its size, it is its pixels: the flat and the detailed tiles, the ragged edges.
    auto picture = Backdrop(false);
    auto device = SdlGraphicsDevice::CreateHeadless(1200, 800);
    device->Clear({0, 0, 0, 1});
    device->DrawQuad(picture.get(), {600, 400}, {1000, 700}, 0, {1, 1, 1, 1});
    SurfacePtr shot(device->ReadPixels());
    SDL_Surface* s = picture->Surface();
    ASSERT_TRUE(s);
    for (int y = 0; y < 700; y += 7)
        for (int x = 0; x < 1000; x += 3) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const Rgba got = At(shot.get(), 100 + x, 799 - (50 + y));
            ASSERT_EQ(got.r * 65536 + got.g * 256 + got.b, p[0] * 65536 + p[1] * 256 + p[2]) << x << "," << y;
        }
}
