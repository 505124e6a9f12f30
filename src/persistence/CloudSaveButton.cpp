#include "persistence/CloudSaveButton.h"

#include "persistence/GPGSManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void CloudSaveButton::SaveGameCloud(bool isSaving) {
    if (GPGSManager::instance) GPGSManager::instance->OpenSavedGame(isSaving);
}

void CloudSaveButton::Update() {
    const GPGSManager* gpgs = GPGSManager::instance.Get();
    const bool signedIn = gpgs && gpgs->IsConnectedToGooglePlay();
    const bool busy = gpgs && gpgs->IsCloudBusy();
    if (button) button->interactable = signedIn && !busy;
    if (!stateText) return;
    const std::string* text = &readyText;
    if (!signedIn) {
        text = &signedOutText;
    } else if (busy) {
        text = &busyText;
    } else {
        switch (gpgs->LastCloudResult()) {
        case GPGSManager::CloudResult::None: text = &readyText; break;
        case GPGSManager::CloudResult::Saved: text = &savedText; break;
        case GPGSManager::CloudResult::KeptBetterSlot: text = &keptText; break;
        case GPGSManager::CloudResult::Read: text = &readyText; break;  // every load reads: nothing to tell
        case GPGSManager::CloudResult::Failed: text = &failedText; break;
        }
    }
    if (stateText->text != *text) stateText->text = *text;
}
