/*
 * Checks three small services: seeded random numbers, whole-file reading and writing, and log
 * capture. The random tests draw from one shared generator, so they seed it first to be
 * repeatable. The file tests work in a directory of their own, which the fixture makes and removes
 * around a test. Failed file operations are expected to throw, and the write listener to hear of
 * finished writes alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

using engine::Files;
using engine::Random;

// Integer ranges leave out the upper bound, so Range(0, 3) gives 0, 1 or 2, while float ranges may
// return it. The seed is fixed, so the draws that must hit both ends do not vary from run to run.
TEST(RandomTest, RangesStayInsideTheirBoundsAndReachBothEnds) {
    Random::InitState(42);
    bool sawLow = false, sawTopInt = false;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawTopInt |= v == 2;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // The small allowance covers rounding in the square root and sum behind the length.
        ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawLow && sawTopInt);
    // An empty or reversed range gives back its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random::InitState(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    // Seeding again must rewind the generator fully: nothing left from the first twenty draws may
    // affect the second twenty.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);
}

class FilesTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side in separate processes
        // do not delete each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("gatehold-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since the entry count below relies on an
        // empty directory.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FilesTest, WholeFileRoundTripKeepsEveryByte) {
    // The length is given because the text holds a zero byte, at which the plain constructor would
    // stop. The carriage return and line feed would reveal any newline translation.
    const std::string bytes("a\0b\r\n\xff", 6);
    const std::string path = Files::Combine(dir.string(), "f.bin");
    Files::WriteAll(path, bytes);
    EXPECT_EQ(Files::ReadAll(path), bytes);
    Files::AtomicReplace(path, "new");
    EXPECT_EQ(Files::ReadAll(path), "new");
    // Counts what is in the directory after the replacement: f.bin alone should be there.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST_F(FilesTest, FailuresThrowWithThePath) {
    const std::string missing = Files::Combine(dir.string(), "missing.json");
    EXPECT_FALSE(Files::IsRegularFile(missing));
    EXPECT_FALSE(Files::IsRegularFile(dir.string())) << "a directory is not a regular file";
    try {
        Files::ReadAll(missing);
        // Reached only if ReadAll returns normally. The message must name the path, so that a log
        // line is enough to find the file.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
    }
    EXPECT_THROW(Files::AtomicReplace(Files::Combine(dir.string(), "no/such/dir/f"), "x"), std::runtime_error);
}

// The listener is how the browser build learns that a save must reach lasting storage: it hears
// of each finished write, with the final path (not the temporary one), and of no failed write.
TEST_F(FilesTest, TheWriteListenerHearsOfFinishedWritesOnly) {
    std::vector<std::string> heard;
    // The listener is stored beyond this call and refers to the local list, so it must be removed
    // before the test returns.
    Files::SetWriteListener([&](const std::string& path) {
        heard.push_back(path);
        EXPECT_TRUE(Files::IsRegularFile(path)) << "the file is in place when the listener hears of it";
    });
    const std::string path = Files::Combine(dir.string(), "save.json");
    Files::WriteAll(path, "a");
    Files::AtomicReplace(path, "b");
    EXPECT_THROW(Files::AtomicReplace(Files::Combine(dir.string(), "no/such/dir/f"), "x"), std::runtime_error);
    EXPECT_THROW(Files::WriteAll(Files::Combine(dir.string(), "no/such/dir/f"), "x"), std::runtime_error);
    Files::SetWriteListener(nullptr);
    // Written after the listener is gone, so the list stays at two entries: one for WriteAll and
    // one for AtomicReplace.
    Files::WriteAll(path, "c");
    EXPECT_EQ(heard, (std::vector<std::string>{path, path}));
}

// Captures nest: while the inner one lives it takes the messages, and its end hands them back to
// the outer one. The outer capture therefore holds "three" but not "one".
TEST(LogTest, CaptureSeesBothLevelsAndRestoresTheSink) {
    {
        engine::LogCapture outer;
        {
            engine::LogCapture inner;
            engine::Log::Info("one");
            engine::Log::Error("two");
            EXPECT_EQ(inner.Infos(), std::vector<std::string>{"one"});
            EXPECT_EQ(inner.Errors(), std::vector<std::string>{"two"});
        }
        engine::Log::Info("three");
        EXPECT_EQ(outer.Infos(), std::vector<std::string>{"three"});
    }
}
