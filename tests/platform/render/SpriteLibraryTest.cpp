/*
 * Loads sprites through the library and checks their size, pixels, scale, pivot and the errors
 * logged on the way. The first test reads the default content directory; the others write SVG, PNG
 * and sprites.json files into a temporary directory and pass its path to a new library. Those
 * files have to be in place before a sprite is asked for, because a fetched sprite is kept. Where
 * errors are counted, the LogCapture is made before the library, so that it covers the reading of
 * the index as well.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

using namespace engine;

namespace {

class SpriteLibraryTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // Named after the running test, so two tests never write into the same directory. It is
        // emptied first because a run that was killed would have skipped TearDown and left its
        // files behind.
        dir = std::filesystem::temp_directory_path() /
              ("gatehold-sprites-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) { Files::WriteAll((dir / name).string(), text); }
    // Puts four bytes together in memory order, so an RGBA32 pixel reads as 0xRRGGBBAA on a
    // machine of either byte order. Rows are stepped by pitch, as a surface may pad them. The
    // coordinates are not checked against the surface's size.
    static Uint32 Pixel(const Texture& t, int x, int yFromTop) {
        auto* row = static_cast<const Uint8*>(t.Surface()->pixels) + yFromTop * t.Surface()->pitch;
        const Uint8* p = row + x * 4;
        return (Uint32(p[0]) << 24) | (Uint32(p[1]) << 16) | (Uint32(p[2]) << 8) | p[3];
    }
};

// Twice as high as it is wide, so a raster width of 40 must give a height of 80 if the aspect is
// kept.
const char* kSquareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="0 0 10 20">
<rect width="10" height="20" fill="#ff0000"/></svg>)";

} // namespace

TEST_F(SpriteLibraryTest, ShippedPointerLoadsWithItsIndexEntry) {
    LogCapture log;
    SpriteLibrary library;  // the content directory
    auto pointer = library.Get("pointer");
    ASSERT_TRUE(pointer && pointer->texture);
    EXPECT_FALSE(pointer->texture->IsPlaceholder());
    EXPECT_EQ(pointer->texture->Width(), 64);
    EXPECT_EQ(pointer->texture->Height(), 96) << "aspect kept";
    EXPECT_EQ(pointer->texture->Surface()->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_FLOAT_EQ(pointer->pixelsPerUnit, 100);
    EXPECT_FLOAT_EQ(pointer->pivotY, 0);
    // Compares the pointers, not the contents: a second Get must hand back the very same sprite.
    EXPECT_EQ(library.Get("pointer"), pointer) << "cached";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SpriteLibraryTest, IndexSetsRasterWidthPixelsPerUnitAndPivot) {
    Write("box.svg", kSquareSvg);
    Write("sprites.json", R"({"big": {"file": "box.svg", "width": 40, "pixelsPerUnit": 20, "pivot": [0, 1]}})");
    SpriteLibrary library(dir.string());
    auto big = library.Get("big");
    EXPECT_EQ(big->texture->Width(), 40);
    EXPECT_EQ(big->texture->Height(), 80);
    // 40 raster pixels at 20 pixels per unit make 2 units; the SVG's own width of 10 plays no
    // part.
    EXPECT_FLOAT_EQ(big->WidthUnits(), 2);
    EXPECT_FLOAT_EQ(big->pivotX, 0);
    EXPECT_FLOAT_EQ(big->pivotY, 1);
    EXPECT_EQ(Pixel(*big->texture, 5, 5), 0xff0000ffu) << "red, opaque, as RGBA bytes";

    auto plain = library.Get("box");  // no entry: its own size and the defaults
    EXPECT_EQ(plain->texture->Width(), 10);
    EXPECT_FLOAT_EQ(plain->pixelsPerUnit, 100);
    EXPECT_FLOAT_EQ(plain->pivotX, 0.5f);
}

TEST_F(SpriteLibraryTest, PngIsFoundWhenThereIsNoSvg) {
    auto solid = SpriteLibrary::SolidTexture(3, 2, {0, 1, 0, 1});
    SDL_Surface* s = solid->Surface();
    // Saves a 3 x 2 opaque green picture under a name that has neither an SVG nor an index entry
    // beside it.
    ASSERT_EQ(IMG_SavePNG(s, (dir / "leaf.png").string().c_str()), 0);
    SpriteLibrary library(dir.string());
    auto leaf = library.Get("leaf");
    EXPECT_FALSE(leaf->texture->IsPlaceholder());
    EXPECT_EQ(leaf->texture->Width(), 3);
    EXPECT_EQ(Pixel(*leaf->texture, 1, 1), 0x00ff00ffu);
}

TEST_F(SpriteLibraryTest, MissingOrBrokenFilesGiveOneErrorNamingThemAndAPlaceholder) {
    Write("broken.svg", "this is not an image");
    Write("sprites.json", R"({"broken": {"file": "broken.svg"}, "lost": {"file": "lost.png"}})");
    LogCapture log;
    SpriteLibrary library(dir.string());
    // A listed file that is no image, a listed file that does not exist, and a name found nowhere.
    // The errors are checked below in this same order.
    for (const char* name : {"broken", "lost", "never-listed"}) {
        auto sprite = library.Get(name);
        ASSERT_TRUE(sprite && sprite->texture) << name;
        EXPECT_TRUE(sprite->texture->IsPlaceholder()) << name;
        EXPECT_EQ(sprite->texture->Width(), 16) << name;
        EXPECT_EQ(Pixel(*sprite->texture, 0, 0), 0xff00ffffu) << name << ": magenta";
        // Four pixels along the top row the colour has changed, which tells a chequered
        // placeholder from a plain magenta one.
        EXPECT_EQ(Pixel(*sprite->texture, 4, 0), 0x000000ffu) << name << ": black";
        library.Get(name);  // asked again: no second error
    }
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("broken.svg"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("lost.png"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("never-listed.svg"), std::string::npos) << errors[2];
}

TEST_F(SpriteLibraryTest, BadIndexIsReportedWithTheFileAndFieldAndDefaultsApply) {
    Write("box.svg", kSquareSvg);
    struct Case {
        const char* index;
        const char* mentions;
    };
    // One fault per index. In the first, counting from 1, the brace is column 1 and the "o" of
    // "not" is column 4, where the parser gives up.
    const Case cases[] = {
        {"{ not json", "line 1, column 4: syntax error while parsing object key"},
        {"[1, 2]", "is a list, not a JSON object"},
        {R"({"box": {"width": -3}})", "\"box\".width"},
        {R"({"box": {"maxRasterWidth": 2.5}})", "\"box\".maxRasterWidth"},
        {R"({"box": {"pixelsPerUnit": 0}})", "\"box\".pixelsPerUnit"},
        {R"({"box": {"pivot": [0.5]}})", "\"box\".pivot"},
        {R"({"box": {"file": 7}})", "\"box\".file"},
    };
    for (const auto& c : cases) {
        Write("sprites.json", c.index);
        LogCapture log;
        // A new library each round, since an earlier one would still hold the box it had loaded
        // under the previous index.
        SpriteLibrary library(dir.string());
        auto box = library.Get("box");
        ASSERT_EQ(log.Errors().size(), 1u) << c.index;
        EXPECT_NE(log.Errors()[0].find(c.mentions), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find("sprites.json"), std::string::npos) << log.Errors()[0];
        EXPECT_FALSE(box->texture->IsPlaceholder()) << c.index;
        EXPECT_FLOAT_EQ(box->pixelsPerUnit, 100) << c.index;
        EXPECT_EQ(box->texture->Width(), 10) << c.index;
    }
}
