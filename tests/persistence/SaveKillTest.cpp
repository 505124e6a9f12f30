#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "TempDir.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

// A child saves over and over and is killed at a random moment, many times: the file must always
// hold a whole record, the old one or the new one.
TEST(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
    TempDir dir;
    const GameData a{1.5f, 111, true, false, false};
    const GameData b{987654.25f, 222222, false, true, true};
    {
        FileDataHandler first(dir.str(), "save.json", false, "moat");
        first.Save(a);
    }
    std::mt19937 rng(12345);
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
            FileDataHandler handler(dir.str(), "save.json", false, "moat");
            for (int i = 0;; ++i) handler.Save(i % 2 ? a : b);
        }
        ::usleep(std::uniform_int_distribution<int>(200, 5000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto record = FileDataHandler::FromJson(engine::Files::ReadAll(dir / "save.json"));
        ASSERT_TRUE(record) << "round " << round;
        ASSERT_TRUE(*record == a || *record == b) << "round " << round;
    }
    // The next start removes what the killed saves left beside the file, and only that.
    engine::Files::WriteAll(dir / "save.json.tmp-not-ours", "a file of someone else's");
    {
        engine::Application::SetPersistentDataPath(dir.str());
        engine::Runtime rt;
        engine::BuildScope scope;
        static SavingSettings saving;
        saving.fileName = "save.json";
        engine::CreateObject("Saving")->AddComponent<DataPersistenceManager>()->settings = &saving;
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"save.json", "save.json.tmp-not-ours"}));
}
