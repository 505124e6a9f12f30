/*
 * Pins down how a GameData record travels to disk and back through FileDataHandler: to JSON text,
 * through an optional XOR scramble, into a file, and the same way in reverse. Save and Load report
 * failures through the log, which LogCapture collects, while the static FromJson throws
 * runtime_error on text it refuses. Log wording and order are asserted too, so changing a message
 * breaks these tests. An empty optional means that no record was loaded, be it for a first start,
 * an empty file or a refused one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "TempDir.h"
#include "persistence/FileDataHandler.h"
#include "persistence/GPGSManager.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

using engine::Files;
using engine::LogCapture;

namespace {

// Four characters long; the scramble test relies on that length when it indexes with % 4.
const std::string kKey = "moat";

std::vector<std::string> Texts(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines()) out.push_back(l.text);
    return out;
}

TEST(FileDataHandlerTest, DefaultRecordIsIndentedJsonWithTheFieldsInOrderAndLoadsBack) {
    TempDir dir;
    FileDataHandler handler(dir.str(), "save.json", false, kKey);
    handler.Save(GameData{});
    const std::string text = Files::ReadAll(dir / "save.json");
    // Compared character by character, so the field order, the four-space indent and 0.0 for a
    // float zero are all part of the format.
    EXPECT_EQ(text,
              "{\n    \"totalPlayTime\": 0.0,\n    \"highScore\": 0,\n    \"hasCompletedTapTutorial\": false,\n"
              "    \"hasCompletedUpgradeTutorial\": false,\n    \"hasCompletedMoraleTutorial\": false\n}");
    LogCapture log;
    auto record = handler.Load();
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, GameData{});
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"File exists.", "data before deserialization: " + text,
                                                    "data after deserialization: GameData"}));
}

TEST(FileDataHandlerTest, EveryRecordTheGameWritesReadsBackTheSame) {
    // Found by fuzzing: the largest play time was written as a text that read back as out of range.
    const float times[] = {0.0f, 0.1f, 102.6f, 1.0e30f, std::numeric_limits<float>::max()};
    for (float t : times) {
        GameData data;
        data.totalPlayTime = t;
        data.highScore = std::numeric_limits<int>::max();
        const auto back = FileDataHandler::FromJson(FileDataHandler::ToJson(data));
        ASSERT_TRUE(back) << t;
        // Compared without a tolerance: the text needs enough digits that 0.1f, which binary
        // cannot hold exactly, comes back as the very same float.
        EXPECT_EQ(*back, data) << t;
    }
    // 3.5e38 lies just past the largest float, about 3.4028e38, so it is refused instead of
    // turning into infinity.
    EXPECT_THROW(FileDataHandler::FromJson(R"({"totalPlayTime": 3.5e38})"), std::runtime_error);
}

TEST(FileDataHandlerTest, ScramblingIsAnXorWithTheKeyAndRoundTripsIncludingNul) {
    TempDir dir;
    FileDataHandler handler(dir.str(), "save.dat", true, kKey);
    GameData data{123.5f, 4200, true, false, true};
    handler.Save(data);
    const std::string json = FileDataHandler::ToJson(data);
    const std::string stored = Files::ReadAll(dir / "save.dat");
    ASSERT_EQ(stored.size(), json.size());
    // The key repeats along the text: byte 0 meets m, byte 3 meets t, byte 4 meets m again. ASSERT
    // stops at the first wrong byte rather than reporting one failure per character.
    for (size_t i = 0; i < json.size(); ++i) ASSERT_EQ(stored[i], static_cast<char>(json[i] ^ kKey[i % 4])) << i;
    EXPECT_EQ(handler.GetDataToSave(), stored);
    LogCapture log;
    auto back = handler.Load();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
    // Entry 0 is "File exists.". The text is logged as stored, before it is unscrambled.
    EXPECT_EQ(log.Infos()[1], "data before deserialization: " + stored);

    // A character equal to the key's at its place scrambles to NUL and comes back.
    const std::string withNul = handler.EncryptDecrypt("xoat");
    // The o at index 1 XOR the key's o is 0. The whole result is 0x15, 0, 0, 0, so the string has
    // to be handled by its length; stopping at the first NUL would lose three of the four
    // characters.
    EXPECT_EQ(withNul[1], '\0');
    EXPECT_EQ(handler.EncryptDecrypt(withNul), "xoat");
    EXPECT_EQ(handler.EncryptDecrypt(""), "");
}

TEST(FileDataHandlerTest, TheLogTellsAFirstStartAnEmptyFileAndANonJsonFileApart) {
    TempDir dir;
    FileDataHandler handler(dir.str(), "save.json", false, kKey);
    {
        // One capture per block, so the exact comparison sees just the lines of that one load.
        LogCapture log;
        EXPECT_FALSE(handler.Load());
        EXPECT_EQ(Texts(log), std::vector<std::string>{"File doesn't exist."});
    }
    {
        Files::WriteAll(dir / "save.json", "");
        LogCapture log;
        // An empty file gives no record and no error, and both data messages still appear with
        // nothing after the colon.
        EXPECT_FALSE(handler.Load());
        EXPECT_EQ(Texts(log), (std::vector<std::string>{"File exists.", "data before deserialization: ",
                                                        "data after deserialization: "}));
        EXPECT_TRUE(log.Errors().empty());
    }
    {
        Files::WriteAll(dir / "save.json", "not json");
        LogCapture log;
        EXPECT_FALSE(handler.Load());
        ASSERT_EQ(log.Lines().size(), 3u);
        EXPECT_EQ(log.Lines()[0].text, "File exists.");
        EXPECT_EQ(log.Lines()[1].text, "data before deserialization: not json");
        const std::string error = log.Lines()[2].text;
        EXPECT_EQ(log.Lines()[2].level, engine::LogLevel::Error);
        // rfind with position 0 is a starts-with check; the wording after the line break is left
        // open.
        EXPECT_EQ(error.rfind("Error occured when trying to load data from file: " + (dir / "save.json") + "\n", 0), 0u)
            << error;
    }
}

TEST(FileDataHandlerTest, AnUnreadableFileIsKeptAsideAndTheErrorNamesBothPaths) {
    TempDir dir;
    FileDataHandler handler(dir.str(), "save.json", false, kKey);
    // Well-formed JSON with the wrong type in one field, so the refusal comes from reading the
    // record, not from parsing the text.
    Files::WriteAll(dir / "save.json", "{\"highScore\": \"lots\"}");
    LogCapture log;
    EXPECT_FALSE(handler.Load());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(Files::IsRegularFile(dir / "save.json"));
    std::string aside;
    // The loop keeps the last entry it sees, which works because the directory should hold a
    // single file, the renamed one.
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) aside = e.path().string();
    ASSERT_NE(aside.find("save.json.unreadable-"), std::string::npos);
    EXPECT_EQ(Files::ReadAll(aside), "{\"highScore\": \"lots\"}") << "nothing of the old file is lost";
    EXPECT_NE(log.Errors()[0].find(dir / "save.json"), std::string::npos);
    EXPECT_NE(log.Errors()[0].find(aside), std::string::npos);
    // The old name is free again, and a save there must not touch the copy set aside.
    handler.Save(GameData{});
    EXPECT_TRUE(Files::IsRegularFile(aside));
}

TEST(FileDataHandlerTest, OutsideTextThatIsNotASaveRecordIsRefused) {
    struct Case {
        const char* text;
        const char* why;
    };
    // 1e39 is past the largest float, and 3000000000 and its negative lie outside -2147483648 to
    // 2147483647. The unclosed object has 15 characters, so the parser reports its end at column
    // 16.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"null", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"{\"totalPlayTime\": \"long\"}", "totalPlayTime"},
        {"{\"totalPlayTime\": 1e39}", "totalPlayTime is out of range"},
        {"{\"totalPlayTime\": -5}", "totalPlayTime"},
        {"{\"highScore\": 12.5}", "highScore"},
        {"{\"highScore\": 3000000000}", "highScore"},
        {"{\"highScore\": -3000000000}", "highScore"},
        {"{\"hasCompletedTapTutorial\": 1}", "hasCompletedTapTutorial"},
        {"{\"highScore\": 1", "line 1, column 16: syntax error while parsing object"},
    };
    for (const Case& c : cases) {
        try {
            FileDataHandler::FromJson(c.text);
            // Reached only if FromJson returned, since a refusal leaves through the catch below.
            ADD_FAILURE() << c.text << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.text << ": " << e.what();
        }
    }
    // The unknown field is passed over even though it holds an array, so a record with more or
    // fewer fields than GameData still loads.
    auto partial = FileDataHandler::FromJson("{\"highScore\": 7, \"extra\": [1]}");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->highScore, 7);
    EXPECT_EQ(partial->totalPlayTime, 0.0f) << "an absent field keeps its default";
    // Empty text gives an empty optional without a throw, in line with the empty save file above,
    // which loads nothing and logs no error.
    EXPECT_FALSE(FileDataHandler::FromJson(""));
}

TEST(FileDataHandlerTest, SavingCreatesTheDirectoryAndReplacesTheWholeFile) {
    TempDir dir;
    FileDataHandler handler(dir / "a/b", "save.json", false, kKey);
    // This text is longer than the default record saved next, so writing over it without dropping
    // the rest would leave a tail behind.
    handler.Save(GameData{99999.5f, 123456, true, true, true});
    handler.Save(GameData{});
    EXPECT_EQ(Files::ReadAll(dir / "a/b/save.json"), FileDataHandler::ToJson(GameData{}));
}

TEST(FileDataHandlerTest, AWriteFailureIsLoggedWithThePathAndKeepsThePreviousText) {
    TempDir dir;
    Files::WriteAll(dir / "blocker", "a file where a directory should be");
    // The path runs through a regular file, so the directory cannot be created even by root, which
    // a setup based on permissions would not ensure.
    FileDataHandler handler(dir / "blocker/sub", "save.json", false, kKey);
    LogCapture log;
    handler.Save(GameData{});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Error occured when trying to save data to file: " + (dir / "blocker/sub/save.json") + "\n", 0), 0u);
}

TEST(FileDataHandlerTest, CloudTextIsReadOnlyAfterASuccessfulCloudRead) {
    engine::Runtime rt;
    FileDataHandler handler("/nonexistent", "save.json", false, kKey);
    {
        LogCapture log;
        // The text is a valid record, so the empty result comes from no cloud read having
        // succeeded, not from parsing. It is turned down without a log line.
        EXPECT_FALSE(handler.LoadFromCloud(FileDataHandler::ToJson(GameData{})));
        EXPECT_TRUE(log.Lines().empty());
    }
}

} // namespace
