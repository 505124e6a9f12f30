/*
 * Builds the save managers on one object and connects them to a local games service whose answers
 * move on only as frames are ticked. A test prepares files with the Write helpers, calls Start
 * once, and advances time with Frames or UntilLoaded. The manager pointers are null until Start.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "core/GameManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "persistence/GPGSManager.h"
#include "platform/games/LocalGamesService.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Runtime.h"
#include "progression/HighScoreData.h"

// The three save participants on a persistent object, the local games service in a directory
// of the test's own, and a runtime ticked frame by frame.
class SaveFixture : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the runtime, whose frame hook uses the service, goes
    // before the service, and the directory goes last.
    TempDir dir;
    HighScoreData highScore;
    std::unique_ptr<engine::games::LocalGamesService> service;
    engine::Runtime rt;
    GameManager* gm = nullptr;
    DataPersistenceManager* dpm = nullptr;
    GPGSManager* gpgs = nullptr;
    const std::string fileName = "gatehold.save";

    SavingSettings saving;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.str());
        engine::Application::SetPlatform("Android");
    }
    // The platform is process-wide, so a test that changed it must not pass it on.
    void TearDown() override { engine::Application::SetPlatform("Android"); }

    void Start(engine::games::LocalGamesService::Settings settings = {}, bool scramble = false) {
        service = std::make_unique<engine::games::LocalGamesService>(dir / "games-service", settings);
        engine::games::GamesService::SetCurrent(service.get());
        // Requests are answered from this hook; without ticks they stay pending.
        rt.AddFrameHook([this] { service->Pump(); });
        // Stays open to the end of the function, so the settings are in place before it closes.
        engine::BuildScope scope;
        engine::GameObject* o = engine::CreateObject("Managers");
        gm = o->AddComponent<GameManager>();
        gm->highScoreData = &highScore;
        dpm = o->AddComponent<DataPersistenceManager>();
        saving.fileName = fileName;
        saving.useEncryption = scramble;
        dpm->settings = &saving;
        gpgs = o->AddComponent<GPGSManager>();
        gpgs->settings = &service->Client();  // as the game's: the service's settings file gives them
    }
public:
    // Public so that helpers outside the fixture can tick it.
    void Tick() { rt.Tick(1.0 / 60); }

protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    // Runs until the running load has put a record in place.
    void UntilLoaded(int limit = 120) {
        // A record alone is not enough: during a reload the old one is still there. 120 frames are
        // two seconds.
        for (int i = 0; i < limit && (!dpm->CurrentRecord() || dpm->IsAlreadyLoading() || dpm->IsWaitingForGPGS()); ++i)
            Frames(1);
        ASSERT_TRUE(dpm->CurrentRecord()) << "the load never finished";
    }
    void WriteLocal(const GameData& d) { engine::Files::WriteAll(dir / fileName, FileDataHandler::ToJson(d)); }
    void WriteLocalText(const std::string& text) { engine::Files::WriteAll(dir / fileName, text); }
    void WriteCloudText(const std::string& text) {
        engine::Files::CreateDirectories(dir / "games-service/saved-games");
        engine::Files::WriteAll(dir / ("games-service/saved-games/" + fileName + ".bin"), text);
    }
    std::string CloudText() {
        const std::string path = dir / ("games-service/saved-games/" + fileName + ".bin");
        // Tells a slot never written from an empty one.
        return engine::Files::IsRegularFile(path) ? engine::Files::ReadAll(path) : std::string("(none)");
    }
};
