/*
 * Turns JSON action data into sets of live actions in two steps: ParseDefs checks the text and
 * yields plain definitions, and Build makes action objects from them. Standard keeps the
 * definitions per path, so later calls skip the file yet still get a set of their own. Problems
 * and FromText go through the same ParseDefs, so a text meets the same rules whichever way it
 * comes in.
 */
#include "platform/input/InputActionAsset.h"

#include <algorithm>
#include <filesystem>

#include <SDL_keyboard.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/KnownKeys.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
constexpr const char* kKeyboardPrefix = "<Keyboard>/";

// Plain copyable data, unlike InputAction, so one parsed list can be cached and built from
// repeatedly.
struct ActionDef {
    std::string name;
    InputActionType type;
    std::vector<std::string> bindings;
};

// Used only when the action file cannot be read; the file is where designers change bindings.
const std::vector<ActionDef>& BuiltInDefs() {
    static const std::vector<ActionDef> defs = {
        {"TouchPosition", InputActionType::Value, {InputAction::tapBinding}},
        {"Attack", InputActionType::Button, {"<Keyboard>/A", "<Keyboard>/Left"}},
        {"AllowToPass", InputActionType::Button, {"<Keyboard>/D", "<Keyboard>/Right"}},
    };
    return defs;
}

// SDL looks up what follows the prefix: "<Keyboard>/Left" asks for "Left" and gives SDLK_LEFT. The
// tap binding gives nothing, just like a misspelt key, so a caller that must tell them apart has
// to test for the tap first.
std::optional<SDL_Keycode> KeyOf(const std::string& binding) {
    if (binding.rfind(kKeyboardPrefix, 0) != 0) return std::nullopt;
    const SDL_Keycode key = SDL_GetKeyFromName(binding.substr(std::char_traits<char>::length(kKeyboardPrefix)).c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return key;
}

// The set the text gives; none, with the reason logged (and kept in `problem` when given), when
// it is no action set.
std::optional<std::vector<ActionDef>> ParseDefs(const std::string& json, const std::string& source,
                                                std::string* problem = nullptr) {
    // Yields nullopt, which converts to the empty result of ParseDefs, so each check can log and
    // leave in one statement.
    auto refused = [&](const std::string& why) {
        Log::Error(why);
        if (problem) *problem = why;
        return std::nullopt;
    };
    auto fail = [&](const std::string& field, const std::string& why) {
        return refused(source + ": field '" + field + "' " + why);
    };
    nlohmann::json doc;
    if (std::string error; !JsonText::ParseObject(json, doc, error)) return refused(source + ": " + error);
    // An unknown key is refused rather than skipped, so a misspelt one cannot quietly go without
    // effect.
    for (const auto& item : doc.items())
        if (item.key() != "actions") return fail(item.key().substr(0, 200), UnknownKeyReason(item.key(), {"actions"}));
    // The contains test comes first because operator[] on this non-const document would insert a
    // null for a missing key.
    if (!doc.contains("actions") || !doc["actions"].is_array()) return fail("actions", "must be a list of actions");
    std::vector<ActionDef> defs;
    for (size_t i = 0; i < doc["actions"].size(); ++i) {
        const auto& a = doc["actions"][i];
        const std::string where = "actions[" + std::to_string(i) + "]";
        if (!a.is_object()) return fail(where, "must be an object");
        for (const auto& item : a.items())
            if (item.key() != "name" && item.key() != "type" && item.key() != "bindings")
                return fail(where + "." + item.key().substr(0, 200), UnknownKeyReason(item.key(), {"name", "type", "bindings"}));
        // Here the object is const, and operator[] then requires the key to exist, so contains
        // must again come first.
        if (!a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty())
            return fail(where + ".name", "must be a non-empty text");
        ActionDef def{a["name"].get<std::string>(), InputActionType::Button, {}};
        // An action without a type is a button.
        const std::string type = a.value("type", std::string("button"));
        if (type == "value") def.type = InputActionType::Value;
        else if (type != "button") return fail(where + ".type", "must be value or button");
        if (!a.contains("bindings") || !a["bindings"].is_array())
            return fail(where + ".bindings", "must be a list of bindings");
        for (size_t b = 0; b < a["bindings"].size(); ++b) {
            const auto& binding = a["bindings"][b];
            const std::string field = where + ".bindings[" + std::to_string(b) + "]";
            if (!binding.is_string()) return fail(field, "must be text");
            const std::string path = binding.get<std::string>();
            // A misspelt key name has to be caught here: AddAction passes over a binding without a
            // key code and reports nothing.
            if (path != InputAction::tapBinding && !KeyOf(path))
                return fail(field, "must be " + std::string(InputAction::tapBinding) + " or " + kKeyboardPrefix +
                                       " and a key name, not '" + path + "'");
            def.bindings.push_back(path);
        }
        defs.push_back(std::move(def));
    }
    return defs;
}

// Makes new InputAction objects on each call, so subscribers and last values are not shared
// between sets built from the same definitions.
InputActionAsset Build(const std::vector<ActionDef>& defs) {
    InputActionAsset asset;
    for (const auto& def : defs) asset.AddAction(def.name, def.type, def.bindings);
    return asset;
}
} // namespace

std::string InputActionAsset::StandardPath() {
    return Files::Combine(Files::Combine(Application::contentPath(), "input"), "actions.json");
}

InputActionAsset InputActionAsset::Standard() {
    static std::map<std::string, std::vector<ActionDef>> byPath;  // each file read and checked once
    const std::string path = StandardPath();
    auto it = byPath.find(path);
    if (it == byPath.end()) {
        std::optional<std::vector<ActionDef>> defs;
        try {
            defs = ParseDefs(Files::ReadAll(path), path);
        } catch (const std::exception& e) {
            Log::Error("The input actions could not be read:\n" + std::string(e.what()));
        }
        if (!defs) Log::Error(path + ": the built-in touch and key bindings are used instead");
        // The fallback is cached like a good file: after one failure this path keeps the built-in
        // set until the process ends, even if the file is corrected meanwhile.
        it = byPath.emplace(path, defs ? *defs : BuiltInDefs()).first;
    }
    return Build(it->second);
}

// Reads the file on each call, past the cache in Standard. A text that fails to parse gives one
// problem, the first met, and the needed actions are then not looked for.
std::vector<std::string> InputActionAsset::Problems(const std::string& path, const std::vector<std::string>& needed) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::optional<std::vector<ActionDef>> defs;
    std::string problem;
    try {
        defs = ParseDefs(Files::ReadAll(path), name, &problem);
    } catch (const std::exception& e) {
        return {name + ": cannot be read: " + e.what()};
    }
    if (!defs) return {problem};
    std::vector<std::string> problems;
    for (const std::string& action : needed) {
        // Judges the first action of that name, the one FindAction would return; a later duplicate
        // with bindings does not make up for a first one without.
        const auto it = std::find_if(defs->begin(), defs->end(), [&](const ActionDef& d) { return d.name == action; });
        if (it == defs->end() || it->bindings.empty())
            problems.push_back(name + ": field 'actions' must hold the action '" + action +
                               "' with a binding: the game takes its commands from it");
    }
    // ParseDefs has logged its own refusal already, so only the problems found in this loop are
    // logged here.
    for (const std::string& p : problems) Log::Error(p);
    return problems;
}

bool InputActionAsset::FromText(const std::string& json, const std::string& sourceName, InputActionAsset& out) {
    const auto defs = ParseDefs(json, sourceName);
    if (!defs) return false;
    // The assignment destroys the actions `out` held, so pointers taken from it earlier become
    // invalid.
    out = Build(*defs);
    return true;
}

// Duplicate names are not refused anywhere here; the one added first is found. The set keeps
// ownership of the result.
InputAction* InputActionAsset::FindAction(const std::string& name) const {
    for (const auto& action : actions)
        if (action->name() == name) return action.get();
    return nullptr;
}

InputAction& InputActionAsset::AddAction(const std::string& name, InputActionType type,
                                         const std::vector<std::string>& bindings) {
    // A tap binding adds no key: "<Pointer>/tap" with "<Keyboard>/A" gives two binding paths but
    // one key code.
    std::vector<SDL_Keycode> keys;
    for (const auto& binding : bindings)
        if (const auto key = KeyOf(binding)) keys.push_back(*key);
    actions.push_back(std::make_unique<InputAction>(name, type, bindings, keys));
    return *actions.back();
}

} // namespace engine
