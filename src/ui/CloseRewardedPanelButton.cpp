/*
 * Declines the revive offer: closing without reviving leads to game over.
 */
#include "ui/CloseRewardedPanelButton.h"

#include "ui/CanvasManager.h"

void CloseRewardedPanelButton::CloseRewardedPanel() {
    if (CanvasManager::instance) CanvasManager::instance->EnableRewardedVideoPanel(false, false);
}
