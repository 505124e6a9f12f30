#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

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

using nlohmann::json;

namespace {

std::string ShippedDir() { return engine::Files::Combine(engine::Application::contentPath(), "progression"); }

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

TEST(ProgressionContentTest, TheShippedFilesLoadAndKeepTheirLimits) {
    engine::LogCapture log;
    ProgressionContent p;
    ASSERT_TRUE(ProgressionContent::Load(ShippedDir(), nullptr, p)) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(p.gadgets.size(), 5u);
    EXPECT_LT(p.gadgetSlots, 5);
    EXPECT_GT(p.gadgetSlots, 0);
    std::set<UpgradeType> types;
    for (const auto& tree : p.upgradeTrees) {
        types.insert(tree.upgradeType);
        for (size_t i = 1; i < tree.upgrades.size(); ++i)
            EXPECT_GT(tree.upgrades[i]->upgradePrice, tree.upgrades[i - 1]->upgradePrice);
    }
    EXPECT_EQ(types, (std::set<UpgradeType>{UpgradeType::WeaponDamage, UpgradeType::CastleDefense,
                                            UpgradeType::CastleHealth, UpgradeType::ResourceDrop, UpgradeType::Healing,
                                            UpgradeType::CastleRepair}));
}

TEST(ProgressionContentTest, EveryKeyHasAnEnglishAndAPortugueseText) {
    ProgressionContent p;
    ASSERT_TRUE(ProgressionContent::Load(ShippedDir(), nullptr, p));
    const json text = ReadJson(engine::Files::Combine(engine::Application::contentPath(), "text/ui_text_progression.json"));
    const json& table = text["tables"]["UI Text"];
    std::vector<std::string> keys;
    for (const auto& g : p.gadgets) keys.insert(keys.end(), {g->nameLocalizationKey, g->descriptionLocalizationKey});
    for (const auto& tree : p.upgradeTrees)
        for (const auto& u : tree.upgrades)
            keys.insert(keys.end(), {u->nameLocalizationKey, u->descriptionLocalizationKey, u->valueDescriptionLocalizationKey});
    for (const char* locale : {"en", "pt"})
        for (const std::string& key : keys)
            EXPECT_TRUE(table[locale].contains(key) && !table[locale][key].get<std::string>().empty()) << locale << " " << key;

    // Through the game's own lookup, in both languages.
    ASSERT_TRUE(engine::Localization::LoadFile(
        engine::Files::Combine(engine::Application::contentPath(), "text/ui_text_progression.json")));
    engine::Localization::SelectLocale(1);
    EXPECT_EQ(p.gadgets[0]->GetLocalizedName(), table["pt"][p.gadgets[0]->nameLocalizationKey].get<std::string>());
    engine::Localization::SelectLocale(0);
    EXPECT_EQ(p.upgradeTrees[0].upgrades[0]->GetLocalizedDescriptionValue(),
              table["en"][p.upgradeTrees[0].upgrades[0]->valueDescriptionLocalizationKey].get<std::string>());
    engine::Localization::Clear();
}

// Each broken copy of a shipped file is refused with its file and field named.
TEST(ProgressionContentTest, BrokenLimitsAreRefusedNamingFileAndField) {
    struct Case {
        const char* file;
        void (*breakIt)(json&);
        const char* expected;
    };
    const Case cases[] = {
        {"gadgets.json", [](json& d) { d["gadgetSlots"] = 5; }, "gadgets.json: field 'gadgetSlots'"},
        {"gadgets.json", [](json& d) { d["gadgets"].erase(4); }, "gadgets.json: field 'gadgets'"},
        {"gadgets.json", [](json& d) { d["gadgets"][1]["gadgetType"] = "CallForAid"; }, "gadgets.json: field 'gadgets[1].gadgetType'"},
        {"gadgets.json", [](json& d) { d["gadgets"][4]["effectDuration"] = 0; }, "gadgets.json: field 'gadgets[4].effectDuration'"},
        {"gadgets.json", [](json& d) { d["effects"]["shield"]["healthSprites"].erase(3); },
         "gadgets.json: field 'effects.shield.healthSprites'"},
        {"upgrades.json", [](json& d) { d["upgradeTrees"][0]["upgradeType"] = "ResourceAmount"; },
         "upgrades.json: field 'upgradeTrees[0].upgradeType'"},
        {"upgrades.json", [](json& d) { d["upgradeTrees"][1]["upgrades"][1]["upgradePrice"] = 1; },
         "upgrades.json: field 'upgradeTrees[1].upgrades[1].upgradePrice'"},
        {"upgrades.json", [](json& d) { d["upgradeTrees"][2]["upgrades"][0]["upgradeType"] = "Healing"; },
         "upgrades.json: field 'upgradeTrees[2].upgrades[0].upgradeType'"},
        {"progression.json", [](json& d) { d["morale"]["badMoraleAmount"] = 20; }, "progression.json: field 'morale.badMoraleAmount'"},
        {"progression.json", [](json& d) { d["morale"]["badMoraleModifier"] = 1.5; },
         "progression.json: field 'morale.badMoraleModifier'"},
        {"progression.json", [](json& d) { d["coin"]["animationDuration"] = 0; }, "progression.json: field 'coin.animationDuration'"},
        {"progression.json", [](json& d) { d["pools"]["coins"]["amountToPool"] = -1; },
         "progression.json: field 'pools.coins.amountToPool'"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const char* f : {"gadgets.json", "upgrades.json", "progression.json"}) {
            json doc = ReadJson(engine::Files::Combine(ShippedDir(), f));
            if (std::string(f) == c.file) c.breakIt(doc);
            engine::Files::WriteAll(dir / f, doc.dump(2));
        }
        engine::LogCapture log;
        ProgressionContent p;
        EXPECT_FALSE(ProgressionContent::Load(dir.str(), nullptr, p)) << c.expected;
        EXPECT_TRUE(log.Contains(c.expected)) << c.expected << " in " << ::testing::PrintToString(log.Errors());
    }
}

TEST(ProgressionContentTest, AMissingFileIsNamed) {
    TempDir dir;
    engine::LogCapture log;
    ProgressionContent p;
    EXPECT_FALSE(ProgressionContent::Load(dir.str(), nullptr, p));
    EXPECT_TRUE(log.Contains("gadgets.json"));
    EXPECT_TRUE(log.Contains("upgrades.json"));
    EXPECT_TRUE(log.Contains("progression.json"));
}

TEST(ProgressionContentTest, TheManagersAreBuiltFromTheShippedData) {
    GameContent content;
    ASSERT_TRUE(ProgressionContent::Load(ShippedDir(), &content, content.progression));
    engine::Runtime rt;
    {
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
    EXPECT_EQ(static_cast<int>(GadgetManager::instance->gadgetSlots.size()), content.progression.gadgetSlots);
    EXPECT_TRUE(GadgetManager::instance->HasEmptySlot());
    ASSERT_TRUE(GadgetManager::instance->antiArrowGadget);
    EXPECT_FALSE(GadgetManager::instance->antiArrowGadget->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(MoraleManager::instance->GetMoraleModifier(), 1.0f);
    EXPECT_EQ(ProgressionPoolItems(content).size(), 3u);
}

} // namespace
