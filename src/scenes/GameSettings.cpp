/*
 * Turns the text of a JSON settings file into a GameSettings and answers with usable settings
 * whatever the input is. Load fetches the text and hands it to Parse, which fills a default-built
 * object through the field table and then checks the one rule that table cannot express, the build
 * order. Problems gather in the ContentReader and are logged together at the end.
 */
#include "scenes/GameSettings.h"

#include <algorithm>

#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "scenes/SettingsReader.h"

using engine::Log;

// The match is exact and case-sensitive. The field table uses this function as the validator of
// "platform".
bool GameSettings::KnownPlatform(const std::string& name) {
    static const std::vector<std::string> known{"Android", "IPhonePlayer", "WindowsPlayer", "OSXPlayer", "LinuxPlayer",
                                                "WebGLPlayer"};
    return std::find(known.begin(), known.end(), name) != known.end();
}

GameSettings GameSettings::Load(const std::string& path) {
    std::string text;
    try {
        text = engine::Files::ReadAll(path);
    } catch (const std::exception& e) {
        Log::Error(std::string("Game settings could not be read, the built-in ones are used: ") + e.what());
        return {};
    }
    return Parse(text, path);
}

GameSettings GameSettings::Parse(const std::string& text, const std::string& sourceName) {
    GameSettings settings;
    ContentReader r(sourceName);
    nlohmann::json doc;
    if (!r.OpenText(text, doc)) {
        r.LogProblems("the built-in game settings are used");
        return settings;
    }
    // Scene names have to be read before the check below, because the allowed names are the ones
    // now in settings, not fixed words.
    r.Read(doc, "", settings);
    // The build order may only name the four scenes, each once.
    const std::vector<std::string> known{settings.introScene, settings.loadingScene, settings.mainMenuScene,
                                         settings.gameplayScene};
    const std::vector<std::string>& order = settings.buildOrder;
    bool orderOk = true;
    // A name passes if it is known and does not occur before position i. With {"Intro", "Game",
    // "Intro"}, i = 2 finds "Intro" at position 0, so the order is refused. Leaving scenes out is
    // allowed.
    for (size_t i = 0; i < order.size(); ++i)
        if (std::find(known.begin(), known.end(), order[i]) == known.end() ||
            std::find(order.begin(), order.begin() + static_cast<long>(i), order[i]) != order.begin() + static_cast<long>(i))
            orderOk = false;
    if (!orderOk) {
        r.Refuse("buildOrder", "must name each of the four scenes at most once");
        // The whole order is replaced, not just the bad entry, and it uses the scene names as
        // read.
        settings.buildOrder = known;
    }
    r.LogProblems("the built-in value is used");
    return settings;
}
