/*
 * Runs the booted game inside a test, from the main menu into play, at a screen size the test can
 * change. The constructor writes a save, sets the paths, seed and language, sizes the screen and
 * only then boots, so that the first scene already sees them. After that the test moves time on
 * with Frames, Until or Play. The text measuring function and the screen sizes are static engine
 * state, so two of these objects alive at once would overwrite each other's.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "persistence/TempDir.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

inline std::string ScreenName(engine::Vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

// The whole game booted in this process from the shipped content, drawn headless so that texts
// are measured with the real font. The screen size can change at any moment, as a window's can.
class Booted {
public:
    TempDir& dir;
    std::unique_ptr<GameBoot> boot;  // outlives the runtime, whose hooks call into it
    engine::Runtime rt;
    std::unique_ptr<engine::SdlGraphicsDevice> device;
    engine::Vec2 screen{1920, 1080};

    explicit Booted(TempDir& d, const std::string& language = "en") : dir(d) {
        std::filesystem::create_directories(dir / "save");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the boot.
        std::ofstream(dir / "save/gatehold.save") << R"({"totalPlayTime": 0.0, "highScore": 120,
            "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})";
        engine::Application::SetPersistentDataPath(dir / "save");
        engine::Random::InitState(3);
        engine::Localization::SetSystemLanguageOverride(language);
        Resize(screen);
        rt.render = [] { engine::FramePresenter::LateUpdate(); };
        boot = BootGame();
        Until([] { return engine::SceneManager::GetActiveScene().name == "MainMenu"; });
    }
    ~Booted() {
        // Text::measure holds a raw pointer to `device`. It is put back here because the members
        // are destroyed after this body, the device first among them.
        engine::ui::Text::measure = engine::ui::Text::DefaultMeasure;
        engine::Localization::SetSystemLanguageOverride("");
    }

    void Resize(engine::Vec2 s) {
        screen = s;
        engine::Camera::SetScreenSize(s);
        engine::ui::Canvas::SetScreenSize(s);
        // This assignment destroys the old device while Text::measure still points to it, so no
        // text may be measured before the new function is set below.
        device = engine::SdlGraphicsDevice::CreateHeadless(static_cast<int>(s.x), static_cast<int>(s.y));
        engine::SdlGraphicsDevice* d = device.get();
        engine::ui::Text::measure = [d](const std::string& text, float size) { return d->MeasureText(text, size); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(1.0 / 60);
        // Brings the layout up to date after the last tick, so that positions read by the test
        // belong to the current frame.
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    bool Until(const std::function<bool()>& done, int limit = 900) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // default limit of 900 frames is 15 seconds of game time.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    bool Play() {
        GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
        Until([] { return engine::SceneManager::GetActiveScene().name == "Game"; });
        return Until([] { return GameManager::instance && GameManager::instance->gameState == GameState::InGame; }, 600);
    }
    engine::GameObject* Find(const std::string& name) { return rt.FindObject(name, true); }
    // The frame as the player sees it, for a look when GATEHOLD_LAYOUT_SHOTS names a folder.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("GATEHOLD_LAYOUT_SHOTS");
        // Without a folder name this does nothing, so tests can call it freely.
        if (!folder || !*folder) return;
        engine::FramePresenter::LateUpdate();
        engine::FramePresenter::Draw(*device);
        device->Screenshot(std::string(folder) + "/" + name + "-" + ScreenName(screen) + ".png");
    }
};

