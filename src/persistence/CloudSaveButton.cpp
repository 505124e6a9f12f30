/*
 * Hands clicks to the games-service manager and redraws the button from that manager's state each
 * frame. No result is stored here, so the button, icon and label follow the manager by themselves,
 * and each of the three may be absent. Being signed out or busy comes before the last result.
 */
#include "persistence/CloudSaveButton.h"

#include "persistence/GPGSManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// True writes the slot and false reads it.
void CloudSaveButton::SaveGameCloud(bool isSaving) {
    if (GPGSManager::instance) GPGSManager::instance->OpenSavedGame(isSaving);
}

void CloudSaveButton::Update() {
    const GPGSManager* gpgs = GPGSManager::instance.Get();
    const bool signedIn = gpgs && gpgs->IsConnectedToGooglePlay();
    const bool busy = gpgs && gpgs->IsCloudBusy();
    if (button) button->interactable = signedIn && !busy;
    if (icon) {
        const GPGSManager::CloudResult last = gpgs ? gpgs->LastCloudResult() : GPGSManager::CloudResult::None;
        engine::Color tint{1, 1, 1, 1};
        // This test comes first, so an old result's tint does not show while a new request is
        // pending.
        if (!signedIn || busy)
            tint = {0.55f, 0.55f, 0.6f, 0.8f};
        else if (last == GPGSManager::CloudResult::Saved || last == GPGSManager::CloudResult::Merged)
            tint = {0.7f, 1, 0.7f, 1};
        else if (last == GPGSManager::CloudResult::Failed)
            tint = {1, 0.6f, 0.6f, 1};
        icon->color = tint;
    }
    if (!stateText) return;
    const std::string* text = &readyText;
    if (!signedIn) {
        text = &signedOutText;
    } else if (busy) {
        text = &busyText;
    } else {
        // The manager cannot be null here, since signedIn is true only when there is one.
        switch (gpgs->LastCloudResult()) {
        case GPGSManager::CloudResult::None: text = &readyText; break;
        case GPGSManager::CloudResult::Saved: text = &savedText; break;
        case GPGSManager::CloudResult::Merged: text = &mergedText; break;
        case GPGSManager::CloudResult::Read: text = &readyText; break;  // every load reads: nothing to tell
        case GPGSManager::CloudResult::Failed: text = &failedText; break;
        }
    }
    // Compared first, so the label is written only on a change and not every frame.
    if (stateText->text != *text) stateText->text = *text;
}
