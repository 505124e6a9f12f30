/*
 * Feeds FileDataHandler saves that are damaged, oversized, unreadable, linked or not regular
 * files, and checks what a load and the next save do to them. The outcome depends on the cause:
 * bad content is renamed aside, which frees the name, while something that could not be read stays
 * put and is not saved over. The tests use POSIX features such as symlinks, modes and FIFOs inside
 * temporary directories. The last one turns to file names, first directly and then through
 * GameSettings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "TempDir.h"
#include "persistence/FileDataHandler.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "scenes/GameSettings.h"

using engine::Files;
using engine::LogCapture;
namespace fs = std::filesystem;

namespace {

// What a hand-made or damaged save file does to a load and to the save after it.
enum class After { Loaded, KeptAside, LeftInPlace };

// One row of the table below: make prepares save.json before the handler is constructed, and after
// names the state that must hold once Load returns.
struct HostileFile {
    const char* what;
    std::function<void(const TempDir&)> make;  // puts something at dir/save.json
    After after;
    int highScore = 0;  // of the record, when one loads
};

// Sorted because directory_iterator gives no fixed order and some callers compare the whole list.
std::vector<std::string> Entries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HostileSaveFileTest, EachFileLoadsIsKeptAsideOrIsLeftAloneAndNeverSavedOver) {
    // Returns a maker instead of writing at once, as the directory does not exist until the loop
    // reaches the row. The text is captured by value so that it outlives this call.
    auto write = [](std::string text) {
        return [text](const TempDir& dir) { Files::WriteAll(dir / "save.json", text); };
    };
    // Several numbers sit at an edge: 2147483647.0 is the largest int and loads, 2147483648 is one
    // past it. 18446744073709551615 is 2^64 - 1, whose low 32 bits are all ones, so a plain
    // narrowing would give -1. The NUL row passes its length, 17, since a bare literal would end
    // at the NUL.
    const HostileFile cases[] = {
        {"a whole number written as a float", write(R"({"highScore": 5.0, "totalPlayTime": 3})"), After::Loaded, 5},
        {"the largest score as a float", write(R"({"highScore": 2147483647.0})"), After::Loaded, 2147483647},
        {"a score with a fraction", write(R"({"highScore": 5.5})"), After::KeptAside},
        {"a score past the 32-bit range", write(R"({"highScore": 2147483648})"), After::KeptAside},
        {"a score that would wrap to -1", write(R"({"highScore": 18446744073709551615})"), After::KeptAside},
        {"a score of 1e300", write(R"({"highScore": 1e300})"), After::KeptAside},
        {"a number too large for any reader", write(R"({"totalPlayTime": 1e400})"), After::KeptAside},
        {"a NUL inside the text", write(std::string("{\"highScore\": 1\0}", 17)), After::KeptAside},
        {"a file past the size a save can have", write(std::string(FileDataHandler::maxFileBytes + 1, ' ')),
         After::KeptAside},
        // /proc/self/mem opens, and its first page cannot be read: a read error, not a broken save.
        {"a file that cannot be read",
         [](const TempDir& dir) { fs::create_symlink("/proc/self/mem", dir / "save.json"); }, After::LeftInPlace},
    };
    for (const HostileFile& c : cases) {
        TempDir dir;
        c.make(dir);
        FileDataHandler handler(dir.str(), "save.json", false, "moat");
        LogCapture log;
        const auto record = handler.Load();
        EXPECT_EQ(record.has_value(), c.after == After::Loaded) << c.what;
        if (record) {
            EXPECT_EQ(record->highScore, c.highScore) << c.what;
        }
        // Listed before the save further down, so the names show what the load alone did.
        const auto names = Entries(dir);
        switch (c.after) {
        case After::Loaded: EXPECT_TRUE(log.Errors().empty()) << c.what; break;
        case After::KeptAside:
            // A single entry under the new name means the file was moved, not copied. What follows
            // the dash in the name is left open.
            ASSERT_EQ(names.size(), 1u) << c.what;
            EXPECT_EQ(names[0].rfind("save.json.unreadable-", 0), 0u) << c.what;
            break;
        case After::LeftInPlace:
            EXPECT_EQ(names, std::vector<std::string>{"save.json"}) << c.what;
            ASSERT_EQ(log.Errors().size(), 1u) << c.what;
            EXPECT_NE(log.Errors()[0].find("stays where it is"), std::string::npos) << log.Errors()[0];
            break;
        }
        for (const auto& line : log.Lines()) EXPECT_LE(line.text.size(), 3000u) << c.what << ": the log is capped";

        // The save after the load: a file left in place is not replaced; the text is still made
        // (for the cloud copy).
        LogCapture saveLog;
        handler.Save(GameData{1, 2});
        EXPECT_TRUE(handler.GetDataToSave()) << c.what;
        if (c.after == After::LeftInPlace) {
            // is_symlink looks at the link itself without following it, so a save that had put a
            // plain file in its place would be caught.
            EXPECT_TRUE(fs::is_symlink(dir / "save.json")) << c.what;
            ASSERT_EQ(saveLog.Errors().size(), 1u) << c.what;
            EXPECT_NE(saveLog.Errors()[0].find("not saved over"), std::string::npos) << saveLog.Errors()[0];
        } else {
            // Loaded and kept-aside rows end alike: save.json holds the new record and nothing
            // else.
            EXPECT_EQ(Files::ReadAll(dir / "save.json"), FileDataHandler::ToJson(GameData{1, 2})) << c.what;
        }
    }
}

TEST(HostileSaveFileTest, AFileTheGameMayNotOpenIsLeftAlone) {
    // Mode 0 does not hold root back, so the load would succeed and the test could not show
    // anything.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempDir dir;
    Files::WriteAll(dir / "save.json", FileDataHandler::ToJson(GameData{900, 77}));
    ::chmod((dir / "save.json").c_str(), 0);
    FileDataHandler handler(dir.str(), "save.json", false, "moat");
    EXPECT_FALSE(handler.Load());
    // The file's own mode would not stop a replacement by rename, which needs rights on the
    // directory alone, so the handler itself has to decline.
    handler.Save(GameData{});
    ::chmod((dir / "save.json").c_str(), 0644);
    // Readable again by now. The old record of 900 and 77 must still be there, not the defaults
    // just offered.
    EXPECT_EQ(Files::ReadAll(dir / "save.json"), FileDataHandler::ToJson(GameData{900, 77}));
    // Neither a copy set aside nor a temporary file may be left next to the save.
    EXPECT_EQ(Entries(dir).size(), 1u);
}

TEST(HostileSaveFileTest, AHugeFileIsLoggedUpToACapThatSaysWhatWasLeftOut) {
    TempDir dir;
    const std::string text(500000, 'x');
    Files::WriteAll(dir / "save.json", text);
    FileDataHandler handler(dir.str(), "save.json", false, "moat");
    LogCapture log;
    EXPECT_FALSE(handler.Load());
    // Entry 0 is "File exists."; at() throws instead of reading past the end if the load logged
    // too little.
    const std::string line = log.Infos().at(1);
    EXPECT_EQ(line, "data before deserialization: " + std::string(FileDataHandler::maxLoggedChars, 'x') + "... (" +
                        std::to_string(text.size() - FileDataHandler::maxLoggedChars) + " more characters left out)");
}

TEST(HostileSaveFileTest, ASaveKeepsTheFilesModeAndWritesWhereALinkPoints) {
    TempDir dir;
    fs::create_directories(dir / "real");
    Files::WriteAll(dir / "real/save.json", FileDataHandler::ToJson(GameData{}));
    ::chmod((dir / "real/save.json").c_str(), 0444);
    // The relative target is resolved from the link's own directory, not from the working
    // directory, so a save that follows the link has to do the same.
    fs::create_symlink("real/save.json", dir / "save.json");
    FileDataHandler handler(dir.str(), "save.json", false, "moat");
    // Has to succeed although the target's mode is 0444: the content changes, the mode does not.
    handler.Save(GameData{5, 6});
    EXPECT_TRUE(fs::is_symlink(dir / "save.json")) << "the link stays a link";
    EXPECT_EQ(Files::ReadAll(dir / "real/save.json"), FileDataHandler::ToJson(GameData{5, 6}));
    struct stat info {};
    ASSERT_EQ(::stat((dir / "real/save.json").c_str(), &info), 0);
    // st_mode also carries the file type; & 0777 keeps the permission bits alone.
    EXPECT_EQ(info.st_mode & 0777, 0444u) << "a read-only save stays read-only";
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"real", "save.json"}));

    // A link to a file not made yet: the first save creates it there.
    fs::create_symlink("real/later.json", dir / "later.json");
    FileDataHandler later(dir.str(), "later.json", false, "moat");
    later.Save(GameData{});
    EXPECT_TRUE(fs::is_symlink(dir / "later.json"));
    EXPECT_TRUE(Files::IsRegularFile(dir / "real/later.json"));
}

// A plain open of a FIFO waits until its other end is opened, and nobody opens it here, so code
// that waited would hang this test instead of failing it.
TEST(HostileSaveFileTest, ASaveFileThatIsAFifoOrALinkToOneIsNeitherWaitedOnNorReplaced) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to a FIFO" : "a FIFO");
        TempDir dir;
        const std::string fifo = dir / (link ? "elsewhere" : "save.json");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        if (link) fs::create_symlink("elsewhere", dir / "save.json");
        FileDataHandler handler(dir.str(), "save.json", false, "moat");
        EXPECT_FALSE(handler.Load());
        // Starts after the load, so the single error counted below is the save's.
        LogCapture log;
        handler.Save(GameData{1, 2});
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("is not a regular file"), std::string::npos) << log.Errors()[0];
        struct stat info {};
        // stat follows a link, so the same check serves both passes of the loop.
        ASSERT_EQ(::stat((dir / "save.json").c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "still the FIFO, not a file of the game's";
        EXPECT_THROW(Files::ReadAll(dir / "save.json"), Files::ReadError) << "and reading it does not wait for a writer";
        EXPECT_THROW(Files::WriteAll(dir / "save.json", "x"), std::runtime_error) << "nor writing for a reader";
    }
}

TEST(HostileSaveFileTest, SavedGameNamesThatAreNotOnePlainFileAreRefused) {
    struct Case {
        // A std::string with an explicit length can hold a NUL: gate, the NUL and hold.save make
        // 14 characters. A const char* would end after gate.
        std::string name;
        bool plain;
    };
    // The rows of 255 and 256 letters mark the limit; 255 bytes is the longest name that common
    // file systems take.
    const Case cases[] = {
        {"gatehold.save", true},
        {std::string("gate\0hold.save", 14), false},
        {"", false},
        {".", false},
        {"..", false},
        {"saves/gatehold.save", false},
        {"a\\b", false},
        {"tab\there", false},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
    };
    // The size is printed as well, since an empty name or one with a NUL is hard to recognise from
    // its text.
    for (const Case& c : cases) EXPECT_EQ(Files::IsPlainFileName(c.name), c.plain) << c.name.size() << " " << c.name;

    // Through the settings file: a name with a NUL is named as the fault and the built-in one stands.
    LogCapture log;
    const GameSettings s = GameSettings::Parse(R"({"saving": {"fileName": "gate\u0000hold.save"}})", "game.json");
    EXPECT_EQ(s.saving.fileName, GameSettings{}.saving.fileName);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors()[0].find("saving.fileName"), std::string::npos) << log.Errors()[0];
}

} // namespace
