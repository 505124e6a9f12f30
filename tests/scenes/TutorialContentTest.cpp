/*
 * Feeds the content loader damaged copies of the shipped tutorial settings and checks what it
 * reports and what it keeps. Each case copies the whole content folder, changes one field of
 * tutorial.json, loads the copy and searches gameplayProblems for the expected text. The character
 * records are then read back, because a refused field must still leave both sides present and
 * playable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "../persistence/TempDir.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "scenes/GameContent.h"

using nlohmann::json;

namespace {

// The tap tutorial's two characters get the checks of a battle character and their own: an
// empty side made the enemy an ally, any attack type passed, and a sprite name nothing draws
// showed a plain quad. Each is refused naming the field, and the records left are still the
// tutorial's own side, unarmed.
TEST(TutorialContentTest, ACharacterTheTutorialCannotPlayIsRefusedByField) {
    struct Case {
        // Edits the parsed document in place. It starts from the shipped values, so the edited
        // field is the one difference from what the game ships.
        std::function<void(json&)> change;
        const char* refused;
    };
    const Case cases[] = {
        {[](json& d) { d["enemyCharacter"]["charType"] = ""; }, "field 'enemyCharacter.charType' must be Ally or Enemy, not ''"},
        {[](json& d) { d["allyCharacter"].erase("charType"); }, "field 'allyCharacter.charType' is missing"},
        {[](json& d) { d["enemyCharacter"]["charType"] = "Ally"; }, "field 'enemyCharacter.charType' must be Enemy"},
        {[](json& d) { d["enemyCharacter"]["attackType"] = "Laser"; }, "field 'enemyCharacter.attackType' must be None, Melee or Ranged, not 'Laser'"},
        {[](json& d) { d["allyCharacter"]["attackType"] = "Ranged"; },
         "field 'allyCharacter.attackType' must be None: a tutorial character does not attack"},
        {[](json& d) { d["allyCharacter"]["sprite"] = "ally_peasnat"; },
         "field 'allyCharacter.sprite' names the sprite 'ally_peasnat', which does not exist"},
        {[](json& d) { d["enemyCharacter"].erase("sprite"); }, "field 'enemyCharacter.sprite' is missing"},
        {[](json& d) { d["enemyCharacter"]["isBoss"] = true; }, "field 'enemyCharacter.isBoss' must be false"},
        {[](json& d) { d["allyCharacter"]["health"] = 0; }, "field 'allyCharacter.health' must be greater than 0"},
    };
    const std::string shipped = engine::Application::contentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // A new folder for each case keeps one case's damage out of the next and leaves the
        // shipped content untouched.
        TempDir dir;
        std::filesystem::copy(shipped, dir.path, std::filesystem::copy_options::recursive);
        const std::string file = dir / "tutorial/tutorial.json";
        json doc = json::parse(engine::Files::ReadAll(file));
        c.change(doc);
        engine::Files::WriteAll(file, doc.dump());
        engine::LogCapture log;
        GameContent content;
        content.Load(dir.str());
        const std::string expected = std::string("tutorial.json: ") + c.refused;
        bool named = false;
        // Searches for a part of the text, so a problem may carry more words around it, and |=
        // keeps an earlier match when later problems differ.
        for (const std::string& p : content.gameplayProblems) named |= p.find(expected) != std::string::npos;
        EXPECT_TRUE(named) << ::testing::PrintToString(content.gameplayProblems);
        // The lines below dereference both records, so a missing one has to end the test here.
        ASSERT_TRUE(content.tutorial.allyCharacter && content.tutorial.enemyCharacter);
        EXPECT_EQ(content.tutorial.allyCharacter->charType, CharType::Ally);
        EXPECT_EQ(content.tutorial.enemyCharacter->charType, CharType::Enemy);
        // Holds in the 'Laser' case too: the refused word leaves None behind, just as a refused
        // isBoss leaves false.
        EXPECT_EQ(content.tutorial.enemyCharacter->attackType, AttackType::None);
        EXPECT_FALSE(content.tutorial.enemyCharacter->isBoss);
    }
}

} // namespace
