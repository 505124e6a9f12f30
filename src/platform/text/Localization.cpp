/*
 * Loads translated texts from JSON and looks them up by table, locale and key. Loading parses into
 * a separate StringTables value and moves it into one shared state, which the lookups and the
 * locale selection read. A main document defines the locales and the fallback; further files only
 * add texts, and an entry already present wins. Loading clears the selection, so a locale has to
 * be selected after each load; until then lookups rely on the fallback locale.
 */
#include "platform/text/Localization.h"

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/KnownKeys.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
struct State {
    std::vector<Locale> locales;
    std::string fallback = "en";
    // table -> locale code -> key -> text
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> tables;
    // An index into locales, empty until a locale is selected.
    std::optional<size_t> selected;
    std::string languageOverride;
    // Holds \"table/key\" for texts already logged as missing, so a lookup repeated each frame
    // logs once.
    std::set<std::string> reportedMissing;
};
// Built on first use, so it is ready even for a call made while other static objects are starting.
State& S() {
    static State s;
    return s;
}

// The override wins over SDL. SDL lists locales by preference, so the first is taken, and only its
// language part: a country, if given, is ignored. The result is empty when SDL reports nothing.
std::string SystemLocaleCode() {
    if (!S().languageOverride.empty()) return S().languageOverride;
    SDL_Locale* list = SDL_GetPreferredLocales();
    std::string code;
    if (list && list[0].language) code = list[0].language;
    // SDL hands ownership of the list to the caller, so the code is copied out before this.
    // Freeing null is allowed.
    SDL_free(list);
    return code;
}
} // namespace

bool Localization::LoadFile(const std::string& path) {
    std::string text;
    try {
        // A failed read returns before LoadText clears anything, so the texts loaded earlier stay
        // in use.
        text = Files::ReadAll(path);
    } catch (const std::exception& e) {
        Log::Error("String tables could not be read: " + std::string(e.what()));
        return false;
    }
    return LoadText(text, path);
}

namespace {

using Tables = decltype(StringTables::tables);

// The text, cut to the longest a screen lays out, at a whole UTF-8 character.
std::string Capped(std::string text, const std::string& field) {
    if (text.size() <= Localization::kMaxTextLength) return text;
    // text[end] is the first byte to be dropped. While it is a UTF-8 continuation byte (10xxxxxx),
    // the cut would split a character, so it moves back. With a limit of 4, \"abc\" plus a
    // two-byte character has a continuation byte at 4, so end becomes 3 and \"abc\" remains.
    size_t end = Localization::kMaxTextLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    Log::Error(field + " is " + std::to_string(text.size()) + " bytes long: it is cut to " + std::to_string(end) +
               ", as no screen lays out more");
    text.resize(end);
    return text;
}

// Reads the tables of a document into `tables` (an entry already there is kept); false, logged,
// when one of them is not a table of texts.
bool ReadTables(const nlohmann::json& doc, const std::string& sourceName, Tables& tables) {
    // The callers have checked that \"tables\" exists and is an object, which this lookup on a
    // const document needs. On a failure the entries read so far stay in the output, so callers
    // pass a temporary and discard it.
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
                const std::string field = sourceName + ": field 'tables." + tableName + "." + code + "." + key + "'";
                if (!value.is_string()) {
                    Log::Error(field + " must be a text");
                    return false;
                }
                // emplace does nothing when the key exists, which is what makes the earlier text
                // win in a merge.
                tables[tableName][code].emplace(key, Capped(value.get<std::string>(), field));
            }
        }
    }
    return true;
}

// Fills out only after the whole document has passed, so a refusal leaves it as it was.
bool ParseMain(const std::string& json, const std::string& sourceName, StringTables& out) {
    auto refuse = [&](const std::string& field, const std::string& why) {
        Log::Error(sourceName + ": field '" + field + "' " + why);
        return false;
    };
    nlohmann::json doc;
    if (std::string error; !JsonText::ParseObject(json, doc, error)) {
        Log::Error(sourceName + ": " + error);
        return false;
    }
    // One unknown top-level key refuses the document, so a misspelled field is reported instead of
    // ignored. The key is cut to 200 bytes in the message.
    for (const auto& item : doc.items())
        if (item.key() != "fallback" && item.key() != "locales" && item.key() != "tables")
            return refuse(item.key().substr(0, 200), UnknownKeyReason(item.key(), {"fallback", "locales", "tables"}));
    if (!doc.contains("locales") || !doc["locales"].is_array() || doc["locales"].empty())
        return refuse("locales", "must be a non-empty list");
    StringTables read;
    // The order in the list is kept, because SelectLocale takes an index into it and index 0 is
    // the last resort at startup.
    for (size_t i = 0; i < doc["locales"].size(); ++i) {
        const auto& l = doc["locales"][i];
        const std::string where = "locales[" + std::to_string(i) + "]";
        if (!l.is_object() || !l.contains("code") || !l["code"].is_string() || !l.contains("name") || !l["name"].is_string())
            return refuse(where, "needs a text 'code' and 'name'");
        read.locales.push_back({l["code"].get<std::string>(), l["name"].get<std::string>()});
    }
    // Optional: without it the default in StringTables stands. The code is not checked against the
    // list of locales.
    if (doc.contains("fallback")) {
        if (!doc["fallback"].is_string()) return refuse("fallback", "must be a locale code");
        read.fallback = doc["fallback"].get<std::string>();
    }
    if (!doc.contains("tables") || !doc["tables"].is_object()) return refuse("tables", "must be an object");
    if (!ReadTables(doc, sourceName, read.tables)) return false;
    out = std::move(read);
    return true;
}

// Adds the texts of one more file. Its \"fallback\" and \"locales\" are accepted as keys but not
// used; those come from the main document.
bool MergeInto(const std::string& path, Tables& tables) {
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
    for (const auto& item : doc.items())
        if (item.key() != "tables" && item.key() != "fallback" && item.key() != "locales") {
            Log::Error(path + ": field '" + item.key().substr(0, 200) + "' " +
                       UnknownKeyReason(item.key(), {"fallback", "locales", "tables"}));
            return false;
        }
    if (!doc.contains("tables") || !doc["tables"].is_object()) {
        Log::Error(path + ": field 'tables' must be an object");
        return false;
    }
    // Merges into a copy and swaps it in at the end, so a file that fails halfway adds none of its
    // texts.
    Tables merged = tables;
    if (!ReadTables(doc, path, merged)) return false;
    tables = std::move(merged);
    return true;
}

// Leaves the selection alone. Its callers run Clear first, so no index from an older locale list
// survives.
void Install(StringTables read) {
    S().locales = std::move(read.locales);
    S().fallback = std::move(read.fallback);
    S().tables = std::move(read.tables);
}

} // namespace

// Maps each key that lacks a text to the codes of the locales lacking it. With locales en and de,
// where only de lacks \"quit\", the result is \"quit\" with the one entry \"de\". An empty text
// counts as present.
std::map<std::string, std::vector<std::string>> StringTables::Missing(const std::string& table,
                                                                      const std::vector<std::string>& keys) const {
    std::map<std::string, std::vector<std::string>> missing;
    const auto t = tables.find(table);
    for (const Locale& locale : locales) {
        // Stays null when the table or the locale is absent, and then every key counts as missing
        // for that locale.
        const std::map<std::string, std::string>* texts = nullptr;
        if (t != tables.end())
            if (const auto l = t->second.find(locale.code); l != t->second.end()) texts = &l->second;
        for (const std::string& key : keys)
            if (!texts || !texts->count(key)) {
                auto& where = missing[key];
                // Keeps a code from being listed twice when the same key or locale code occurs
                // more than once.
                if (std::find(where.begin(), where.end(), locale.code) == where.end()) where.push_back(locale.code);
            }
    }
    return missing;
}

// Works on the live tables and keeps the selection. When it fails, the loaded texts are unchanged.
bool Localization::MergeFile(const std::string& path) { return MergeInto(path, S().tables); }

// Reads into the caller's value without touching the shared state. If ui_text.json fails, out is
// not written; if only another file fails, out holds everything else and the result is false.
bool Localization::ReadDirectory(const std::string& directory, StringTables& out) {
    std::string text;
    const std::string main = Files::Combine(directory, "ui_text.json");
    try {
        text = Files::ReadAll(main);
    } catch (const std::exception& e) {
        Log::Error("String tables could not be read: " + std::string(e.what()));
        return false;
    }
    StringTables read;
    if (!ParseMain(text, main, read)) return false;
    std::vector<std::string> others;
    std::error_code ec;
    // With the error code passed in, a directory that cannot be opened gives an empty loop instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.path().extension() == ".json" && entry.path().filename() != "ui_text.json")
            others.push_back(entry.path().string());
    // Directory order is unspecified and the first text for a key wins, so sorting makes the
    // outcome the same on each run.
    std::sort(others.begin(), others.end());
    bool ok = true;
    // MergeInto stands before && ok so that it runs for each file even after one has failed, and
    // each bad file gets logged.
    for (const std::string& path : others) ok = MergeInto(path, read.tables) && ok;
    out = std::move(read);
    return ok;
}

bool Localization::LoadDirectory(const std::string& directory) {
    Clear();
    StringTables read;
    const bool ok = ReadDirectory(directory, read);
    // Installed even when ok is false, so one bad extra file does not cost the other texts. If the
    // main file failed, read is still empty and no locales are loaded.
    Install(std::move(read));
    return ok;
}

bool Localization::LoadText(const std::string& json, const std::string& sourceName) {
    // Clears before parsing, so refused text leaves nothing loaded, unlike a failed read in
    // LoadFile.
    Clear();
    StringTables read;
    if (!ParseMain(json, sourceName, read)) return false;
    Install(std::move(read));
    return true;
}

// The language override is kept, as it describes the system and not the loaded texts.
void Localization::Clear() {
    S().locales.clear();
    S().tables.clear();
    S().selected.reset();
    S().reportedMissing.clear();
    S().fallback = "en";
}

const std::vector<Locale>& Localization::AvailableLocales() { return S().locales; }

const Locale* Localization::SelectedLocale() {
    // Returns null when nothing is selected. The pointer goes into the locale list, so it must not
    // be held across a load or Clear.
    if (!S().selected || *S().selected >= S().locales.size()) return nullptr;
    return &S().locales[*S().selected];
}

void Localization::SelectLocale(size_t index) {
    // An index out of range is ignored and the earlier selection stays.
    if (index < S().locales.size()) S().selected = index;
}

void Localization::SelectStartupLocale() {
    const auto& locales = S().locales;
    if (locales.empty()) return;
    const std::string system = SystemLocaleCode();
    // Goes through all locales for the system code before trying the fallback. With locales de and
    // en, fallback en and system fr, the first pass finds nothing and the second selects index 1.
    // Codes must match exactly.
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
        // Falls back key by key, so a partly translated locale shows its own texts where it has
        // them and the fallback's elsewhere.
        for (const std::string& code : {selected ? selected->code : std::string(), S().fallback}) {
            auto l = t->second.find(code);
            if (l == t->second.end()) continue;
            auto e = l->second.find(key);
            if (e != l->second.end()) return e->second;
        }
    }
    // insert reports true only the first time, so each missing text is logged once until Clear.
    // The key itself is returned, which leaves something visible on screen.
    if (S().reportedMissing.insert(table + "/" + key).second)
        Log::Error("No text for key '" + key + "' in string table '" + table + "'");
    return key;
}

std::string Localization::SystemLanguage() { return LanguageNameForCode(SystemLocaleCode()); }

// Takes effect at the next SystemLanguage or SelectStartupLocale call; a locale already selected
// does not change. An empty code brings SDL's answer back.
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
    // Matches whole lower-case codes, so one with a region, such as \"en-US\", gives \"Unknown\".
    // Both \"nb\" and \"no\" give Norwegian.
    auto it = names.find(isoCode);
    return it == names.end() ? "Unknown" : it->second;
}

} // namespace engine
