#include "scenes/GameSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"
#include "scenes/ContentReader.h"

using engine::Log;
using nlohmann::json;

namespace {

struct Reader {
    const std::string& source;
    bool ok = true;

    void Fail(const std::string& field, const std::string& why) {
        Log::Error(source + ": field '" + field + "' " + why + "; the built-in value is used");
        ok = false;
    }
    void Text(const json& obj, const char* key, const std::string& path, std::string& out) {
        if (!obj.contains(key)) return;
        if (!obj[key].is_string() || obj[key].get<std::string>().empty())
            return Fail(path + key, "must be a non-empty text");
        out = obj[key].get<std::string>();
    }
    void Flag(const json& obj, const char* key, const std::string& path, bool& out) {
        if (!obj.contains(key)) return;
        if (!obj[key].is_boolean()) return Fail(path + key, "must be true or false");
        out = obj[key].get<bool>();
    }
    void Number(const json& obj, const char* key, const std::string& path, float& out) {
        if (!obj.contains(key)) return;
        const std::optional<float> v = ContentReader::NumberValue(obj[key]);
        if (!v || *v < 0) return Fail(path + key, "must be a number between 0 and 1e+09");
        out = *v;
    }
    void TextList(const json& obj, const char* key, const std::string& path, std::vector<std::string>& out) {
        if (!obj.contains(key)) return;
        const json& list = obj[key];
        if (!list.is_array() || list.empty()) return Fail(path + key, "must be a non-empty list of texts");
        std::vector<std::string> values;
        for (const auto& v : list) {
            if (!v.is_string()) return Fail(path + key, "must be a non-empty list of texts");
            values.push_back(v.get<std::string>());
        }
        out = std::move(values);
    }
};

} // namespace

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
    json doc;
    if (std::string error; !engine::JsonText::ParseObject(text, doc, error)) {
        Log::Error(sourceName + ": " + error + "; the built-in game settings are used");
        return settings;
    }
    Reader r{sourceName};
    if (doc.contains("scenes")) {
        const json& s = doc["scenes"];
        if (!s.is_object()) {
            r.Fail("scenes", "must be an object");
        } else {
            r.Text(s, "intro", "scenes.", settings.introScene);
            r.Text(s, "loading", "scenes.", settings.loadingScene);
            r.Text(s, "mainMenu", "scenes.", settings.mainMenuScene);
            r.Text(s, "gameplay", "scenes.", settings.gameplayScene);
        }
    }
    std::vector<std::string> order = settings.buildOrder;
    r.TextList(doc, "buildOrder", "", order);
    // The build order may only name the four scenes, each once.
    const std::vector<std::string> known{settings.introScene, settings.loadingScene, settings.mainMenuScene,
                                         settings.gameplayScene};
    bool orderOk = true;
    for (size_t i = 0; i < order.size(); ++i) {
        if (std::find(known.begin(), known.end(), order[i]) == known.end() ||
            std::find(order.begin(), order.begin() + static_cast<long>(i), order[i]) != order.begin() + static_cast<long>(i))
            orderOk = false;
    }
    if (orderOk)
        settings.buildOrder = order;
    else {
        r.Fail("buildOrder", "must name each of the four scenes at most once");
        settings.buildOrder = known;
    }
    if (doc.contains("gameManager")) {
        const json& g = doc["gameManager"];
        std::string state;
        if (!g.is_object()) {
            r.Fail("gameManager", "must be an object");
        } else {
            r.Text(g, "gameState", "gameManager.", state);
            if (!state.empty()) {
                if (auto value = EnumFromString<GameState>(state))
                    settings.initialGameState = *value;
                else
                    r.Fail("gameManager.gameState", "must name a game state");
            }
        }
    }
    if (doc.contains("saving")) {
        const json& v = doc["saving"];
        if (!v.is_object()) {
            r.Fail("saving", "must be an object");
        } else {
            r.Text(v, "fileName", "saving.", settings.saving.fileName);
            const std::string& name = settings.saving.fileName;
            if (!engine::Files::IsPlainFileName(name)) {
                r.Fail("saving.fileName", "must be a plain file name (no path, no control character)");
                settings.saving.fileName = GameSettings{}.saving.fileName;
            }
            r.Flag(v, "useEncryption", "saving.", settings.saving.useEncryption);
            std::string key = settings.saving.encryptionCodeWord;
            r.Text(v, "encryptionCodeWord", "saving.", key);
            const bool fourLetters = key.size() == 4 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
            if (fourLetters)
                settings.saving.encryptionCodeWord = key;
            else
                r.Fail("saving.encryptionCodeWord", "must be four lowercase letters");
        }
    }
    r.Text(doc, "platform", "", settings.platform);
    if (doc.contains("loadingScreen")) {
        const json& l = doc["loadingScreen"];
        if (!l.is_object()) {
            r.Fail("loadingScreen", "must be an object");
        } else {
            r.Number(l, "descriptionDuration", "loadingScreen.", settings.loadingScreen.descriptionDuration);
            float minimum = settings.loadingScreen.minimumSeconds;
            r.Number(l, "minimumSeconds", "loadingScreen.", minimum);
            // Held much longer, the screen would look like a game that hangs.
            if (minimum <= GameSettings::kMaxLoadingScreenSeconds)
                settings.loadingScreen.minimumSeconds = minimum;
            else
                r.Fail("loadingScreen.minimumSeconds", "must be at most " +
                                                           std::to_string(static_cast<int>(GameSettings::kMaxLoadingScreenSeconds)) +
                                                           " seconds");
            r.TextList(l, "descriptionsLocalizationKey", "loadingScreen.", settings.loadingScreen.descriptionsLocalizationKey);
            r.Text(l, "nextSceneName", "loadingScreen.", settings.loadingScreen.nextSceneName);
        }
    }
    return settings;
}
