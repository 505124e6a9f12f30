/*
 * Hands a button's scene name to the game manager, which ignores it while another change runs;
 * with no manager it only logs an error.
 */
#include "core/ChangeSceneButton.h"

#include "core/GameManager.h"
#include "platform/runtime/Log.h"

void ChangeSceneButton::ChangeScene(const std::string& scene) {
    if (!GameManager::instance) {
        engine::Log::Error("ChangeScene: there is no game manager to change the scene to '" + scene + "'");
        return;
    }
    if (scene == "MainMenu")
        GameManager::instance->SetGameState(GameState::MainMenu);
    else
        GameManager::instance->ChangeScene(scene);
}
