#include "ui/Countdown.h"

#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/CanvasManager.h"

void Countdown::OnEnable() {
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::Countdown);
    if (CanvasManager::instance) CanvasManager::instance->EnableTutorialScreenOverlay(true);
    StartCoroutine(CountdownSequence());
}

engine::Sequence Countdown::CountdownSequence() {
    for (int step = countdownSteps; step > 0; --step) {
        if (countdownText) countdownText->text = std::to_string(step);
        co_await engine::WaitRealSeconds{stepDuration};
    }
    if (CanvasManager::instance) CanvasManager::instance->EnableTutorialScreenOverlay(false);
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::InGame);
    gameObject->SetActive(false);
}
