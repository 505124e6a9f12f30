/*
 * Checks string lookup, merging of further files, the cut of overlong texts and the listing of
 * untranslated keys. Localization is used through static calls, so its tables and selected locale
 * are shared by the whole process: the fixture loads a small two-locale set before each test and
 * clears it afterwards. Each LogCapture is created just before the step whose errors are examined,
 * so earlier messages stay out of the counts. The last test works on a StringTables value of its
 * own instead.
 */
#include <gtest/gtest.h>

#include "persistence/TempDir.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/text/Localization.h"

using engine::Localization;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Localization::LoadText(R"({"fallback": "en",
            "locales": [{"code": "en", "name": "English"}, {"code": "pt", "name": "Portuguese"}],
            "tables": {"UI Text": {"en": {"A": "one", "B": "two"}, "pt": {"A": "um"}}}})",
                                           "test"));
    }
    void TearDown() override { Localization::Clear(); }
};

TEST_F(LocalizationTest, TheSelectedLocaleFallsBackToEnglishThenToTheKey) {
    // The index follows the order of the "locales" list: 0 is en, 1 is pt. pt has no "B", so that
    // lookup falls through to en.
    Localization::SelectLocale(1);
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "A"), "um");
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "B"), "two");
    engine::LogCapture log;
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "C"), "C");
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "C"), "C");
    EXPECT_EQ(log.Errors().size(), 1u) << "a missing key is reported once";
    // An unknown table gives the key back too. It is asked after the error count, so anything it
    // logs cannot disturb that check.
    EXPECT_EQ(Localization::GetLocalizedString("Other", "A"), "A");
}

TEST_F(LocalizationTest, FurtherFilesAddTheirEntriesAndABrokenOneChangesNothing) {
    TempDir dir;
    engine::Files::WriteAll(dir / "more.json", R"({"tables": {"UI Text": {"en": {"A": "other", "D": "four"}, "pt": {"D": "quatro"}}}})");
    // The value is a number where a text is required, which makes the merge fail; the error must
    // spell out the whole path down to "E".
    engine::Files::WriteAll(dir / "bad.json", R"({"tables": {"UI Text": {"en": {"E": 5}}}})");
    EXPECT_TRUE(Localization::MergeFile(dir / "more.json"));
    engine::LogCapture log;
    EXPECT_FALSE(Localization::MergeFile(dir / "bad.json"));
    EXPECT_NE(log.Errors().at(0).find("tables.UI Text.en.E"), std::string::npos) << log.Errors()[0];
    Localization::SelectLocale(0);
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "A"), "one") << "an entry already present is kept";
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "D"), "four");
    Localization::SelectLocale(1);
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "D"), "quatro");
}

// A text longer than a screen lays out (100,000 characters took 123 s and 3.7 GB to draw) is cut,
// at a whole character, with an error naming its file and key; shorter ones stand as written.
TEST_F(LocalizationTest, ATextLongerThanAScreenLaysOutIsCutAtAWholeCharacter) {
    const size_t most = Localization::kMaxTextLength;
    struct Case {
        std::string text;
        size_t kept;
    };
    // With a limit of 10, the third case would be nine x's and a character filling bytes 10 and
    // 11: a cut at 10 would split it, so 9 bytes are kept.
    const Case cases[] = {
        {std::string(100000, 'x'), most},
        {std::string(most, 'x'), most},
        // A two-byte character across the limit is left out whole.
        {std::string(most - 1, 'x') + "\xc3\xa7" + "tail", most - 1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        engine::Files::WriteAll(dir / "ui_text.json",
                                R"({"locales": [{"code": "en", "name": "English"}], "tables": {"UI Text": {"en": {"MENU_PLAY": ")" +
                                    c.text + R"("}}}})");
        engine::LogCapture log;
        // Loading replaces what the round before left under the same key, where MergeFile would
        // have kept the older entry.
        ASSERT_TRUE(Localization::LoadDirectory(dir.str()));
        Localization::SelectStartupLocale();
        EXPECT_EQ(Localization::GetLocalizedString("UI Text", "MENU_PLAY"), c.text.substr(0, c.kept));
        // A text of exactly the limit is whole and logs nothing.
        EXPECT_EQ(log.Errors().size(), c.text.size() > most ? 1u : 0u);
        if (c.text.size() > most) {
            EXPECT_NE(log.Errors()[0].find("ui_text.json: field 'tables.UI Text.en.MENU_PLAY'"), std::string::npos);
        }
    }
}

TEST_F(LocalizationTest, MissingNamesEachKeyWithTheLocalesThatLackIt) {
    engine::StringTables tables;
    tables.locales = {{"en", "English"}, {"pt", "Portuguese"}};
    tables.tables["UI Text"]["en"] = {{"A", "one"}, {"B", "two"}};
    tables.tables["UI Text"]["pt"] = {{"A", "um"}};
    // "A" is in both locales and so gets no entry, which is why the size is 2 and not 3. Locales
    // are listed in the order of tables.locales.
    const auto missing = tables.Missing("UI Text", {"A", "B", "C"});
    EXPECT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing.at("B"), (std::vector<std::string>{"pt"}));
    EXPECT_EQ(missing.at("C"), (std::vector<std::string>{"en", "pt"}));
    // A table that does not exist counts as lacking the key in both locales.
    EXPECT_EQ(tables.Missing("Other", {"A"}).at("A").size(), 2u);
}

} // namespace
