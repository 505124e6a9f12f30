#include "ui/ReviveButton.h"

#include "fx/AudioManager.h"
#include "ui/CanvasManager.h"

void ReviveButton::Revive() {
    if (CanvasManager::instance) CanvasManager::instance->EnableRewardedVideoPanel(false, true);
    // After the heal and the countdown's start, so the sound marks play coming back.
    PlayGameSound(AudioType::Revive);
}
