/*
 * Feeds malformed JSON to ten readers of outside text and checks that each falls back cleanly and
 * logs where the text went wrong. A table pairs a reader's name with a callback that delivers the
 * text, as a file in a temporary directory or as a string, and checks that reader's own fallback.
 * The single test runs every callback against every bad text, then searches the captured error log
 * for the expected position and reason. The callbacks therefore have to leave the parse error in
 * the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../persistence/TempDir.h"
#include "persistence/FileDataHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/games/LocalGamesService.h"
#include "platform/input/InputActionAsset.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/text/Localization.h"
#include "scenes/ContentReader.h"
#include "scenes/GameSettings.h"

using engine::Files;
using engine::LogCapture;

namespace {

// Each reader of text from outside the game, fed `text` where it reads it; each checks its own
// fallback and the test checks that the refusal was logged with where the text went wrong.
struct Reader {
    const char* name;
    std::function<void(const TempDir&, const std::string&)> read;
};

// A new entry is picked up by the test's loop and must cope with each hostile text, not just one
// of them.
const Reader kReaders[] = {
    {"save file",
     [](const TempDir& dir, const std::string& text) {
         Files::WriteAll(dir / "save.json", text);
         FileDataHandler handler(dir.str(), "save.json", false, "k");
         EXPECT_FALSE(handler.Load());
         EXPECT_FALSE(Files::IsRegularFile(dir / "save.json"));  // kept aside, not read again at every start
     }},
    {"saved-game slot",
     [](const TempDir&, const std::string& text) {
         // FromJson reports by throwing, so it is called twice: here to pin the exception type,
         // then again to get at the message, which is logged by hand because the test looks only
         // in the log.
         EXPECT_THROW(FileDataHandler::FromJson(text), std::runtime_error);
         try {
             FileDataHandler::FromJson(text);
         } catch (const std::exception& e) {
             engine::Log::Error(e.what());
         }
     }},
    {"leaderboard",
     [](const TempDir& dir, const std::string& text) {
         std::filesystem::create_directories(dir.path / "leaderboards");
         Files::WriteAll(dir / "leaderboards/board.json", text);
         engine::games::LocalGamesService service(dir.str(), {});
         EXPECT_TRUE(service.Leaderboard("board").empty());
     }},
    {"service settings",
     [](const TempDir& dir, const std::string& text) {
         Files::WriteAll(dir / "games_service.json", text);
         const auto s = engine::games::LocalGamesService::LoadSettings(dir / "games_service.json");
         // A default-constructed Settings supplies the expected value, so changing the default
         // does not break this check.
         EXPECT_EQ(s.leaderboardId, engine::games::LocalGamesService::Settings{}.leaderboardId);
     }},
    {"sound recipes",
     [](const TempDir&, const std::string& text) {
         engine::SoundSynth synth;
         EXPECT_FALSE(synth.LoadText(text, "sounds.json"));
         EXPECT_TRUE(synth.Names().empty());
     }},
    {"content file",
     [](const TempDir& dir, const std::string& text) {
         Files::WriteAll(dir / "waves.json", text);
         // Set only by the callback, so it shows that text which fails to parse never reaches the
         // code that would use it.
         bool readerRan = false;
         EXPECT_FALSE(ContentReader::ReadFiles(dir.str(), {{"waves.json", [&](ContentReader&, const nlohmann::json&) {
                                                                readerRan = true;
                                                            }}}));
         EXPECT_FALSE(readerRan);
     }},
    {"game settings",
     [](const TempDir&, const std::string& text) {
         const GameSettings s = GameSettings::Parse(text, "game.json");
         EXPECT_EQ(s.mainMenuScene, GameSettings{}.mainMenuScene);
     }},
    {"text tables",
     [](const TempDir&, const std::string& text) {
         EXPECT_FALSE(engine::Localization::LoadText(text, "ui_text.json"));
         EXPECT_TRUE(engine::Localization::AvailableLocales().empty());
     }},
    {"input actions",
     [](const TempDir&, const std::string& text) {
         engine::InputActionAsset asset;
         EXPECT_FALSE(engine::InputActionAsset::FromText(text, "actions.json", asset));
     }},
    {"sprite index",
     [](const TempDir& dir, const std::string& text) {
         Files::WriteAll(dir / "sprites.json", text);
         engine::SpriteLibrary sprites(dir.str());
         EXPECT_TRUE(sprites.Get("castle"));  // every sprite takes the defaults (here a placeholder)
     }},
};

struct Hostile {
    const char* name;
    std::string text;
    // Matched as a substring, so a reader may put a file name or other words around it.
    const char* where;  // the position and reason every reader must log
};

// The brackets are balanced, so only the depth is at fault. The object is level 1 and its prefix
// takes 11 columns; with depth 64 the last '[' is level 65, at column 11 + 64 = 75.
std::string Deep(size_t depth) { return "{\"sounds\": " + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST(OutsideTextTest, EveryReaderRefusesDeepNestingAndSyntaxErrorsNamingWhere) {
    const Hostile hostiles[] = {
        // 88,000 brackets (176 KB) overflowed the stack when the parsed value was copied.
        {"deep nesting", Deep(88000), "line 1, column 75: nested deeper than 64 levels"},
        {"one level too deep", Deep(64), "line 1, column 75: nested deeper than 64 levels"},
        {"syntax error", "{\n  \"sounds\" {}\n}",
         "line 2, column 12: syntax error while parsing object separator - unexpected '{'; expected ':'"},
    };
    for (const Reader& reader : kReaders) {
        for (const Hostile& h : hostiles) {
            SCOPED_TRACE(std::string(reader.name) + " / " + h.name);
            // A new directory and log for each pair keep an earlier case's files or errors from
            // deciding this one. The capture must exist before the reader runs.
            TempDir dir;
            LogCapture log;
            reader.read(dir, h.text);
            std::string errors;
            for (const std::string& e : log.Errors()) errors += e + "\n";
            EXPECT_NE(errors.find(h.where), std::string::npos) << errors;
        }
    }
}

} // namespace
