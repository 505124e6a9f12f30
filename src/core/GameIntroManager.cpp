#include "core/GameIntroManager.h"

#include "platform/runtime/SceneManager.h"

void GameIntroManager::StartLoadGameCoroutine() { StartCoroutine(LoadGame()); }

engine::Sequence GameIntroManager::LoadGame() {
    // The intro always leads to the scene of this name, whatever the game manager calls its menu.
    auto operation = engine::SceneManager::LoadSceneAsync("MainMenu");
    if (!operation) co_return;
    for (;;) {
        if (operation->isDone) StopAllCoroutines();
        co_await engine::NextFrame{};
    }
}
