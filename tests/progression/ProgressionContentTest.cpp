/*
 * Checks the JSON that sets up gadgets, morale, coins and upgrade trees, both as shipped and with
 * deliberate damage. The shipped files are read in place under the application's content path,
 * while the tests that alter or leave out a file load from a temporary directory. A refusal is
 * recognised by the loader's list of problems, by the captured log, or by both. The last test goes
 * one step further: it builds the managers from the shipped data and ticks a runtime that holds
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "core/LoadingManager.h"
#include "persistence/TempDir.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Localization.h"
#include "progression/AntiArrowGadget.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "progression/UpgradeManager.h"
#include "scenes/GameContent.h"
#include "scenes/ProgressionContent.h"
#include "scenes/ProgressionTemplates.h"
#include "scenes/UpgradeTreesContent.h"

using nlohmann::json;

namespace {

// Holds gadgets.json and progression.json only; the upgrade trees are read from ui and the
// localized texts from text, both beside this folder.
std::string ShippedDir() { return engine::Files::Combine(engine::Application::contentPath(), "progression"); }

// A file that cannot be opened reads as empty input, which json::parse rejects by throwing, so a
// wrong path ends the test instead of yielding an empty document.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

TEST(ProgressionContentTest, TheShippedFilesLoadAndKeepTheirLimits) {
    engine::LogCapture log;
    ProgressionContent p;
    ASSERT_TRUE(ProgressionContent::Load(ShippedDir(), p)) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(p.gadgets.size(), 5u);
    // There must be fewer slots than the five gadgets: the table of changed copies further down
    // shows 5 slots being refused with this same pool.
    EXPECT_LT(p.gadgetSlots, 5);
    EXPECT_GT(p.gadgetSlots, 0);
}

// Every key of a gadget or upgrade has its English and Portuguese text, through the game's own
// lookup of the shipped tables.
TEST(ProgressionContentTest, EveryKeyHasAnEnglishAndAPortugueseText) {
    ProgressionContent p;
    ASSERT_TRUE(ProgressionContent::Load(ShippedDir(), p));
    UpgradeTreesContent upgrades;
    ASSERT_TRUE(upgrades.Load(engine::Files::Combine(engine::Application::contentPath(), "ui/upgrade_trees.json")));
    std::vector<std::string> keys;
    for (const GadgetData& g : p.gadgets) keys.insert(keys.end(), {g.nameLocalizationKey, g.descriptionLocalizationKey});
    for (const auto& tree : upgrades.trees)
        for (const UpgradeData* u : tree.upgrades)
            keys.insert(keys.end(), {u->nameLocalizationKey, u->descriptionLocalizationKey, u->valueDescriptionLocalizationKey});
    // The "UI Text" entries of every shipped table file, by locale.
    std::map<std::string, json> table;
    // One locale's entries may be spread over several files, so they are merged here. Directory
    // order is unspecified, and update overwrites, so a key repeated with different texts would
    // have no fixed winner.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Files::Combine(engine::Application::contentPath(), "text"))) {
        const json doc = ReadJson(entry.path().string());
        // Other table files may lack this table; asking a const document for an absent key with []
        // is not allowed in nlohmann::json, hence the two contains checks first.
        if (!doc.contains("tables") || !doc["tables"].contains("UI Text")) continue;
        for (const auto& [locale, entries] : doc["tables"]["UI Text"].items()) table[locale].update(entries);
    }
    // A locale found in no file gives a null entry here, on which contains is false, so its
    // absence shows up as one failure per key. The && keeps get from being reached for a missing
    // key.
    for (const char* locale : {"en", "pt"})
        for (const std::string& key : keys)
            EXPECT_TRUE(table[locale].contains(key) && !table[locale][key].get<std::string>().empty()) << locale << " " << key;
}

// Each broken copy of a shipped file is refused with its file and field named; what the game
// can play with (any thresholds' order, any modifiers, any number of gadgets) is accepted.
TEST(ProgressionContentTest, OnlyWhatBreaksPlayIsRefusedNamingFileAndField) {
    struct Case {
        const char* file;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*change)(json&);
        // Searched for as a substring, so a row may give just the start of the message, up to the
        // field name.
        const char* refused;  // null: accepted
    };
    // The indices and counts lean on the five shipped gadgets. Three more copies make 8, so 6
    // slots would still be fewer than the gadgets and only the HUD's limit of 5 can refuse them.
    // One more copy makes 6, with which 5 slots pass, although 5 slots fail with the shipped five.
    // An empty list passes with 0 slots.
    const Case cases[] = {
        {"gadgets.json", [](json& d) { d["gadgetSlots"] = 5; }, "gadgets.json: field 'gadgetSlots'"},
        {"gadgets.json", [](json& d) { d["gadgetSlots"] = -1; }, "gadgets.json: field 'gadgetSlots'"},
        // More slots than the HUD's row holds.
        {"gadgets.json", [](json& d) { for (int i = 0; i < 3; ++i) d["gadgets"].push_back(d["gadgets"][0]); d["gadgetSlots"] = 6; },
         "gadgets.json: field 'gadgetSlots' must lie between 0 and 5"},
        {"gadgets.json", [](json& d) { d["gadgets"][4]["effectDuration"] = 0; }, "gadgets.json: field 'gadgets[4].effectDuration'"},
        {"gadgets.json", [](json& d) { d["gadgets"][2]["gadgetType"] = "Teleport"; }, "gadgets.json: field 'gadgets[2].gadgetType'"},
        {"gadgets.json", [](json& d) { d["effects"]["shield"]["healthSprites"].erase(3); },
         "gadgets.json: field 'effects.shield.healthSprites'"},
        {"progression.json", [](json& d) { d["morale"]["badMoraleModifier"] = -1; },
         "progression.json: field 'morale.badMoraleModifier'"},
        {"progression.json", [](json& d) { d["coin"]["animationDuration"] = 0; }, "progression.json: field 'coin.animationDuration'"},
        {"progression.json", [](json& d) { d["pools"]["coins"]["amountToPool"] = -1; },
         "progression.json: field 'pools.coins.amountToPool'"},
        // Accepted: the game plays them as written.
        {"gadgets.json", [](json& d) { d["gadgets"].erase(4); }, nullptr},
        {"gadgets.json", [](json& d) { d["gadgets"][1] = d["gadgets"][0]; }, nullptr},
        {"gadgets.json", [](json& d) { d["gadgets"] = json::array({d["gadgets"][0], d["gadgets"][1]}); d["gadgetSlots"] = 1; }, nullptr},
        {"gadgets.json", [](json& d) { d["gadgets"] = json::array(); d["gadgetSlots"] = 0; }, nullptr},
        {"gadgets.json", [](json& d) { d["gadgets"].push_back(d["gadgets"][0]); d["gadgetSlots"] = 5; }, nullptr},
        {"progression.json", [](json& d) { d["morale"]["badMoraleAmount"] = 20; }, nullptr},
        {"progression.json", [](json& d) { d["morale"]["badMoraleModifier"] = 1.5; }, nullptr},
        {"progression.json", [](json& d) { d["morale"]["happyMoraleModifier"] = 0; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused ? c.refused : c.file);
        TempDir dir;
        // Both files are written for each case, since Load needs the pair; only the one the case
        // names is changed, so the other cannot cause the refusal.
        for (const char* f : {"gadgets.json", "progression.json"}) {
            json doc = ReadJson(engine::Files::Combine(ShippedDir(), f));
            // Compared as std::string because two char pointers would compare addresses, not text.
            if (std::string(f) == c.file) c.change(doc);
            engine::Files::WriteAll(dir / f, doc.dump(2));
        }
        engine::LogCapture log;
        ProgressionContent p;
        std::vector<std::string> problems;
        const bool ok = ProgressionContent::Load(dir.str(), p, &problems);
        if (c.refused) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(log.Contains(c.refused)) << ::testing::PrintToString(log.Errors());
            ASSERT_FALSE(problems.empty());
            // The expected problem has to be the first one listed, so a change that also upsets an
            // earlier check would fail here.
            EXPECT_NE(problems[0].find(c.refused), std::string::npos) << problems[0];
        } else {
            EXPECT_TRUE(ok) << ::testing::PrintToString(log.Errors());
            EXPECT_TRUE(problems.empty());
        }
    }
}

// The upgrade screen stacks its trees in rows and a tree's upgrades in one row of buttons: what
// it cannot lay out is refused (5,000 trees once made a screen no one could use).
TEST(ProgressionContentTest, UpgradeTreesTheScreenCannotLayOutAreRefused) {
    const json shipped = ReadJson(engine::Files::Combine(engine::Application::contentPath(), "ui/upgrade_trees.json"));
    // Builds a document of any size from copies of the first shipped tree and its first upgrade.
    // Since the content of each entry is valid, only the counts can be at fault.
    auto withTrees = [&](size_t trees, size_t upgrades) {
        json d = shipped;
        json tree = d["trees"][0];
        // Copied by value before the tree's own list is emptied on the next line; afterwards there
        // would be nothing left to copy from.
        json upgrade = tree["upgrades"][0];
        tree["upgrades"] = json::array();
        for (size_t i = 0; i < upgrades; ++i) tree["upgrades"].push_back(upgrade);
        d["trees"] = json::array();
        for (size_t i = 0; i < trees; ++i) d["trees"].push_back(tree);
        return d;
    };
    struct Case {
        size_t trees, upgrades;
        const char* refused;  // null: accepted
    };
    // The sizes come from the loader's constants but the messages spell out 6 and 3, so raising a
    // limit means editing these texts too. Both ends of the upgrade range are tried, 4 and 0. All
    // trees in a case are alike, so the first one, trees[0], is the one named.
    const Case cases[] = {
        {UpgradeTreesFile::kMaxTrees, UpgradeTreeRecords::kMaxUpgrades, nullptr},
        {UpgradeTreesFile::kMaxTrees + 1, 3, "upgrade_trees.json: field 'trees' must hold 1 to 6 entries"},
        {5000, 3, "upgrade_trees.json: field 'trees' must hold 1 to 6 entries"},
        {2, UpgradeTreeRecords::kMaxUpgrades + 1, "upgrade_trees.json: field 'trees[0].upgrades' must hold 1 to 3 entries"},
        {2, 0, "upgrade_trees.json: field 'trees[0].upgrades' must hold 1 to 3 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trees) + " trees of " + std::to_string(c.upgrades));
        TempDir dir;
        engine::Files::WriteAll(dir / "upgrade_trees.json", withTrees(c.trees, c.upgrades).dump());
        std::vector<std::string> problems;
        engine::LogCapture log;
        UpgradeTreesContent trees;
        // One comparison serves both kinds of row: Load must return true exactly when no refusal
        // is expected.
        EXPECT_EQ(trees.Load(dir / "upgrade_trees.json", &problems), c.refused == nullptr);
        if (c.refused) {
            ASSERT_FALSE(problems.empty());
            EXPECT_NE(problems[0].find(c.refused), std::string::npos) << problems[0];
        } else {
            EXPECT_EQ(trees.trees.size(), c.trees);
        }
    }
}

// The directory is empty, and both names must appear in the log, so loading may not stop at the
// first file it fails to find. The problem list is left out here, as it is optional.
TEST(ProgressionContentTest, AMissingFileIsNamed) {
    TempDir dir;
    engine::LogCapture log;
    ProgressionContent p;
    EXPECT_FALSE(ProgressionContent::Load(dir.str(), p));
    EXPECT_TRUE(log.Contains("gadgets.json"));
    EXPECT_TRUE(log.Contains("progression.json"));
}

TEST(ProgressionContentTest, TheManagersAreBuiltFromTheShippedData) {
    GameContent content;
    content.Load(engine::Application::contentPath());
    ASSERT_TRUE(content.gameplayProblems.empty()) << ::testing::PrintToString(content.gameplayProblems);
    // Declared after the content, so it is destroyed first and the managers never outlive the data
    // they were built from.
    engine::Runtime rt;
    {
        // The inner block ends the build scope before the first tick.
        engine::BuildScope scope;
        BuildProgressionManagers(content);
    }
    rt.Tick(0.1);
    ASSERT_TRUE(ResourcesManager::instance);
    ASSERT_TRUE(ScoreManager::instance);
    ASSERT_TRUE(MoraleManager::instance);
    ASSERT_TRUE(UpgradeManager::instance);
    ASSERT_TRUE(GadgetManager::instance);
    EXPECT_EQ(GadgetManager::instance->gadgetsPool.size(), 5u);
    // The slots are counted against the loaded value rather than a literal, so the shipped number
    // can change within its limits without touching this test.
    EXPECT_EQ(static_cast<int>(GadgetManager::instance->gadgetSlots.size()), content.progression.gadgetSlots);
    EXPECT_TRUE(GadgetManager::instance->HasEmptySlot());
    ASSERT_TRUE(GadgetManager::instance->antiArrowGadget);
    // The manager already refers to the gadget's object, but that object stays inactive until
    // something turns it on.
    EXPECT_FALSE(GadgetManager::instance->antiArrowGadget->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(MoraleManager::instance->GetMoraleModifier(), 1.0f);
    // The fixture's Pool fills its pooler from this same list, so a new row alters the pools of
    // the other progression tests as well.
    EXPECT_EQ(ProgressionPoolItems(content).size(), 3u);
}

} // namespace
