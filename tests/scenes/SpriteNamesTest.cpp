/*
 * Checks how content loading treats picture names, both when they resolve and when they do not.
 * The parameterised test copies the shipped content to a temporary directory, breaks one field
 * there, and expects the refusal in the content's problem list and in the log. Other tests load
 * the shipped content unchanged, list the pictures of a small hand-made directory, and compare a
 * load begun in steps with one done at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "persistence/TempDir.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "scenes/GameContent.h"

using nlohmann::json;

namespace {

// A sprite a content file names that does not exist would draw as a plain quad: the loader
// refuses it, naming the file and the field.
struct Case {
    // Becomes the end of the test's name, so it must be unique among the cases and use only
    // letters, digits and underscores.
    const char* name;
    // Path relative to the content directory, whereas the refusal text gives the file without its
    // folder.
    const char* file;
    // Edits the parsed document in place before it is written back over the copy.
    std::function<void(json&)> change;
    const char* refused;  // "file: field"
};

// Found by googletest through the argument's type, so a failing case is printed by name rather
// than as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SpriteNamesTest : public ::testing::TestWithParam<Case> {};

TEST_P(SpriteNamesTest, AMissingSpriteIsRefusedWithItsFileAndField) {
    const Case& c = GetParam();
    TempDir dir;
    const std::string shipped = engine::Application::contentPath();
    // The whole tree is copied so that the edited field is the only difference from the shipped
    // content, which itself stays untouched.
    std::filesystem::copy(shipped, dir / "content", std::filesystem::copy_options::recursive);
    std::ifstream in(dir / ("content/" + std::string(c.file)));
    json doc = json::parse(in);
    c.change(doc);
    engine::Files::WriteAll(dir / ("content/" + std::string(c.file)), doc.dump(2));

    // Has to exist before the load, or the messages logged by it would be missed.
    engine::LogCapture log;
    GameContent content;
    content.Load(dir / "content");
    // The list is flattened into one string, so the refusal and the missing name are found
    // whichever entry holds them.
    const std::string all = ::testing::PrintToString(content.gameplayProblems);
    EXPECT_NE(all.find(c.refused), std::string::npos) << all;
    EXPECT_NE(all.find("no_such_picture"), std::string::npos) << all;
    EXPECT_TRUE(log.Contains(c.refused));
}

// Positions in the refusals count from zero, as in the JSON: breaking d["gadgets"][2] must be
// reported as gadgets[2].
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteNamesTest,
    ::testing::Values(
        Case{"frozen_fill", "progression/gadgets.json",
             [](json& d) { d["effects"]["belowZeroFillSprite"] = "no_such_picture"; },
             "gadgets.json: field 'effects.belowZeroFillSprite'"},
        Case{"gadget_slot_icon", "progression/gadgets.json",
             [](json& d) { d["gadgets"][2]["slotIcon"] = "no_such_picture"; }, "gadgets.json: field 'gadgets[2].slotIcon'"},
        Case{"shield_picture_in_a_list", "progression/gadgets.json",
             [](json& d) { d["effects"]["shield"]["healthSprites"][1] = "no_such_picture"; },
             "gadgets.json: field 'effects.shield.healthSprites[1]'"},
        Case{"character", "battle/characters.json",
             [](json& d) { d["characters"]["ally_peasant"]["sprite"] = "no_such_picture"; },
             "characters.json: field 'characters.ally_peasant.sprite'"},
        Case{"upgrade_icon", "ui/upgrade_trees.json",
             [](json& d) { d["trees"][0]["upgrades"][0]["upgradeIcon"] = "no_such_picture"; },
             "upgrade_trees.json: field 'trees[0].upgrades[0].upgradeIcon'"},
        Case{"cloud", "fx/effects.json", [](json& d) { d["clouds"]["sprites"][0] = "no_such_picture"; },
             "effects.json: field 'clouds.sprites[0]'"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(SpriteNamesTest, EveryNameTheShippedContentGivesIsAPicture) {
    GameContent content;
    content.Load(engine::Application::contentPath());
    EXPECT_TRUE(content.gameplayProblems.empty()) << ::testing::PrintToString(content.gameplayProblems);
    for (const char* listed : {"ui_health_fill_frozen", "ui_slot_filled", "background_sky", "ui_card_selected"})
        EXPECT_TRUE(content.sprites.Has(listed)) << listed;
    // Shows that Has can say no, so the positive answers above mean something.
    EXPECT_FALSE(content.sprites.Has("no_such_picture"));
    EXPECT_FALSE(content.sprites.Has(""));
}

} // namespace

namespace {

TEST(StagedContentTest, PicturesAreNamedByTheIndexAndByTheFilesNoEntryNames) {
    TempDir dir;
    std::filesystem::create_directories(dir / "sprites");
    engine::Files::WriteAll(dir / "sprites/sprites.json", R"({"hero": {"file": "knight.svg"}, "flag": {}})");
    for (const char* file : {"knight.svg", "coin.PNG", "notes.txt", "flag.svg"})
        engine::Files::WriteAll(dir / ("sprites/" + std::string(file)), "x");
    // The index lists knight.svg as hero, so knight is absent. The flag entry gives no file and
    // appears once despite flag.svg. The unlisted coin.PNG is named by its stem, upper-case
    // extension included, while notes.txt is left out.
    EXPECT_EQ(engine::SpriteLibrary(dir / "sprites").PictureNames(), (std::vector<std::string>{"coin", "flag", "hero"}));
    EXPECT_TRUE(engine::SpriteLibrary(dir / "nowhere").PictureNames().empty());
}

TEST(StagedContentTest, LoadedInStepsTheContentIsAsLoadedAtOnceAndASynchronousLoadLeavesNoStep) {
    TempDir dir;
    std::filesystem::copy(engine::Application::contentPath(), dir / "content", std::filesystem::copy_options::recursive);
    // Two files are broken so that the order of the problems can be compared, not just their
    // presence.
    for (const auto& [file, change] : std::vector<std::pair<std::string, std::function<void(json&)>>>{
             {"fx/effects.json", [](json& d) { d["clouds"]["sprites"][0] = "no_such_picture"; }},
             {"battle/characters.json", [](json& d) { d["characters"]["ally_peasant"]["sprite"] = "no_such_picture"; }}}) {
        std::ifstream in(dir / ("content/" + file));
        json doc = json::parse(in);
        change(doc);
        engine::Files::WriteAll(dir / ("content/" + file), doc.dump(2));
    }
    engine::LogCapture log;
    GameContent atOnce;
    atOnce.Load(dir / "content");

    GameContent staged;
    // Starting leaves the content unloaded with no problems listed yet; those appear once the load
    // is finished.
    staged.LoadStart(dir / "content");
    EXPECT_FALSE(staged.IsLoaded());
    EXPECT_TRUE(staged.gameplayProblems.empty()) << "the effects' refusal is listed where it was";
    engine::SceneLoadPlan plan, later;
    staged.AddLoadSteps(plan);
    // One step for each part to read plus one for each picture, so the picture names must be known
    // as soon as the load has started.
    EXPECT_EQ(plan.Count(), GameContent::kReadParts + staged.sprites.PictureNames().size());
    // The test never runs the steps in the plan, so this call alone has to complete the load.
    staged.FinishLoad();  // a synchronous load meanwhile
    staged.AddLoadSteps(later);
    EXPECT_TRUE(staged.IsLoaded());
    EXPECT_EQ(later.Count(), 0u);
    EXPECT_EQ(staged.gameplayProblems, atOnce.gameplayProblems);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(staged.gameplayProblems.size(), 2u);
    // The characters' problem comes first although the effects file was edited first: the order
    // follows the load, not the edits.
    EXPECT_NE(staged.gameplayProblems[0].find("characters.json"), std::string::npos);
    EXPECT_NE(staged.gameplayProblems[1].find("effects.json"), std::string::npos);
}

} // namespace
