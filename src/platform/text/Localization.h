#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

struct Locale {
    std::string code;  // "en", "pt"
    std::string name;  // "English"
};

// String tables as a directory of table files gives them: the locales, the fallback and, per
// table and locale, the texts by key.
struct StringTables {
    std::vector<Locale> locales;
    std::string fallback = "en";
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> tables;

    // The keys of `keys` that some locale of the table has no text for: "key" -> the locales.
    std::map<std::string, std::vector<std::string>> Missing(const std::string& table,
                                                            const std::vector<std::string>& keys) const;
};

// String tables per locale, the ordered list of available locales and the selected one.
// A key missing from the selected locale falls back to the fallback locale, then to the key.
class Localization {
public:
    // No text is longer: a screen lays out no more. A longer one is cut (at a whole character)
    // with an error naming its file and key.
    static constexpr size_t kMaxTextLength = 500;

    // Reads the string-table file: {"fallback": "en", "locales": [{"code", "name"}...],
    // "tables": {"UI Text": {"en": {key: text}, "pt": {...}}}}. False, with an error naming the
    // file and field, when it cannot be used; the tables then stay empty.
    static bool LoadFile(const std::string& path);
    static bool LoadText(const std::string& json, const std::string& sourceName);
    // Adds the string tables of a further file to those loaded (its locales, if any, must be
    // among the loaded ones); an entry already present is kept. False, logged, when refused.
    static bool MergeFile(const std::string& path);
    // The main file of a directory ("ui_text.json"), then every other .json there in name order.
    static bool LoadDirectory(const std::string& directory);
    // The same, read into `out` without touching the loaded tables; false (logged) when the main
    // file cannot be used or another file is refused.
    static bool ReadDirectory(const std::string& directory, StringTables& out);
    static void Clear();

    static const std::vector<Locale>& AvailableLocales();
    static const Locale* SelectedLocale();
    static void SelectLocale(size_t index);
    // Picks the system's own locale when it is available, else the fallback, else the first.
    static void SelectStartupLocale();
    static std::string GetLocalizedString(const std::string& table, const std::string& key);

    // The system language as a language name ("English", "Portuguese", ... or "Unknown").
    static std::string SystemLanguage();
    // Overrides what the system reports, for tests and the replay tool; empty restores it.
    static void SetSystemLanguageOverride(const std::string& isoCode);
    static std::string LanguageNameForCode(const std::string& isoCode);
};

} // namespace engine
