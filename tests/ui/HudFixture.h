/*
 * Gives each HUD test a running gameplay canvas and puts the shared state back afterwards. The
 * constructor loads the content and creates the managers before it builds the canvas, then enters
 * play and runs one frame. The game manager, the canvas manager, the current content and the time
 * scale are reached through statics, so two of these fixtures must not be alive at once.
 */
#pragma once
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/ResourcesManager.h"
#include "scenes/GameContent.h"
#include "scenes/GameplayCanvas.h"
#include "scenes/UiFactory.h"
#include "ui/CanvasManager.h"

// The gameplay canvas as the game builds it from the shipped content, with a game manager (in
// play), gold and an event system.
class HudTest : public ::testing::Test {
protected:
    // Declared before the runtime and so destroyed after it, which keeps the content alive for the
    // objects built from it.
    GameContent content;
    engine::Runtime rt;
    engine::GameObject* canvas = nullptr;

    HudTest() {
        engine::ui::Canvas::SetScreenSize({1920, 1080});
        engine::ui::EventSystem::ClearQueue();
        content.Load(engine::Application::contentPath());
        GameContent::SetCurrent(&content);
        rt.CreateObject("GameManager")->AddComponent<GameManager>();
        rt.CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
        ResourcesManager::instance = rt.FindObjectOfType<ResourcesManager>();
        rt.CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = uifactory::Canvas("GameplayCanvas", 10);
        BuildGameplayCanvas(content, canvas);
        Gm().SetGameState(GameState::InGame);
        // One frame lets the new components start before a test touches them.
        Tick();
    }
    // A test may end with time stopped at 0 or with clicks still queued, and both would reach the
    // next test. The current content is cleared because it points at a member about to be
    // destroyed.
    ~HudTest() override {
        engine::Time::SetTimeScale(1);
        engine::ui::EventSystem::ClearQueue();
        GameContent::SetCurrent(nullptr);
    }

    // Runs one frame of 1/60 s by default; tests that count seconds pass their own step.
    void Tick(double dt = 1.0 / 60) { rt.Tick(dt); }
    GameManager& Gm() { return *GameManager::instance; }
    CanvasManager& Cm() { return *CanvasManager::instance; }
    engine::GameObject* Find(const std::string& name) { return rt.FindObject(name, true); }
};
