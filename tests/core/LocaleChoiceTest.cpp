/*
 * Checks which locale the game selects for a given system language, and what name a language code
 * has. ChosenLocale loads a made-up list of locales, overrides the system language, boots a scene
 * with a GameManager and a LoadingManager, and reads the selection after one frame. The texts and
 * the override are global, so it puts both back before it returns.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LoadingManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

namespace {

// Builds a document with the given locales in their given order and an empty text table; the order
// matters because the first locale is the last resort. Codes go in unescaped, so they must not
// hold quotes.
std::string LocalesJson(const std::vector<std::string>& codes) {
    std::string list;
    for (const auto& c : codes) list += (list.empty() ? "" : ",") + std::string(R"({"code":")") + c + R"(","name":")" + c + "\"}";
    return R"({"locales":[)" + list + R"(],"tables":{"UI Text":{}}})";
}

// The manager picks the locale after asking the loading screen for the menu.
std::string ChosenLocale(const std::string& system, const std::vector<std::string>& codes) {
    engine::Localization::LoadText(LocalesJson(codes), "test");
    engine::Localization::SetSystemLanguageOverride(system);
    engine::Runtime rt;
    engine::SceneManager::Register("Boot", [](const engine::Scene&) {
        // Static, because the manager keeps its address after this builder has returned.
        static GameManagerSettings names;
        names.mainMenuScene = "Boot";
        engine::CreateObject("GameManager")->AddComponent<GameManager>()->settings = &names;
        engine::CreateObject("Loading")->AddComponent<LoadingManager>();
    });
    rt.Boot();
    rt.Tick(1.0 / 60);
    const engine::Locale* chosen = engine::Localization::SelectedLocale();
    // The code is copied out because Clear below drops the loaded locales.
    std::string code = chosen ? chosen->code : "(none)";
    engine::Localization::SetSystemLanguageOverride("");
    engine::Localization::Clear();
    return code;
}

TEST(LocaleChoiceTest, SystemLanguageMapsToALocaleOrTheFirstOne) {
    struct Case {
        const char* system;
        std::vector<std::string> locales;
        const char* chosen;
    };
    // An exact match wins, then "en", then the first in the list: "es" with pt and en gives en,
    // but with fr and de it gives fr. "en" does not match "en-GB", so that case falls back to pt.
    const Case cases[] = {
        {"en", {"pt", "en"}, "en"},  {"pt", {"en", "pt"}, "pt"},    {"es", {"pt", "en"}, "en"},
        {"xx", {"pt", "en"}, "en"},  {"pt", {"en", "fr"}, "en"},    {"en", {"pt", "en-GB"}, "pt"},
        {"es", {"fr", "de"}, "fr"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChosenLocale(c.system, c.locales), c.chosen) << c.system;
}

TEST(LocaleChoiceTest, LanguageNamesComeFromTheSystemCode) {
    EXPECT_EQ(engine::Localization::LanguageNameForCode("en"), "English");
    EXPECT_EQ(engine::Localization::LanguageNameForCode("pt"), "Portuguese");
    EXPECT_EQ(engine::Localization::LanguageNameForCode("es"), "Spanish");
    EXPECT_EQ(engine::Localization::LanguageNameForCode(""), "Unknown");
    EXPECT_EQ(engine::Localization::LanguageNameForCode("qq"), "Unknown");
}

} // namespace
