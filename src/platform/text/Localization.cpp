#include "platform/text/Localization.h"

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
struct State {
    std::vector<Locale> locales;
    std::string fallback = "en";
    // table -> locale code -> key -> text
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> tables;
    std::optional<size_t> selected;
    std::string languageOverride;
    std::set<std::string> reportedMissing;
};
State& S() {
    static State s;
    return s;
}

std::string SystemLocaleCode() {
    if (!S().languageOverride.empty()) return S().languageOverride;
    SDL_Locale* list = SDL_GetPreferredLocales();
    std::string code;
    if (list && list[0].language) code = list[0].language;
    SDL_free(list);
    return code;
}
} // namespace

bool Localization::LoadFile(const std::string& path) {
    std::string text;
    try {
        text = Files::ReadAll(path);
    } catch (const std::exception& e) {
        Log::Error("String tables could not be read: " + std::string(e.what()));
        return false;
    }
    return LoadText(text, path);
}

namespace {
// Reads the tables of a document; false when one of them is not a table of texts.
bool ReadTables(const nlohmann::json& doc, const std::string& sourceName, std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>& tables) {
    for (const auto& [tableName, perLocale] : doc["tables"].items()) {
        if (!perLocale.is_object()) {
            Log::Error(sourceName + ": field 'tables." + tableName + "' must be an object of locales");
            return false;
        }
        for (const auto& [code, entries] : perLocale.items()) {
            if (!entries.is_object()) {
                Log::Error(sourceName + ": field 'tables." + tableName + "." + code + "' must be an object of texts");
                return false;
            }
            for (const auto& [key, value] : entries.items()) {
                if (!value.is_string()) {
                    Log::Error(sourceName + ": field 'tables." + tableName + "." + code + "." + key + "' must be a text");
                    return false;
                }
                tables[tableName][code].emplace(key, value.get<std::string>());
            }
        }
    }
    return true;
}
} // namespace

bool Localization::MergeFile(const std::string& path) {
    nlohmann::json doc;
    std::string error;
    try {
        if (!JsonText::ParseObject(Files::ReadAll(path), doc, error)) {
            Log::Error(path + ": " + error);
            return false;
        }
    } catch (const std::exception& e) {
        Log::Error("String tables could not be read from " + path + ": " + e.what());
        return false;
    }
    if (!doc.contains("tables") || !doc["tables"].is_object()) {
        Log::Error(path + ": field 'tables' must be an object");
        return false;
    }
    auto tables = S().tables;
    if (!ReadTables(doc, path, tables)) return false;
    S().tables = std::move(tables);
    return true;
}

bool Localization::LoadDirectory(const std::string& directory) {
    if (!LoadFile(Files::Combine(directory, "ui_text.json"))) return false;
    std::vector<std::string> others;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.path().extension() == ".json" && entry.path().filename() != "ui_text.json")
            others.push_back(entry.path().string());
    std::sort(others.begin(), others.end());
    bool ok = true;
    for (const std::string& path : others) ok = MergeFile(path) && ok;
    return ok;
}

bool Localization::LoadText(const std::string& json, const std::string& sourceName) {
    Clear();
    auto refuse = [&](const std::string& field, const std::string& why) {
        Log::Error(sourceName + ": field '" + field + "' " + why);
        Clear();
        return false;
    };
    nlohmann::json doc;
    if (std::string error; !JsonText::ParseObject(json, doc, error)) {
        Log::Error(sourceName + ": " + error);
        Clear();
        return false;
    }
    if (!doc.contains("locales") || !doc["locales"].is_array() || doc["locales"].empty())
        return refuse("locales", "must be a non-empty list");
    std::vector<Locale> locales;
    for (size_t i = 0; i < doc["locales"].size(); ++i) {
        const auto& l = doc["locales"][i];
        const std::string where = "locales[" + std::to_string(i) + "]";
        if (!l.is_object() || !l.contains("code") || !l["code"].is_string() || !l.contains("name") || !l["name"].is_string())
            return refuse(where, "needs a text 'code' and 'name'");
        locales.push_back({l["code"].get<std::string>(), l["name"].get<std::string>()});
    }
    std::string fallback = "en";
    if (doc.contains("fallback")) {
        if (!doc["fallback"].is_string()) return refuse("fallback", "must be a locale code");
        fallback = doc["fallback"].get<std::string>();
    }
    decltype(State::tables) tables;
    if (!doc.contains("tables") || !doc["tables"].is_object()) return refuse("tables", "must be an object");
    for (const auto& [tableName, perLocale] : doc["tables"].items()) {
        if (!perLocale.is_object()) return refuse("tables." + tableName, "must be an object of locales");
        for (const auto& [code, entries] : perLocale.items()) {
            if (!entries.is_object()) return refuse("tables." + tableName + "." + code, "must be an object of texts");
            for (const auto& [key, value] : entries.items()) {
                if (!value.is_string())
                    return refuse("tables." + tableName + "." + code + "." + key, "must be a text");
                tables[tableName][code][key] = value.get<std::string>();
            }
        }
    }
    S().locales = std::move(locales);
    S().fallback = fallback;
    S().tables = std::move(tables);
    return true;
}

void Localization::Clear() {
    S().locales.clear();
    S().tables.clear();
    S().selected.reset();
    S().reportedMissing.clear();
    S().fallback = "en";
}

const std::vector<Locale>& Localization::AvailableLocales() { return S().locales; }

const Locale* Localization::SelectedLocale() {
    if (!S().selected || *S().selected >= S().locales.size()) return nullptr;
    return &S().locales[*S().selected];
}

void Localization::SelectLocale(size_t index) {
    if (index < S().locales.size()) S().selected = index;
}

void Localization::SelectStartupLocale() {
    const auto& locales = S().locales;
    if (locales.empty()) return;
    const std::string system = SystemLocaleCode();
    for (const std::string& code : {system, S().fallback})
        for (size_t i = 0; i < locales.size(); ++i)
            if (!code.empty() && locales[i].code == code) {
                S().selected = i;
                return;
            }
    S().selected = 0;
}

std::string Localization::GetLocalizedString(const std::string& table, const std::string& key) {
    auto t = S().tables.find(table);
    if (t != S().tables.end()) {
        const Locale* selected = SelectedLocale();
        for (const std::string& code : {selected ? selected->code : std::string(), S().fallback}) {
            auto l = t->second.find(code);
            if (l == t->second.end()) continue;
            auto e = l->second.find(key);
            if (e != l->second.end()) return e->second;
        }
    }
    if (S().reportedMissing.insert(table + "/" + key).second)
        Log::Error("No text for key '" + key + "' in string table '" + table + "'");
    return key;
}

std::string Localization::SystemLanguage() { return LanguageNameForCode(SystemLocaleCode()); }

void Localization::SetSystemLanguageOverride(const std::string& isoCode) { S().languageOverride = isoCode; }

std::string Localization::LanguageNameForCode(const std::string& isoCode) {
    static const std::map<std::string, std::string> names{
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
        {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
        {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
        {"sr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},  {"es", "Spanish"},
        {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}, {"hi", "Hindi"},
    };
    auto it = names.find(isoCode);
    return it == names.end() ? "Unknown" : it->second;
}

} // namespace engine
