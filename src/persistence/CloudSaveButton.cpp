#include "persistence/CloudSaveButton.h"

#include "persistence/GPGSManager.h"

void CloudSaveButton::SaveGameCloud(bool isSaving) {
    if (GPGSManager::instance) GPGSManager::instance->OpenSavedGame(isSaving);
}
