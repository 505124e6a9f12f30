#pragma once
#include "platform/runtime/Component.h"

// A button that writes the last save to the cloud slot, or reads the slot.
class CloudSaveButton : public engine::Component {
public:
    void SaveGameCloud(bool isSaving);
};
