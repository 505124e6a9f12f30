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
    Localization::SelectLocale(1);
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "A"), "um");
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "B"), "two");
    engine::LogCapture log;
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "C"), "C");
    EXPECT_EQ(Localization::GetLocalizedString("UI Text", "C"), "C");
    EXPECT_EQ(log.Errors().size(), 1u) << "a missing key is reported once";
    EXPECT_EQ(Localization::GetLocalizedString("Other", "A"), "A");
}

TEST_F(LocalizationTest, FurtherFilesAddTheirEntriesAndABrokenOneChangesNothing) {
    TempDir dir;
    engine::Files::WriteAll(dir / "more.json", R"({"tables": {"UI Text": {"en": {"A": "other", "D": "four"}, "pt": {"D": "quatro"}}}})");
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

} // namespace
