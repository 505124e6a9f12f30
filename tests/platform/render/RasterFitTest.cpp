#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

TEST_F(RasterFitTest, ARasterHasTheSizeAskedStretchedToItWhenAskedAndTheSpriteKeepsItsSize) {
    auto t = Box();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 110);
    EXPECT_EQ(t->Height(), 150);
    EXPECT_FALSE(t->IsRasterised());
    for (int w : {1, 7, 33, 73, 109, 110, 111, 157, 333, 1001}) {
        const auto fresh = Box();  // one raster within a pixel serves a size: each width its own
        const Texture* r = fresh->RasterAt(w, 0);
        ASSERT_TRUE(r) << w;
        EXPECT_EQ(r->Width(), w) << "width asked";
        EXPECT_NEAR(r->Height(), w * 150.0 / 110.0, 1.0) << w << ": aspect kept";
    }
    // Asked flatter or taller than the picture, it is stretched over exactly that size: the box
    // fills every pixel of it.
    for (auto [w, h] : {std::pair{300, 40}, std::pair{40, 300}, std::pair{464, 37}}) {
        const Texture* r = t->RasterAt(w, h);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Width(), w);
        EXPECT_EQ(r->Height(), h);
        const auto* px = static_cast<const Uint8*>(r->Pixels()->pixels);
        const int pitch = r->Pixels()->pitch;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, h - 1}, std::pair{w / 2, h / 2}})
            EXPECT_GT(px[y * pitch + x * 4 + 3], 200) << w << "x" << h << " at " << x << "," << y;
    }
    EXPECT_EQ(t->Width(), 110) << "the size it was made for stays";
    SpriteLibrary library(dir.string());
    auto sprite = library.Get("box");
    sprite->texture->RasterAt(333, 0);
    EXPECT_FLOAT_EQ(sprite->WidthUnits(), 1.1f) << "world size from the design, not the raster";
    EXPECT_FLOAT_EQ(sprite->HeightUnits(), 1.5f);
}

// Made a few rows at a time, a raster is the one made at once.
TEST_F(RasterFitTest, ARasterMadeInStripsIsTheRasterMadeWhole) {
    Files::WriteAll((dir / "round.svg").string(), R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80" viewBox="0 0 100 80">
<circle cx="50" cy="40" r="35" fill="#3070d0" stroke="#102040" stroke-width="6"/><path d="M10 70 L90 10" stroke="#e04020" stroke-width="5"/></svg>)");
    for (auto [w, h] : {std::pair{300, 240}, std::pair{300, 90}}) {
        auto whole = SpriteLibrary::ScalableTexture((dir / "round.svg").string());
        auto strips = SpriteLibrary::ScalableTexture((dir / "round.svg").string());
        const Texture* a = whole->RasterAt(w, h);
        const Texture* b = nullptr;
        int steps = 0;
        while (!b && steps < 1000) b = strips->RasterInSteps(w, h, 17), ++steps;
        ASSERT_TRUE(a && b);
        EXPECT_EQ(steps, (h + 16) / 17);
        ASSERT_EQ(b->Width(), a->Width());
        ASSERT_EQ(b->Height(), a->Height());
        long differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 4; ++x)
                differ += std::abs(static_cast<const Uint8*>(a->Pixels()->pixels)[y * a->Pixels()->pitch + x] -
                                   static_cast<const Uint8*>(b->Pixels()->pixels)[y * b->Pixels()->pitch + x]) > 8;
        EXPECT_LT(differ, w * 4) << w << "x" << h << ": a few edge bytes at most";
    }
}

TEST_F(RasterFitTest, APictureWithARasterLimitIsScaledUpPastIt) {
    auto t = Box();
    t->maxRasterWidth = 20;  // a gradient needs few pixels, however large it is drawn
    Frame(*t, {400});
    Frame(*t, {400});
    ASSERT_EQ(t->RasterCount(), 1u);
    EXPECT_NE(t->FindRaster(20, 27), nullptr);
    SDL_Surface* shot = device->ReadPixels();
    ASSERT_TRUE(shot);
    auto redAt = [&](int x) { return static_cast<const Uint8*>(shot->pixels)[800 * shot->pitch + x * 4] > 200; };
    EXPECT_TRUE(redAt(800 - 190) && redAt(800 + 190)) << "still drawn at its full size";
    SDL_FreeSurface(shot);
}

TEST_F(RasterFitTest, TheFirstDrawRasterisesAtTheDrawnSizeAndCopiesItUnscaled) {
    auto t = Box();
    Frame(*t, {73.4f});
    EXPECT_NE(t->FindRaster(73, 100), nullptr);
    EXPECT_EQ(t->RasterCount(), 1u);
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

// A size a picture holds gets a raster of its own; sizes in passing do not.
TEST_F(RasterFitTest, ASizeThatHoldsGetsItsRasterAndSizesInPassingDoNot) {
    struct Case {
        const char* what;
        std::vector<float> frames;  // the width drawn in each frame, after a first frame at 110
        std::vector<int> widths;    // the rasters' widths afterwards, in the order made
    };
    auto swing = [](int frames, float by, double speed) {
        std::vector<float> v;
        for (int i = 0; i < frames; ++i) v.push_back(110.0f + by * static_cast<float>(std::sin(i * speed)));
        return v;
    };
    const Case cases[] = {
        {"steady at its size", std::vector<float>(40, 110.0f), {110}},
        {"grown past the margin: at once, over a few frames", std::vector<float>(4, 200.0f), {110, 200}},
        {"larger than the screen (a soft sky): the screen's size", std::vector<float>(80, 3000.0f), {110, 1173}},
        {"grown within the margin: once it holds", std::vector<float>(SdlGraphicsDevice::kSteadyFrames + 5, 118), {110, 118}},
        {"grown within the margin for a moment: not made", std::vector<float>(SdlGraphicsDevice::kSteadyFrames - 5, 118), {110}},
        {"smaller for good (a smaller window)", std::vector<float>(SdlGraphicsDevice::kSettleDownFrames + 5, 60), {110, 60}},
        {"smaller for a while: not made", std::vector<float>(SdlGraphicsDevice::kSettleDownFrames - 5, 60), {110}},
        {"pulsing between two sizes: neither made", [] {
             std::vector<float> v;
             for (int i = 0; i < 200; ++i) v.push_back(i % 2 ? 104.0f : 116.0f);
             return v;
         }(), {110}},
        {"swinging: no size holds", swing(600, 6, 0.3), {110}},
    };
    for (const Case& c : cases) {
        auto t = Box();
        Frame(*t, {110});
        for (float w : c.frames) Frame(*t, {w});
        std::vector<int> widths;
        for (int w = 1; w <= 4096; ++w)
            if (const Texture* r = t->FindRaster(w, static_cast<int>(std::lround(w * 150.0 / 110.0))); r && r->Width() == w)
                widths.push_back(w);
        std::vector<int> expected = c.widths;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(widths, expected) << c.what;
        EXPECT_EQ(t->RasterCount(), c.widths.size()) << c.what;
    }
}

// A bar drawn flatter than its picture is rasterised at the bar's size and copied unscaled; a
// bar whose width moves with a value gets a raster for a width it holds.
TEST_F(RasterFitTest, AStretchedPictureIsRasterisedAtItsDrawnSize) {
    Files::WriteAll((dir / "bar.svg").string(), R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="40" viewBox="0 0 600 40">
<rect width="600" height="40" fill="#00ff00"/></svg>)");
    auto t = SpriteLibrary::ScalableTexture((dir / "bar.svg").string(), 600);
    ASSERT_TRUE(t);
    for (int i = 0; i < 3 * SdlGraphicsDevice::kSettleDownFrames; ++i) {
        device->DrawQuad(t.get(), {800, 800}, {696, 56}, 0, {1, 1, 1, 1});
        device->Present();
    }
    EXPECT_EQ(t->RasterCount(), 1u) << "made once";
    EXPECT_NE(t->FindRaster(696, 56), nullptr);
}

TEST_F(RasterFitTest, OnePictureDrawnAtTwoSizesGetsARasterForEach) {
    auto t = Box();
    for (int i = 0; i < 3; ++i) Frame(*t, {50, 200});
    EXPECT_NE(t->FindRaster(50, 68), nullptr) << "the first draw";
    EXPECT_NE(t->FindRaster(200, 273), nullptr) << "grown at once, over a frame or two";
    for (int i = 0; i < SdlGraphicsDevice::kSettleDownFrames + 2; ++i) Frame(*t, {200, 50});
    EXPECT_EQ(t->RasterCount(), 2u);
}

// The raster work of a frame is bounded: a large picture first drawn gets a quarter-size raster
// at once and its own over the next frames, a strip a frame; a picture popping in past the
// frame's share waits for a later frame of its animation.
TEST_F(RasterFitTest, RasterWorkIsSpreadOverFramesWithinEachFramesShare) {
    struct Call {
        int width, height, rows;
    };
    std::vector<Call> made;
    auto counted = [&](int w, int h) {
        return std::make_shared<Texture>(
            [&made](int width, int height, int, int rows) {
                made.push_back({width, height, rows > 0 ? rows : height});
                return SDL_CreateRGBSurfaceWithFormat(0, width, rows > 0 ? rows : height, 32, SDL_PIXELFORMAT_RGBA32);
            },
            w, h, "counted.svg");
    };
    auto workOf = [&](size_t from) {
        long work = 0;
        for (size_t i = from; i < made.size(); ++i)
            work += SdlGraphicsDevice::kRasterCallWork + static_cast<long>(made[i].width) * made[i].rows;
        return work;
    };
    auto large = counted(1000, 1000);
    device->DrawQuad(large.get(), {800, 800}, {1000, 1000}, 0, {1, 1, 1, 1});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].width, 250) << "a quarter of its size at once";
    EXPECT_EQ(made[0].height, 250);
    int frames = 0;
    while (!large->FindRaster(1000, 1000) && frames < 200) {
        const size_t before = made.size();
        device->Present();
        EXPECT_LE(workOf(before), SdlGraphicsDevice::kRasterWorkPerFrame + SdlGraphicsDevice::kRasterCallWork);
        device->DrawQuad(large.get(), {800, 800}, {1000, 1000}, 0, {1, 1, 1, 1});
        ++frames;
    }
    EXPECT_TRUE(large->FindRaster(1000, 1000)) << "whole in the end";
    EXPECT_GT(frames, 10) << "over many frames";
    device->Present();

    // Popping in: as many small pictures as a frame's share allows, the others in later frames.
    std::vector<std::shared_ptr<Texture>> icons;
    for (int i = 0; i < 12; ++i) icons.push_back(counted(100, 100));
    int drawnFrames = 0;
    for (; drawnFrames < 20; ++drawnFrames) {
        const size_t before = made.size();
        device->Clear({0, 0, 0, 1});
        device->SetAnimatedScale(0.5f);
        for (auto& icon : icons) device->DrawQuad(icon.get(), {800, 800}, {50, 50}, 0, {1, 1, 1, 1});
        device->SetAnimatedScale(1);
        device->Present();
        EXPECT_LE(workOf(before), SdlGraphicsDevice::kRasterWorkPerFrame);
        if (std::all_of(icons.begin(), icons.end(), [](const auto& i) { return i->FindRaster(100, 100) != nullptr; })) break;
    }
    EXPECT_GT(drawnFrames, 0) << "not all in one frame";
    EXPECT_LT(drawnFrames, 20) << "all in the end";
}

// Once a scene has prepared what it shows, the rasters of the scene before (or of another
// screen size) that it neither prepared nor drew go.
TEST_F(RasterFitTest, WhatANewSceneNeitherPreparesNorDrawsGoes) {
    auto kept = Box(), gone = Box(), drawn = Box();
    Frame(*kept, {100});
    Frame(*gone, {100});
    Frame(*drawn, {100});
    device->Clear({0, 0, 0, 1});
    device->SetPreparing(true);
    device->DrawQuad(kept.get(), {800, 800}, {100, 136}, 0, {1, 1, 1, 1});
    device->DrawQuad(kept.get(), {800, 800}, {300, 409}, 0, {1, 1, 1, 1});
    device->SetPreparing(false);
    device->DrawQuad(drawn.get(), {800, 800}, {100, 136}, 0, {1, 1, 1, 1});
    device->PreparedAll();
    EXPECT_EQ(kept->RasterCount(), 2u) << "prepared at both sizes";
    EXPECT_EQ(drawn->RasterCount(), 1u) << "drawn in this frame";
    EXPECT_EQ(gone->RasterCount(), 0u);
    device->Present();
}

// A new screen size while a scene plays: each frame's walk makes rasters within its share (its
// first whole, however large) and says it left some, until a walk finds them all. A scene's
// first walk makes them all.
TEST_F(RasterFitTest, WalksOfPreparingSharedOutMakeAFramesShareEachUntilNoneIsLeft) {
    for (const bool share : {true, false}) {
        std::vector<std::shared_ptr<Texture>> panels;
        for (int i = 0; i < 4; ++i) panels.push_back(Box());
        int walks = 0;
        do {
            ++walks;
            device->BeginPreparing(share);
            device->SetPreparing(true);
            for (const auto& p : panels) device->DrawQuad(p.get(), {800, 800}, {300, 409}, 0, {1, 1, 1, 1});
            device->SetPreparing(false);
            const auto made = std::count_if(panels.begin(), panels.end(), [](const auto& p) { return p->FindRaster(300, 409) != nullptr; });
            EXPECT_EQ(made, share ? walks : 4) << "share " << share << ", walk " << walks;
            device->Present();
        } while (device->PrepareLeft() && walks < 10);
        EXPECT_EQ(walks, share ? 4 : 1);
    }
}

// A picture that goes between its draw and the frame's end is not looked at again.
TEST_F(RasterFitTest, APictureThatGoesBeforeTheFramesEndIsForgotten) {
    auto kept = Box(), gone = Box();
    Frame(*kept, {100});
    Frame(*gone, {100});
    device->DrawQuad(kept.get(), {800, 800}, {300, 409}, 0, {1, 1, 1, 1});  // both want a larger raster
    device->DrawQuad(gone.get(), {800, 800}, {300, 409}, 0, {1, 1, 1, 1});
    gone.reset();
    device->Present();
    for (int i = 0; i < 40; ++i) Frame(*kept, {300});
    EXPECT_NE(kept->FindRaster(300, 409), nullptr);
}

TEST_F(RasterFitTest, AnSvgThatCannotBeRasterisedLogsItAndShowsThePlaceholder) {
    auto t = Box();
    std::filesystem::remove(dir / "box.svg");  // gone between the load and the first draw
    LogCapture log;
    device->DrawQuad(t.get(), {800, 800}, {110, 150}, 0, {1, 1, 1, 1});
    EXPECT_TRUE(t->IsPlaceholder());
    ASSERT_EQ(t->RasterCount(), 1u);
    EXPECT_EQ(t->NearestRaster(110, 150)->Width(), 16) << "the checker";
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

TEST_F(RasterFitTest, APictureListedByADeviceThatIsGoneIsDrawnByTheNext) {
    // A screen resized in a test makes a new device for the new size; a picture the old one
    // followed for a larger raster is then followed by the new one.
    auto t = Box();
    {
        auto first = SdlGraphicsDevice::CreateHeadless(400, 400);
        first->DrawQuad(t.get(), {200, 200}, {110, 150}, 0, {1, 1, 1, 1});
        first->DrawQuad(t.get(), {200, 200}, {200, 273}, 0, {1, 1, 1, 1});  // wants a raster of its own
        ASSERT_EQ(t->deviceOwner, first.get());
    }
    EXPECT_EQ(t->deviceOwner, nullptr) << "the device that followed it is gone";
    for (int i = 0; i < 8; ++i) Frame(*t, {200});
    EXPECT_NE(t->FindRaster(200, 273), nullptr);
}

// A backdrop found to keep as tiles (mostly flat sky and ground) is made at the size it is drawn
// though that is past the screen (a wide screen's background), and the screen-sized raster made
// on the way goes; a picture with no flat tiles (a gradient) keeps to the screen's size.
TEST_F(RasterFitTest, ABackdropThatTilesIsMadeAtItsDrawnSizePastTheScreen) {
    Files::WriteAll((dir / "backdrop.svg").string(), R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="700" viewBox="0 0 1000 700">
<rect width="1000" height="700" fill="#cdefff"/><rect y="450" width="1000" height="250" fill="#63b54f"/>
<path d="M0 300 Q250 200 500 320 T1000 300 V450 H0 Z" fill="#7cc46a" stroke="#5aa34c" stroke-width="4"/></svg>)svg");
    Files::WriteAll((dir / "gradient.svg").string(), R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="700" viewBox="0 0 1000 700">
<defs><linearGradient id="g"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient></defs>
<rect width="1000" height="700" fill="url(#g)"/></svg>)svg");
    struct Case {
        const char* file;
        bool tiles;
    } cases[] = {{"backdrop.svg", true}, {"gradient.svg", false}};
    for (const Case& c : cases) {
        auto picture = SpriteLibrary::ScalableTexture((dir / c.file).string(), 1000);
        ASSERT_TRUE(picture) << c.file;
        device->BeginPreparing(false);
        device->SetPreparing(true);
        device->DrawQuad(picture.get(), {800, 800}, {2000, 1400}, 0, {1, 1, 1, 1});
        device->SetPreparing(false);
        device->PreparedAll();
        EXPECT_EQ(picture->tilesWell, c.tiles) << c.file;
        EXPECT_EQ(picture->RasterCount(), 1u) << c.file;
        EXPECT_EQ(picture->FindRaster(2000, 1400) != nullptr, c.tiles) << c.file;
        EXPECT_EQ(picture->FindRaster(1600, 1120) != nullptr, !c.tiles) << c.file << ": kept to the screen";
        device->Present();
    }
}
