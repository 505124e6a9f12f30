#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ReplayTool.h"
#include "persistence/TempDir.h"
#include "platform/ui/Text.h"

namespace {

const std::string kGoldenDir = std::string(GATEHOLD_CONTENT_DIR) + "/../tests/golden";

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface LoadRgba(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Golden {
    const char* name;
    const char* script;  // run after the menu is up; ends where the picture is taken
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

// What rectangles cannot see: the pictures themselves, drawn by the replay tool's software
// renderer at 1920 x 1080 and compared with the stored ones. A pixel counts as changed when a
// channel moves by more than a few steps; a handful of such pixels (text edges) is allowed.
class GoldenScreenshotTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenScreenshotTest, MatchesTheStoredPicture) {
    const Golden& g = GetParam();
    TempDir dir;
    std::filesystem::create_directories(dir / "save");
    std::ofstream(dir / "save/gatehold.save") << R"({"totalPlayTime": 0.0, "highScore": 120,
        "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})";
    const std::string shot = dir / (std::string(g.name) + ".png");
    std::istringstream script(std::string("until MainMenu 600\nframes 30\n") + g.script + "\nscreenshot " + shot + "\n");
    ReplayOptions options;
    options.seed = 7;
    options.saveDir = dir / "save";
    std::ostringstream out, err;
    ASSERT_EQ(RunReplay(options, script, out, err), 0) << err.str();
    engine::ui::Text::measure = engine::ui::Text::DefaultMeasure;  // the replay's device is gone

    const std::string golden = kGoldenDir + "/" + g.name + ".png";
    const char* update = std::getenv("GATEHOLD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    Surface expected = LoadRgba(golden), actual = LoadRgba(shot);
    ASSERT_TRUE(expected) << "no stored picture at " << golden << " (GATEHOLD_UPDATE_GOLDEN=1 writes it)";
    ASSERT_TRUE(actual);
    ASSERT_EQ(actual->w, expected->w);
    ASSERT_EQ(actual->h, expected->h);
    long changed = 0;
    int left = actual->w, right = -1, bottom = actual->h, top = -1;  // where the changes lie
    for (int y = 0; y < actual->h; ++y) {
        const Uint8* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
        const Uint8* e = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
        for (int x = 0; x < actual->w * 4; x += 4)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a[x + c] - e[x + c]) > 16) {
                    ++changed;
                    left = std::min(left, x / 4), right = std::max(right, x / 4);
                    bottom = std::min(bottom, y), top = std::max(top, y);
                    break;
                }
    }
    // A white box the size of a gadget slot is about 0.6 % of the picture.
    const long allowed = static_cast<long>(actual->w) * actual->h / 400;
    if (changed > allowed) {
        const std::string kept = ::testing::TempDir() + "/" + g.name + "-actual.png";
        std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << changed << " pixels differ from " << golden << " between x " << left << ".." << right
                      << " and y " << bottom << ".." << top << " from the top; the new picture is at " << kept
                      << " (GATEHOLD_UPDATE_GOLDEN=1 stores it when the change is meant)";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoldenScreenshotTest,
    ::testing::Values(Golden{"main-menu", ""},
                      Golden{"gameplay-full-queue", "play\nuntil InGame 600\nframes 300"},
                      Golden{"upgrade-screen", "play\nuntil InGame 600\nframes 60\nclick HUDUpgradeButton\nframes 40"}),
    [](const ::testing::TestParamInfo<Golden>& param) {
        std::string n = param.param.name;
        for (char& c : n)
            if (c == '-') c = '_';
        return n;
    });

} // namespace
