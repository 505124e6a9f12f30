#include "ui/Countdown.h"

#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Text.h"
#include "ui/CanvasManager.h"

namespace {
constexpr float kStepSeconds = 1.0f;
}

void Countdown::OnEnable() {
    InitProperties();
    StartCountdown();
}

void Countdown::InitProperties() {
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::Countdown);
    if (CanvasManager::instance) CanvasManager::instance->EnableTutorialScreenOverlay(true);
    if (settings->countdownTexts.empty()) {
        engine::Log::Error("Countdown: no countdown texts are set; play resumes at once");
        return;
    }
    if (countdownText) countdownText->text = settings->countdownTexts.front();
}

void Countdown::StartCountdown() { StartCoroutine(CountdownSequence()); }

void Countdown::DisableObject() {
    // Nothing but the countdown may be up when play resumes.
    if (CanvasManager::instance) CanvasManager::instance->HidePlayerPanels();
    if (GameManager* gm = GameManager::instance.Get()) {
        // InGame, or the tap tutorial's state of the fall, whose queue takes no normal command
        // (its time scale is 1, also between its parts, which set none of their own).
        gm->SetGameState(resumeState);
        if (resumeState == GameState::TapTutorial) gm->SetCustomTimeScale(1);
    }
    if (CanvasManager* canvas = CanvasManager::instance.Get()) {
        canvas->EnableTutorialScreenOverlay(false);
        canvas->ReopenDeferredGadgetChoice();
    }
    gameObject->SetActive(false);
}

// Real seconds, so the steps run although the time scale is 0.
engine::Sequence Countdown::CountdownSequence() {
    for (size_t i = 0;; ++i) {
        if (i >= settings->countdownTexts.size()) {
            DisableObject();
            co_return;
        }
        if (countdownText) countdownText->text = settings->countdownTexts[i];
        co_await engine::WaitRealSeconds{kStepSeconds};
    }
}
