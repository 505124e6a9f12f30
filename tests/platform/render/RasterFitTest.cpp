#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/render/SdlGraphicsDevice.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

using namespace engine;

namespace {

const std::string kSquareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="110" height="150" viewBox="0 0 110 150">
<rect width="110" height="150" fill="#ff0000"/></svg>)";

// A scalable texture of the sprite above and a headless device to draw it on.
class RasterFitTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<SdlGraphicsDevice> device = SdlGraphicsDevice::CreateHeadless(1600, 1600);
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gatehold-raster-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        Files::WriteAll((dir / "box.svg").string(), kSquareSvg);
        ASSERT_TRUE(device);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Never null: a picture that cannot be read fails the test, which goes on with a placeholder
    // instead of crashing (and taking every suite of the process with it).
    std::shared_ptr<Texture> Box(int width = 110) {
        auto t = SpriteLibrary::ScalableTexture((dir / "box.svg").string(), width);
        if (t) return t;
        ADD_FAILURE() << "box.svg could not be read as a scalable picture in " << dir;
        return SpriteLibrary::PlaceholderTexture("box.svg");
    }
    // One frame drawing the texture at each width (its own aspect).
    void Frame(const Texture& t, std::initializer_list<float> widths) {
        for (float w : widths) device->DrawQuad(&t, {800, 800}, {w, w * 150 / 110}, 0, {1, 1, 1, 1});
        device->Present();
    }
};

} // namespace

TEST(SpriteSizes, ShippedSvgsKeepTheSizeTheirIndexGivesWithoutBeingRasterised) {
    // The sprite's size is what the loader made at the index's width, so sizes in world units
    // and the UI's preferred sizes stay as they were; its pixels wait for a draw.
    const std::string folder = Files::Combine(Application::contentPath(), "sprites");
    const auto index = nlohmann::json::parse(Files::ReadAll(Files::Combine(folder, "sprites.json")));
    SpriteLibrary library(folder);
    int checked = 0;
    for (const auto& [name, entry] : index.items()) {
        const std::string path = Files::Combine(folder, entry.value("file", name + ".svg"));
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        ASSERT_TRUE(rw) << path;
        SDL_Surface* old = IMG_LoadSizedSVG_RW(rw, entry.value("width", 0), 0);
        SDL_RWclose(rw);
        ASSERT_TRUE(old) << path;
        auto sprite = library.Get(name);
        EXPECT_TRUE(sprite->texture->IsScalable()) << name;
        EXPECT_EQ(sprite->texture->Pixels(), nullptr) << name << ": rasterised before it was drawn";
        EXPECT_EQ(sprite->WidthPixels(), old->w) << name;
        EXPECT_EQ(sprite->HeightPixels(), old->h) << name;
        SDL_FreeSurface(old);
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST_F(RasterFitTest, ARasterHasExactlyTheWidthAskedAndTheSpriteKeepsItsSize) {
    auto t = Box();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 110);
    EXPECT_EQ(t->Height(), 150);
    EXPECT_FALSE(t->IsRasterised());
    for (int w : {1, 7, 33, 73, 109, 110, 111, 157, 333, 1001}) {
        ASSERT_TRUE(t->Rasterize(w, 0)) << w;
        EXPECT_EQ(t->Width(), w) << "width asked";
        EXPECT_NEAR(t->Height(), w * 150.0 / 110.0, 1.0) << w << ": aspect kept";
    }
    SpriteLibrary library(dir.string());
    auto sprite = library.Get("box");
    sprite->texture->Rasterize(333, 0);
    EXPECT_FLOAT_EQ(sprite->WidthUnits(), 1.1f) << "world size from the design, not the raster";
    EXPECT_FLOAT_EQ(sprite->HeightUnits(), 1.5f);
}

TEST_F(RasterFitTest, APictureWithARasterLimitIsScaledUpPastIt) {
    auto t = Box();
    t->maxRasterWidth = 20;  // a gradient needs few pixels, however large it is drawn
    Frame(*t, {400});
    Frame(*t, {400});
    EXPECT_EQ(t->Width(), 20);
    SDL_Surface* shot = device->ReadPixels();
    ASSERT_TRUE(shot);
    auto redAt = [&](int x) { return static_cast<const Uint8*>(shot->pixels)[800 * shot->pitch + x * 4] > 200; };
    EXPECT_TRUE(redAt(800 - 190) && redAt(800 + 190)) << "still drawn at its full size";
    SDL_FreeSurface(shot);
}

TEST_F(RasterFitTest, TheFirstDrawRasterisesAtTheDrawnSizeAndCopiesItUnscaled) {
    auto t = Box();
    Frame(*t, {73.4f});
    EXPECT_EQ(t->Width(), 73);
    // Copied whole: red over the raster's full width, nothing around it.
    SDL_Surface* shot = device->ReadPixels();
    ASSERT_TRUE(shot);
    auto redAt = [&](int x) { return static_cast<const Uint8*>(shot->pixels)[800 * shot->pitch + x * 4] > 200; };
    int first = -1, last = -1;
    for (int x = 0; x < 1600; ++x)
        if (redAt(x)) {
            if (first < 0) first = x;
            last = x;
        }
    EXPECT_EQ(last - first + 1, 73);
    SDL_FreeSurface(shot);
}

TEST_F(RasterFitTest, RastersFollowTheDrawnSizeWithoutChurning) {
    struct Case {
        const char* what;
        std::vector<float> frames;  // the width drawn in each frame, after a first frame at 110
        int finalWidth;
        int rasters;  // after the first
    };
    const Case cases[] = {
        {"steady at its size", std::vector<float>(40, 110.0f), 110, 0},
        {"grown past the margin: at once", {200}, 200, 1},
        {"larger than the screen (a soft sky): the screen's size", {3000}, 1173, 1},
        {"grown within the margin: once it holds", std::vector<float>(SdlGraphicsDevice::kSteadyFrames + 5, 118), 118, 1},
        {"smaller for good (a smaller window)", std::vector<float>(SdlGraphicsDevice::kSettleDownFrames + 5, 60), 60, 1},
        {"smaller for a while: kept", std::vector<float>(SdlGraphicsDevice::kSettleDownFrames - 5, 60), 110, 0},
        {"swinging slowly: settles at its largest", [] {
             std::vector<float> v;
             for (int i = 0; i < 1200; ++i) v.push_back(110.0f + 6.0f * static_cast<float>(std::sin(i * 0.01)));
             return v;
         }(), 116, 2},
        {"pulsing: kept at the larger", [] {
             std::vector<float> v;
             for (int i = 0; i < 60; ++i) v.push_back(i % 2 ? 104.0f : 110.0f);
             return v;
         }(), 110, 0},
    };
    for (const Case& c : cases) {
        auto t = Box();
        Frame(*t, {110});
        int rasters = 0;
        for (float w : c.frames) {
            const SDL_Surface* before = t->Pixels();
            const int widthBefore = t->Width();
            Frame(*t, {w});
            if (t->Width() != widthBefore || (t->Pixels() != before && t->Pixels())) ++rasters;
        }
        EXPECT_EQ(t->Width(), c.finalWidth) << c.what;
        EXPECT_EQ(rasters, c.rasters) << c.what;
    }
}

// A bar stretched flatter than its picture is rasterised for its height; the width that wants
// comes from the picture's own aspect, not the last raster's rounded one (which moved with each
// raster and kept a bar at a steady size rasterising every few frames).
TEST_F(RasterFitTest, AFlattenedPictureAtASteadySizeIsRasterisedOnce) {
    Files::WriteAll((dir / "bar.svg").string(), R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="48" viewBox="0 0 720 48">
<rect width="720" height="48" fill="#00ff00"/></svg>)");
    auto t = SpriteLibrary::ScalableTexture((dir / "bar.svg").string(), 720);
    ASSERT_TRUE(t);
    int rasters = 0, width = t->Width();
    for (int i = 0; i < 3 * SdlGraphicsDevice::kSettleDownFrames; ++i) {
        device->DrawQuad(t.get(), {800, 800}, {464, 37.33f}, 0, {1, 1, 1, 1});
        device->Present();
        if (t->Width() != width) ++rasters;
        width = t->Width();
    }
    EXPECT_EQ(t->Width(), 560) << "37.33 high at 15:1";
    EXPECT_EQ(rasters, 1);
}

TEST_F(RasterFitTest, OnePictureDrawnAtTwoSizesIsRasterisedForTheLarger) {
    auto t = Box();
    Frame(*t, {50, 200});
    EXPECT_EQ(t->Width(), 200) << "grown at the frame's end";
    for (int i = 0; i < SdlGraphicsDevice::kSettleDownFrames + 2; ++i) Frame(*t, {200, 50});
    EXPECT_EQ(t->Width(), 200);
}

TEST_F(RasterFitTest, AResizeIsSpreadOverFramesAndATextureThatGoesIsForgotten) {
    // Each of these grown to 1000 across is over half the per-frame budget: one a frame.
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 4; ++i) textures.push_back(Box(600));
    auto drawAll = [&](float w) {
        for (auto& t : textures) device->DrawQuad(t.get(), {800, 800}, {w, w * 150 / 110}, 0, {1, 1, 1, 1});
        device->Present();
    };
    drawAll(100);
    drawAll(1000);
    int grown = 0;
    for (auto& t : textures) grown += t->Width() == 1000;
    EXPECT_EQ(grown, 1) << "a frame's raster work is bounded";
    for (auto& t : textures) device->DrawQuad(t.get(), {800, 800}, {1000, 1364}, 0, {1, 1, 1, 1});
    textures.erase(textures.begin() + 1);  // gone between its draw and the frame's end
    device->Present();
    for (int i = 0; i < 4; ++i) drawAll(1000);
    for (auto& t : textures) EXPECT_EQ(t->Width(), 1000);
}

TEST_F(RasterFitTest, AnSvgThatCannotBeRasterisedLogsItAndShowsThePlaceholder) {
    auto t = Box();
    std::filesystem::remove(dir / "box.svg");  // gone between the load and the first draw
    LogCapture log;
    device->DrawQuad(t.get(), {800, 800}, {110, 150}, 0, {1, 1, 1, 1});
    EXPECT_TRUE(t->IsPlaceholder());
    EXPECT_EQ(t->Width(), 16);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("box.svg"), std::string::npos) << log.Errors()[0];
}

TEST_F(RasterFitTest, APictureOffScreenIsNotRasterised) {
    auto t = Box();
    device->DrawQuad(t.get(), {800, 1600 + 76}, {110, 150}, 0, {1, 1, 1, 1});  // just above the top edge
    device->DrawQuad(t.get(), {-56, 800}, {110, 150}, 0, {1, 1, 1, 1});        // just left of the left edge
    device->Present();
    EXPECT_FALSE(t->IsRasterised());
    device->DrawQuad(t.get(), {800, 1600 + 74}, {110, 150}, 0, {1, 1, 1, 1});  // a row of it shows
    EXPECT_TRUE(t->IsRasterised());
}

TEST_F(RasterFitTest, APictureAnotherDeviceHoldsIsNotListedHere) {
    // The window's device lets a picture's pixels go; a second device cannot draw it and must
    // not keep it on its list, or it would outlive the picture there.
    device->SetKeepPixels(false);
    auto other = SdlGraphicsDevice::CreateHeadless(200, 200);
    ASSERT_TRUE(other);
    {
        auto t = Box();
        device->DrawQuad(t.get(), {800, 800}, {110, 150}, 0, {1, 1, 1, 1});
        other->DrawQuad(t.get(), {100, 100}, {60, 82}, 0, {1, 1, 1, 1});
    }
    other->Present();
    device->Present();
    SUCCEED() << "no picture that is gone was looked at";
}
