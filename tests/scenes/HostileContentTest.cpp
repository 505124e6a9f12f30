/*
 * Feeds deliberately bad content to the loaders and checks that each bad value is refused with a
 * message that names it. The first tests copy the shipped content into a temporary folder, damage
 * one JSON file there, run GameContent::Load on the copy and search the collected problems or the
 * captured log for the expected text. A control test loads the shipped content unchanged. The
 * sprite tests write small index and picture files for engine::SpriteLibrary, and the last test
 * hands recipes straight to engine::SoundRecipe::Parse. The edit must be on disk before loading
 * starts, and a log capture must exist before the code whose errors it is to hold.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "../persistence/TempDir.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "scenes/GameContent.h"
#include "scenes/GameSettings.h"

using nlohmann::json;

namespace {

// Numbers in content that crashed the game or turned into garbage in its state: each is refused
// by name, before it reaches a float or an int, and the gameplay scene does not start on it.
struct HostileNumber {
    // Path relative to the content folder, used both to read the copied file and to write it back.
    const char* file;
    // Edits the parsed document in place. It runs on the copy only, so a case can overwrite
    // whatever it likes.
    std::function<void(json&)> change;
    // The dotted path exactly as the message quotes it, with list positions in brackets, as in
    // queue.waypoints[0].
    const char* field;
    // The text that follows the quoted field in the message. It is matched as part of a longer
    // string, so a case may give just the start of the reason and leave out the limits.
    const char* why;
};

// A case passes when at least one entry in gameplayProblems contains the field and the reason
// together. Other problems may be reported beside it, so an edit that upsets several checks still
// passes as long as the expected one is among them.
TEST(HostileContentTest, NumbersOutOfTheirTypeOrMeaningAreRefusedByName) {
    // These two strings are named locals because the cases keep only the pointers from c_str().
    // They have to stay alive and unmodified for as long as the array is used.
    const std::string big = "must be a number between -1e+09 and 1e+09";
    const std::string whole = "must be a whole number between -1000000000 and 1000000000";
    const HostileNumber cases[] = {
        // 1e300 became infinity, then NaN in the castle's and the characters' health.
        {"battle/characters.json", [](json& d) { d["characters"]["enemy_raider"]["health"] = 1e300; },
         "characters.enemy_raider.health", big.c_str()},
        {"battle/battlefield.json", [](json& d) { d["castle"]["baseHealth"] = -1e300; }, "castle.baseHealth", big.c_str()},
        // An offset of 1e300 made the renderer read past a buffer inside SDL.
        {"battle/battlefield.json", [](json& d) { d["weapon"]["offset"] = {1e300, 0}; }, "weapon.offset",
         "must be a point [x, y] of numbers between"},
        {"battle/battlefield.json", [](json& d) { d["queue"]["waypoints"][0] = {0, 1e300}; }, "queue.waypoints[0]",
         "must be a point [x, y]"},
        // 2^64-1 wrapped to -1 on its way into an int.
        {"progression/progression.json", [](json& d) { d["score"]["startScore"] = 18446744073709551615ull; },
         "score.startScore", whole.c_str()},
        {"progression/progression.json", [](json& d) { d["gold"]["startGold"] = -9223372036854775807ll - 1; },
         "gold.startGold", whole.c_str()},
        {"progression/progression.json", [](json& d) { d["score"]["startScore"] = 2000000; }, "score.startScore",
         "must lie between -1e+06 and 1e+06"},
        {"battle/characters.json", [](json& d) { d["characters"]["enemy_raider"]["scoreAmount"] = 200000; },
         "characters.enemy_raider.scoreAmount", "must lie between -100000 and 100000"},
        {"battle/characters.json", [](json& d) { d["characters"]["enemy_raider"]["goldDropAmount"] = -1; },
         "characters.enemy_raider.goldDropAmount", "must lie between 0 and 100000"},
        {"battle/battlefield.json", [](json& d) { d["castle"]["damageOvertimeValueIncrease"] = -0.5; },
         "castle.damageOvertimeValueIncrease", "must not be negative"},
        {"battle/battlefield.json", [](json& d) { d["pools"]["bullets"]["amountToPool"] = 100000000; },
         "pools.bullets.amountToPool", "must lie between 0 and 1000"},
        {"battle/characters.json", [](json& d) { d["characters"]["enemy_raider"]["moraleAmountToCastle"] = 2.5; },
         "characters.enemy_raider.moraleAmountToCastle", whole.c_str()},
        // Each further limit a table declares, just past it.
        {"battle/characters.json", [](json& d) { d["characters"]["enemy_raider"]["damage"] = -1; },
         "characters.enemy_raider.damage", "must not be negative"},
        {"battle/battlefield.json", [](json& d) { d["camera"]["baseScreenWidth"] = 0; }, "camera.baseScreenWidth",
         "must be greater than 0"},
        {"battle/battlefield.json", [](json& d) { d["camera"]["baseCameraOrtographicSize"] = -5; },
         "camera.baseCameraOrtographicSize", "must be greater than 0"},
        {"battle/battlefield.json", [](json& d) { d["camera"]["shakeDuration"] = -1; }, "camera.shakeDuration",
         "must not be negative"},
        {"battle/battlefield.json", [](json& d) { d["slash"]["clipLength"] = -0.1; }, "slash.clipLength", "must not be negative"},
        {"fx/effects.json", [](json& d) { d["hudPulses"]["goldMaxSize"] = 5; }, "hudPulses.goldMaxSize",
         "must be greater than 1 and at most 4"},
        {"fx/effects.json", [](json& d) { d["hudPulses"]["scoreMaxFontScale"] = 1; }, "hudPulses.scoreMaxFontScale",
         "must be greater than 1 and at most 4"},
        {"fx/effects.json", [](json& d) { d["hudPulses"]["scoreDuration"] = 0; }, "hudPulses.scoreDuration",
         "must be greater than 0"},
        {"fx/effects.json", [](json& d) { d["hudPulses"]["upgradeButtonDuration"] = -1; }, "hudPulses.upgradeButtonDuration",
         "must be greater than 0"},
        {"fx/effects.json", [](json& d) { d["hudPulses"]["upgradeButtonMaxSize"] = 3; }, "hudPulses.upgradeButtonMaxSize",
         "must be greater than 1 and at most 2"},
        {"battle/characters.json", [](json& d) { d["characters"]["enemy_raider"]["goldDropProbability"] = 1.5; },
         "characters.enemy_raider.goldDropProbability", "must lie between 0 and 1"},
        {"battle/battlefield.json", [](json& d) { d["characterTemplate"]["hitDuration"] = 0; }, "characterTemplate.hitDuration",
         "must be greater than 0"},
        {"progression/gadgets.json", [](json& d) { d["effects"]["shield"]["health"] = 0; }, "effects.shield.health",
         "must be greater than 0"},
        {"progression/gadgets.json", [](json& d) { d["effects"]["enemySpawnModifier"] = 2; }, "effects.enemySpawnModifier",
         "must lie between 0 and 1"},
        {"fx/effects.json", [](json& d) { d["music"]["volume"] = 2; }, "music.volume", "must lie between 0 and 1"},
        {"fx/effects.json",
         [](json& d) {
             // Appending 17 copies to a list that already has its first layer gives at least 18
             // entries, however many are shipped. The expected text stops at "must hold", so it
             // does not depend on the limits the message goes on to state.
             for (int i = 0; i < 17; ++i) d["parallaxLayers"].push_back(d["parallaxLayers"][0]);
         },
         "parallaxLayers", "must hold"},
    };
    // The shipped folder is only a source to copy from. The edited copy is passed to Load by path,
    // so the application's own content path stays as it was and needs no restoring.
    const std::string shipped = engine::Application::contentPath();
    for (const HostileNumber& c : cases) {
        SCOPED_TRACE(c.field);
        TempDir dir;
        // The whole tree is copied, not just the file under test, because Load is given a folder
        // and looks for the other content files there too. A fresh folder for each case keeps one
        // edit from showing up in the next.
        std::filesystem::copy(shipped, dir.path, std::filesystem::copy_options::recursive);
        json doc = json::parse(engine::Files::ReadAll(dir / c.file));
        // The order matters here: the edit is made in memory, and the loader sees it only after
        // the document has been written back over the copied file.
        c.change(doc);
        engine::Files::WriteAll(dir / c.file, doc.dump());
        engine::LogCapture log;
        GameContent content;
        content.Load(dir.str());
        // For the castle's health this gives "field 'castle.baseHealth' must be a number between
        // -1e+09 and 1e+09". Having field and reason in one string means that a right reason given
        // for the wrong field does not count.
        const std::string expected = std::string("field '") + c.field + "' " + c.why;
        bool named = false;
        for (const std::string& p : content.gameplayProblems) named |= p.find(expected) != std::string::npos;
        // When the expected text is missing, the failure shows it next to the first problem that
        // was reported. The check for an empty list comes first because there is no element 0 to
        // print when nothing was refused.
        EXPECT_TRUE(named) << expected << "\n"
                           << (content.gameplayProblems.empty() ? "(nothing refused)" : content.gameplayProblems[0]);
    }
}

// A key no table names is refused in every content file, with its file, its path and the key it
// was probably meant to be: a designer who types upgradePrise no longer gets the default silently.
TEST(HostileContentTest, AKeyTheGameDoesNotKnowIsNamedWithTheNearestInEveryFile) {
    // One misspelt key: the file it goes into, the object that receives it, the key itself and the
    // message expected in the log.
    struct Case {
        const char* file;
        const char* at;  // the object, as a JSON pointer
        const char* key;
        const char* named;
    };
    // The messages spell out the suggestion as well, so these cases also pin which known key
    // counts as nearest. The sprite index words its path differently from the others, with the
    // sprite's name in quotes and no leading "field".
    const Case cases[] = {
        {"battle/battlefield.json", "/castle", "baseHelth", "field 'castle.baseHelth' is not a field the game knows; did you mean 'baseHealth'?"},
        {"battle/battlefield.json", "", "cammera", "field 'cammera' is not a field the game knows; did you mean 'camera'?"},
        {"battle/characters.json", "/characters/enemy_raider", "goldDropAmmount",
         "field 'characters.enemy_raider.goldDropAmmount' is not a field the game knows; did you mean 'goldDropAmount'?"},
        {"battle/waves.json", "/waves/0/enemyCharacters/0", "spawnProbabilty",
         "field 'waves[0].enemyCharacters[0].spawnProbabilty' is not a field the game knows; did you mean 'spawnProbability'?"},
        {"progression/progression.json", "/morale/sprites", "hapy",
         "field 'morale.sprites.hapy' is not a field the game knows; did you mean 'happy'?"},
        {"progression/gadgets.json", "/effects/shield", "helth",
         "field 'effects.shield.helth' is not a field the game knows; did you mean 'health'?"},
        {"ui/upgrade_trees.json", "/trees/0/upgrades/0", "upgradePrise",
         "field 'trees[0].upgrades[0].upgradePrise' is not a field the game knows; did you mean 'upgradePrice'?"},
        {"ui/upgrade_trees.json", "/startModifiers", "weaponDamageModifer",
         "field 'startModifiers.weaponDamageModifer' is not a field the game knows; did you mean 'weaponDamageModifier'?"},
        {"ui/menus.json", "/revive", "countdownText",
         "field 'revive.countdownText' is not a field the game knows; did you mean 'countdownTexts'?"},
        {"fx/effects.json", "/clouds", "cloudSped", "field 'clouds.cloudSped' is not a field the game knows; did you mean 'cloudSpeed'?"},
        {"tutorial/tutorial.json", "/allyCharacter", "charTipe",
         "field 'allyCharacter.charTipe' is not a field the game knows; did you mean 'charType'?"},
        {"input/actions.json", "/actions/0", "bindigs", "field 'actions[0].bindigs' is not a field the game knows; did you mean 'bindings'?"},
        // Read by the engine's own readers: logged, and left out.
        {"sprites/sprites.json", "/castle", "widht", "\"castle\".widht is not a field the game knows; did you mean 'width'?"},
        {"sounds/sounds.json", "/sounds/Coin", "lenght", "field 'sounds.Coin.lenght' is not a field the game knows; did you mean 'length'?"},
        {"text/ui_text.json", "", "fallbak", "field 'fallbak' is not a field the game knows; did you mean 'fallback'?"},
    };
    const std::string shipped = engine::Application::contentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        TempDir dir;
        std::filesystem::copy(shipped, dir.path, std::filesystem::copy_options::recursive);
        json doc = json::parse(engine::Files::ReadAll(dir / c.file));
        // The wrong key is added next to the existing ones instead of replacing one, so the
        // correctly spelt field keeps its shipped value and the complaint is about the extra key.
        // An empty pointer addresses the whole document, which is how "cammera" lands at the top
        // level. The right side is evaluated first, so the object test sees the target before the
        // key is inserted.
        doc[json::json_pointer(c.at)][c.key] = doc[json::json_pointer(c.at)].is_object() ? json(1) : json();
        engine::Files::WriteAll(dir / c.file, doc.dump());
        engine::LogCapture log;
        GameContent content;
        // The capture is already in place at this point, since the messages looked for below are
        // logged while the content loads or when the sound is made.
        content.Load(dir.str());
        (void)content.sounds.Make("Coin");  // a recipe is read when its sound is made
        bool named = false;
        // The log is searched here instead of gameplayProblems, because it is the one place where
        // the messages of the game's tables and those of the engine's own readers can both be
        // found.
        for (const std::string& e : log.Errors()) named |= e.find(c.named) != std::string::npos;
        EXPECT_TRUE(named) << ::testing::PrintToString(log.Errors());
    }
}

// The counterpart of the refusal tests: a limit set tighter than what the game ships with would
// fail here, while the cases above would still pass.
TEST(HostileContentTest, TheShippedContentStaysWithinEveryLimit) {
    engine::LogCapture log;
    GameContent content;
    content.Load(engine::Application::contentPath());
    // The streamed message is evaluated only when the expectation fails, and then the list has at
    // least one entry, so reading element 0 is valid.
    EXPECT_TRUE(content.gameplayProblems.empty()) << content.gameplayProblems[0];
    EXPECT_TRUE(content.mainMenuProblems.empty());
}

// Sprite index entries that crashed inside SDL_image (a width of 25,000; 60,000 took 17 GB
// first), or read files from outside the sprite folder: refused, and the sprite takes its
// defaults.
TEST(HostileContentTest, SpriteIndexEntriesBeyondTheCapsTakeTheDefaults) {
    // The entry is the JSON value stored under "box" in the index, and the other field is the part
    // of the error that has to appear.
    struct Case {
        const char* entry;
        const char* mentions;
    };
    // Each entry has a single bad field, which is why exactly one error is expected below. The
    // "./../box.svg" case shows that a harmless first step does not hide a path that then climbs
    // out of the folder.
    const Case cases[] = {
        {R"({"width": 25000})", "\"box\".width must be a whole number of pixels from 0 to 4096"},
        {R"({"width": 18446744073709551615})", "\"box\".width must be a whole number of pixels from 0 to 4096"},
        {R"({"file": "../../game.json"})", "\"box\".file must name a file inside the sprite folder"},
        {R"({"file": "/etc/passwd"})", "\"box\".file must name a file inside the sprite folder"},
        {R"({"file": "./../box.svg"})", "\"box\".file must name a file inside the sprite folder"},
        {R"({"pixelsPerUnit": 1e300})", "\"box\".pixelsPerUnit must be a number above 0"},
        {R"({"pivot": [1e300, 0]})", "\"box\".pivot must be [x, y]"},
    };
    // The folder and its picture are shared by all cases, and only sprites.json is rewritten. The
    // picture is named after the sprite, so "box" can still be found when its entry gives no
    // usable file.
    TempDir dir;
    engine::Files::WriteAll(dir / "box.svg",
                            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::Files::WriteAll(dir / "sprites.json", std::string(R"({"box": )") + c.entry + "}");
        engine::LogCapture log;
        // A new library is built for each case after the index has been written, so no sprite from
        // an earlier entry can be handed out again.
        engine::SpriteLibrary sprites(dir.str());
        const auto box = sprites.Get("box");
        // This is an assertion, not an expectation, because the next line reads element 0. It also
        // catches an entry that is reported twice.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(c.mentions), std::string::npos) << log.Errors()[0];
        // A refused field must not cost the sprite its picture: box.svg is still loaded at its own
        // width of 10, with 100 pixels per unit and the pivot in the middle.
        EXPECT_FALSE(box->texture->IsPlaceholder());
        EXPECT_EQ(box->texture->Width(), 10);
        EXPECT_FLOAT_EQ(box->pixelsPerUnit, 100);
        EXPECT_FLOAT_EQ(box->pivotX, 0.5f);
    }
    // Within the cap and inside the folder, the entry is taken.
    std::filesystem::create_directories(dir.path / "sub");
    std::filesystem::copy_file(dir / "box.svg", dir / "sub/box.svg");
    // The path contains ".." but resolves to sub/box.svg, so what counts is where a path ends up,
    // not whether it has a step upwards. The width is the cap itself, which shows that 4096 is
    // still allowed, and the picture 10 wide is drawn at that size.
    engine::Files::WriteAll(dir / "sprites.json", R"({"box": {"file": "sub/../sub/box.svg", "width": 4096}})");
    engine::LogCapture log;
    engine::SpriteLibrary sprites(dir.str());
    EXPECT_EQ(sprites.Get("box")->texture->Width(), 4096);
    EXPECT_TRUE(log.Errors().empty());
}

// Picture files that claim more than a sprite may have are refused before any loader allocates
// what they claim (an SVG a million pixels tall asked for about a terabyte, a negative side
// leaked inside the SVG loader); the sprite shows the placeholder and the log names the file.
TEST(HostileContentTest, SpriteFilesBeyondTheCapsAreRefusedBeforeTheyAreRead) {
    // Builds only the start of a PNG file, the signature and the header chunk, with no picture
    // data after it. That is enough to claim any size while the file stays 33 bytes long.
    auto png = [](uint32_t w, uint32_t h) {
        std::string s = "\x89PNG\r\n\x1a\n";
        // The explicit length keeps the leading NUL bytes, which would otherwise end the string at
        // once. The value 13 is the size of the header chunk's data: two sides of four bytes each
        // and five more bytes.
        s += std::string("\0\0\0\x0d", 4) + "IHDR";
        // PNG stores numbers with the highest byte first, so 100000 is written as 00 01 86 a0.
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
        // Nine bytes, counted explicitly because most are NUL: the five that complete the header
        // data and four zeros where the chunk's checksum goes.
        return s + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    };
    // The shared end of most SVG cases. Each case supplies its own opening root tag, and this adds
    // a shape and closes the root.
    const std::string box = R"(<rect width="10" height="10"/></svg>)";
    struct Case {
        const char* what;
        std::string file, text;
        // Goes into the index as the sprite's width. With 0 the size comes from the picture
        // itself, so a case with 110 shows that asking for a small width does not excuse a file
        // that claims a huge height.
        int indexWidth;
        const char* refused;  // null: loaded, within the cap
    };
    const Case cases[] = {
        {"a million pixels tall", "box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1000000">)" + box, 110,
         "larger than 4096 pixels a side"},
        {"a million pixels tall at its own size", "box.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1000000">)" + box, 0, "larger than 4096 pixels a side"},
        {"a negative width", "box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="-5" height="10">)" + box, 110,
         "its size cannot be read"},
        {"a width in percent", "box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="10">)" + box, 110,
         "its size cannot be read"},
        {"a size in millimetres", "box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="20mm">)" + box, 110,
         nullptr},
        {"a size in millimetres a kilometre tall", "box.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="100000mm">)" + box, 0, "larger than 4096 pixels a side"},
        {"no size but a viewBox", "box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)" + box, 0, nullptr},
        {"no size at all", "box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg">)" + box, 0, "its size cannot be read"},
        // The loader reads the file as a whole: a root in a comment is none, and a later svg
        // element's size is the one it takes.
        {"a root in a comment ahead of one a million pixels tall", "box.svg",
         R"(<!-- <svg width="10" height="10"> --><svg xmlns="http://www.w3.org/2000/svg" width="1" height="1000000">)" + box,
         110, "larger than 4096 pixels a side"},
        {"an inner svg with a negative width", "box.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><svg width="-5" height="10">)" + box + "</svg>", 110,
         "its size cannot be read"},
        // The loader's text ends at its first NUL: a root cut short there is no root.
        {"a NUL inside the root", "box.svg",
         std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" he)") + '\0' + R"(ight="10">)" + box, 110,
         "its size cannot be read"},
        {"an attribute the loader reads as a name", "box.svg",
         R"(<svg xmlns2"http://www.w3.org/2000/svg" width="-5" height="10"><rect width="0gi 2he"ht="10"<>//svg>)", 110,
         "its size cannot be read"},
        {"a PNG header of 100000 a side", "box.png", png(100000, 100000), 0, "larger than 4096 pixels a side"},
        {"a PNG header of 0 a side", "box.png", png(0, 10), 0, "empty image"},
        {"something else named .png", "box.png", "BM\x36\0\0\0\0\0\0\0", 0, "not a PNG picture"},
    };
    // Each case has its own folder, so a box.svg left by one case cannot stand in for the box.png
    // of another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        engine::Files::WriteAll(dir / c.file, c.text);
        engine::Files::WriteAll(dir / "sprites.json",
                                R"({"box": {"file": ")" + c.file + R"(", "width": )" + std::to_string(c.indexWidth) + "}}");
        engine::LogCapture log;
        engine::SpriteLibrary sprites(dir.str());
        const auto sprite = sprites.Get("box");
        // A refused file must still give a sprite with a texture. Code that draws it gets the
        // placeholder, not a null pointer.
        ASSERT_TRUE(sprite && sprite->texture);
        if (c.refused) {
            EXPECT_TRUE(sprite->texture->IsPlaceholder());
            ASSERT_FALSE(log.Errors().empty());
            // The last error is the one compared, so earlier lines in the log do not matter. The
            // assertion above guarantees that there is one to read.
            EXPECT_NE(log.Errors().back().find(c.refused), std::string::npos) << log.Errors().back();
            EXPECT_NE(log.Errors().back().find(c.file), std::string::npos);
            continue;
        }
        // Drawn at any size it is asked for, the raster stays within the cap (a picture loaded
        // whole is its own raster).
        for (int width : {110, 4096}) {
            // The second width is what tests the cap on height. The picture of 10mm by 20mm is
            // twice as tall as it is wide, so at 4096 wide it would need 8192 pixels of height,
            // and the raster has to come out smaller. The one with the 20 by 10 viewBox needs only
            // 2048.
            const engine::Texture* raster =
                sprite->texture->IsScalable() ? sprite->texture->RasterAt(width, 0) : sprite->texture.get();
            ASSERT_TRUE(raster) << width;
            EXPECT_LE(raster->Width(), engine::SpriteLibrary::kMaxSpriteSize);
            EXPECT_LE(raster->Height(), engine::SpriteLibrary::kMaxSpriteSize);
        }
    }
}

// Tests each cap from both sides: a recipe exactly at the limits is parsed, and one layer or one
// note more is refused.
TEST(HostileContentTest, SoundRecipesHaveCapsOnLayersAndNotes) {
    const json layer = {{"wave", "sine"}, {"duration", 0.1}};
    // Builds a recipe of identical layers. With a note count of 0 the "notes" key is left out
    // altogether, so the case with too many layers cannot fail because of its notes.
    auto recipe = [&](size_t layers, size_t notes) {
        json r = {{"length", 1.0}, {"layers", json::array()}};
        json l = layer;
        std::string tune;
        // Each round adds one note and a separating space, so the number of rounds is the number
        // of notes in the tune.
        for (size_t i = 0; i < notes; ++i) tune += "C5:0.01 ";
        if (notes) l["notes"] = tune;
        for (size_t i = 0; i < layers; ++i) r["layers"].push_back(l);
        return r;
    };
    struct Case {
        size_t layers, notes;
        const char* error;  // empty: taken
    };
    // The first case fills all 16 layers with 512 notes each, 8192 in total, and is accepted, so
    // the note limit applies to each layer and not to the whole recipe. The others use 17 layers
    // and 513 notes.
    const Case cases[] = {
        {engine::SoundRecipe::kMaxLayers, engine::SoundRecipe::kMaxNotes, ""},
        {engine::SoundRecipe::kMaxLayers + 1, 0, "field 'sounds.X.layers' must be a list of 1 to 16 layers"},
        {1, engine::SoundRecipe::kMaxNotes + 1, "field 'sounds.X.layers[0].notes' must hold at most 512 notes"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto parsed = engine::SoundRecipe::Parse(recipe(c.layers, c.notes), "sounds.X", error);
        // A result and an error exclude each other: a parsed recipe must leave the error empty,
        // and a refused one must return no value.
        EXPECT_EQ(parsed.has_value(), std::string(c.error).empty()) << c.layers << " " << c.notes;
        // The whole message is compared here, not a part of it. The "sounds.X" given to Parse
        // comes back as the start of the field's path.
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // A length of 61 is just past the upper bound of 60. The single layer is the plain one from
    // above, so the length is the only thing to object to.
    EXPECT_FALSE(engine::SoundRecipe::Parse({{"length", 61}, {"layers", {layer}}}, "sounds.X", error));
    EXPECT_EQ(error, "field 'sounds.X.length' must be a number from 0.01 to 60");
}

} // namespace
