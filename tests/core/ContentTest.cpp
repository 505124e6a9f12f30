/*
 * Loads the content the game ships (settings, interface texts, sprites and sound recipes) and
 * fails if loading logs an error. Each test opens a LogCapture and then reads its error list, so
 * an error counts only if it is logged after the capture was made. The settings tests feed broken
 * or missing input instead and expect exactly one error that names the cause, with the built-in
 * values left standing.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/text/Localization.h"
#include "scenes/GameSettings.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include <nlohmann/json.hpp>

TEST(ContentTest, EveryShippedFileLoadsWithoutAnError) {
    engine::LogCapture log;
    const std::string content = engine::Application::contentPath();
    GameSettings s = GameSettings::Load(engine::Files::Combine(content, "game.json"));
    EXPECT_TRUE(engine::Localization::LoadFile(engine::Files::Combine(content, "text/ui_text.json")));
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(s.buildOrder.size(), 4u);
    engine::Localization::SelectStartupLocale();
    for (const auto& key : s.loadingScreen.descriptionsLocalizationKey)
        for (size_t i = 0; i < engine::Localization::AvailableLocales().size(); ++i) {
            engine::Localization::SelectLocale(i);
            // A lookup that gives back the key itself counts as a missing text.
            EXPECT_NE(engine::Localization::GetLocalizedString("UI Text", key), key) << key;
        }
    EXPECT_TRUE(log.Errors().empty()) << "every tip has a text in every locale";
    // The loaded texts are global state, so they are dropped before another test runs.
    engine::Localization::Clear();
}

TEST(ContentTest, BadSettingsAreNamedAndTheBuiltInValuesStand) {
    struct Case {
        const char* json;
        // Text the one error must contain: a field's path or a longer piece of the message.
        const char* field;
    };
    const Case cases[] = {
        {"[1,2]", "not a JSON object"},
        {"{\"scenes\": {\"intro\": 3}}", "scenes.intro"},
        {"{\"buildOrder\": [\"Intro\", \"Intro\"]}", "buildOrder"},
        {"{\"buildOrder\": [\"Elsewhere\"]}", "buildOrder"},
        {"{\"gameManager\": {\"gameState\": \"Dancing\"}}", "gameManager.gameState"},
        {"{\"loadingScreen\": {\"descriptionDuration\": \"long\"}}", "loadingScreen.descriptionDuration"},
        {"{\"loadingScreen\": {\"descriptionsLocalizationKey\": []}}", "loadingScreen.descriptionsLocalizationKey"},
        {"{\"loadingScreen\": {\"minimumSeconds\": -1}}", "loadingScreen.minimumSeconds"},
        {"{\"loadingScreen\": {\"minimumSeconds\": 3600}}", "loadingScreen.minimumSeconds"},
        {"{\"platform\": \"Androd\"}", "field 'platform' must be one of Android,"},
        {"{\"platform\": \"\"}", "field 'platform' must be one of Android,"},
        // A key the game does not know is named with the one it was probably meant to be.
        {"{\"loadingScreen\": {\"minimumSecond\": 1}}", "'loadingScreen.minimumSecond' is not a field the game knows; did you mean 'minimumSeconds'?"},
        {"{\"savng\": {}}", "'savng' is not a field the game knows; did you mean 'saving'?"},
    };
    // A default-built object is the yardstick, so changing a built-in value needs no change here.
    const GameSettings defaults;
    for (const Case& c : cases) {
        engine::LogCapture log;
        GameSettings s = GameSettings::Parse(c.json, "game.json");
        // One bad field must give one error, not a chain of them. ASSERT stops the test before the
        // list is indexed.
        ASSERT_EQ(log.Errors().size(), 1u) << c.json;
        EXPECT_NE(log.Errors()[0].find("game.json"), std::string::npos);
        EXPECT_NE(log.Errors()[0].find(c.field), std::string::npos) << log.Errors()[0];
        // The same four values are compared in each case, so a rejected entry may not disturb its
        // neighbours either: a minimumSeconds of 3600 leaves both its own default and the build
        // order as they were.
        EXPECT_EQ(s.buildOrder, defaults.buildOrder);
        EXPECT_EQ(s.introScene, defaults.introScene);
        EXPECT_FLOAT_EQ(s.loadingScreen.descriptionDuration, defaults.loadingScreen.descriptionDuration);
        EXPECT_FLOAT_EQ(s.loadingScreen.minimumSeconds, defaults.loadingScreen.minimumSeconds);
    }
}

TEST(ContentTest, MissingFileIsLoggedWithItsPath) {
    engine::LogCapture log;
    GameSettings s = GameSettings::Load("/nonexistent/game.json");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/nonexistent/game.json"), std::string::npos);
    EXPECT_EQ(s.mainMenuScene, "MainMenu");
}

TEST(ContentTest, EverySpriteInTheIndexLoadsAsARealPicture) {
    const std::string dir = engine::Files::Combine(engine::Application::contentPath(), "sprites");
    // parse throws on malformed JSON, which fails the test before a sprite is tried.
    const auto index = nlohmann::json::parse(engine::Files::ReadAll(engine::Files::Combine(dir, "sprites.json")));
    engine::LogCapture log;
    engine::SpriteLibrary library(dir);
    for (const auto& [name, entry] : index.items()) {
        auto sprite = library.Get(name);
        ASSERT_TRUE(sprite && sprite->texture) << name;
        // A texture that exists is not proof enough, since it may be a placeholder.
        EXPECT_FALSE(sprite->texture->IsPlaceholder()) << name;
        EXPECT_GT(sprite->WidthUnits(), 0) << name;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(ContentTest, EverySoundOfTheGameHasARecipe) {
    engine::LogCapture log;
    engine::SoundSynth synth;
    ASSERT_TRUE(synth.LoadFile(engine::SoundSynth::DefaultRecipePath()));
    // Walks the enum by number and ends at Revive, so a type placed after Revive is not reached by
    // this loop.
    for (int i = 0; i <= static_cast<int>(AudioType::Revive); ++i) {
        const auto clip = synth.Make(ToString(static_cast<AudioType>(i)));
        ASSERT_TRUE(clip) << i;
        EXPECT_FALSE(clip->IsSilent()) << ToString(static_cast<AudioType>(i));
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
