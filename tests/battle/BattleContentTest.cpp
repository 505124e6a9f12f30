/*
 * Loads the shipped battle data and checks that the loader accepts it, then spoils one value at a
 * time and expects a refusal. Each spoiled case works on a temporary copy of the three files,
 * edits one as JSON, loads the folder and searches the captured log for an error naming the file
 * and field. The shipped data is the baseline for the whole table, so it has to load without
 * errors itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "../persistence/TempDir.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "scenes/BattleContent.h"

using nlohmann::json;

namespace {

std::string Shipped() { return engine::Files::Combine(engine::Application::contentPath(), "battle"); }

TEST(BattleContentTest, TheShippedBattlefieldLoadsWithinItsLimits) {
    engine::LogCapture log;
    BattleContent content;
    ASSERT_TRUE(BattleContent::Load(Shipped(), content)) << (log.Errors().empty() ? "" : log.Errors()[0]);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_GE(content.waves.bossesData.size(), 2u);
    EXPECT_GE(content.waves.waves.size(), 3u) << "several waves of rising difficulty";
    // Equal neighbours pass; only a drop fails, such as 0.4 followed by 0.3.
    for (size_t i = 1; i < content.waves.waves.size(); ++i)
        EXPECT_GE(content.waves.waves[i].enemySpawnProbability, content.waves.waves[i - 1].enemySpawnProbability);
    // One fitting character is enough to set a flag. Bosses do not count towards melee and ranged,
    // so an ordinary fighter of each kind must exist.
    bool healer = false, melee = false, ranged = false, unarmedEnemy = false;
    for (const auto& [name, c] : content.characters) {
        healer |= c->isHealer && c->charType == CharType::Ally;
        melee |= c->attackType == AttackType::Melee && !c->isBoss;
        ranged |= c->attackType == AttackType::Ranged && !c->isBoss;
        unarmedEnemy |= c->attackType == AttackType::None && c->charType == CharType::Enemy;
    }
    EXPECT_TRUE(healer && melee && ranged && unarmedEnemy) << "the cast has every kind";
    EXPECT_TRUE(content.castle.hasDamageOvertime);
}

struct Broken {
    const char* file;
    // Edits the parsed document in place. The table's edits use operator[], which adds a missing
    // key instead of failing, so their names and indexes have to match the shipped files.
    std::function<void(json&)> change;
    const char* field;
};

// The parameter is an index into Cases(), so tests are numbered in table order and a case inserted
// in the middle renumbers those after it.
class BrokenContentTest : public ::testing::TestWithParam<int> {};

const std::vector<Broken>& Cases() {
    // The field is where the loader reports the error, not always the value edited: 9 starting
    // characters are reported against queue.waypoints, but 1 against the number itself. An ally
    // entry that names no character is reported against its whole list.
    static const std::vector<Broken> cases{
        {"battlefield.json", [](json& d) { d["queue"]["waypoints"] = json::array({{1, 0}}); }, "queue.waypoints"},
        {"battlefield.json", [](json& d) { d["queue"]["charactersStartingNumber"] = 9; }, "queue.waypoints"},
        {"battlefield.json", [](json& d) { d["queue"]["charactersStartingNumber"] = 1; }, "queue.charactersStartingNumber"},
        {"battlefield.json", [](json& d) { d["queue"]["characterMoveSpeed"] = 0; }, "queue.characterMoveSpeed"},
        {"battlefield.json", [](json& d) { d["queue"]["waypoints"][1] = {5, 0}; }, "queue.waypoints"},
        {"battlefield.json", [](json& d) { d["castle"]["damageOvertimeTimeInterval"] = 0; }, "castle.damageOvertimeTimeInterval"},
        {"battlefield.json", [](json& d) { d["castle"]["baseHealth"] = "lots"; }, "castle.baseHealth"},
        {"battlefield.json", [](json& d) { d["weapon"]["timeToHitTarget"] = -1; }, "weapon.timeToHitTarget"},
        {"battlefield.json", [](json& d) { d["arrow"]["bulletSpeed"] = 0; }, "arrow.bulletSpeed"},
        {"battlefield.json", [](json& d) { d["pools"]["characters"] = {{"amountToPool", 2}, {"shouldExpand", false}}; }, "pools.characters"},
        {"waves.json", [](json& d) { d["charactersSpawnedUntilDrop"] = 1; }, "charactersSpawnedUntilDrop"},
        {"waves.json", [](json& d) { d["bosses"] = json::array({"boss_warlord"}); }, "bosses"},
        {"waves.json", [](json& d) { d["bosses"][1] = "nobody"; }, "bosses[1]"},
        {"waves.json", [](json& d) { d["waves"] = json::array(); }, "waves"},
        {"waves.json", [](json& d) { d["waves"][0]["enemyCharacters"] = json::array(); }, "waves[0].enemyCharacters"},
        {"waves.json", [](json& d) { d["waves"][1]["allyCharacters"].push_back({{"spawnProbability", 1}}); }, "waves[1].allyCharacters"},
        {"characters.json", [](json& d) { d["characters"]["enemy_raider"]["charType"] = "Monster"; }, "characters.enemy_raider.charType"},
        {"characters.json", [](json& d) { d["characters"]["enemy_archer"]["attackSpeed"] = 0; }, "characters.enemy_archer.attackSpeed"},
        // A chance above 1: the entry would take every turn.
        {"waves.json", [](json& d) { d["waves"][0]["enemyCharacters"][0]["spawnProbability"] = 1.5; },
         "waves[0].enemyCharacters[0].spawnProbability"},
        {"waves.json", [](json& d) { d["waves"][0]["enemySpawnProbability"] = -0.1; }, "waves[0].enemySpawnProbability"},
        // An empty side made an enemy an ally.
        {"characters.json", [](json& d) { d["characters"]["enemy_raider"]["charType"] = ""; }, "characters.enemy_raider.charType"},
        {"characters.json", [](json& d) { d["characters"]["enemy_raider"].erase("charType"); }, "characters.enemy_raider.charType"},
    };
    return cases;
}

TEST_P(BrokenContentTest, IsRefusedNamingItsFileAndField) {
    const Broken& c = Cases()[static_cast<size_t>(GetParam())];
    TempDir dir;
    // All three files are copied so that the edited one is the sole reason for a refusal; the
    // shipped folder is never written.
    for (const char* f : {"characters.json", "waves.json", "battlefield.json"})
        std::filesystem::copy_file(engine::Files::Combine(Shipped(), f), dir / f);
    json doc = json::parse(engine::Files::ReadAll(dir / c.file));
    c.change(doc);
    engine::Files::WriteAll(dir / c.file, doc.dump());
    engine::LogCapture log;
    BattleContent content;
    EXPECT_FALSE(BattleContent::Load(dir.str(), content));
    bool named = false;
    // File and field must stand in the same error. Only the opening quote is matched, so a field
    // also accepts longer paths that begin with it: "bosses" matches an error at 'bosses[1]'.
    for (const std::string& e : log.Errors())
        named |= e.find(c.file) != std::string::npos && e.find(std::string("'") + c.field) != std::string::npos;
    EXPECT_TRUE(named) << c.file << " " << c.field << ": " << (log.Errors().empty() ? "(no error)" : log.Errors()[0]);
}

// The end of the range is exclusive and follows the table's size, so a new case runs without a
// change here.
INSTANTIATE_TEST_SUITE_P(Fields, BrokenContentTest, ::testing::Range(0, static_cast<int>(Cases().size())));

// The folder is empty and both names must be logged, so loading has to go on past the first file
// it cannot find.
TEST(BattleContentTest, AMissingFileIsNamed) {
    TempDir dir;
    engine::LogCapture log;
    BattleContent content;
    EXPECT_FALSE(BattleContent::Load(dir.str(), content));
    EXPECT_TRUE(log.Contains("characters.json"));
    EXPECT_TRUE(log.Contains("battlefield.json"));
}

} // namespace
