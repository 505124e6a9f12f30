#pragma once
#include <string>

#include "platform/runtime/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

// A button that writes the last save to the cloud slot, or reads the slot. It shows what the
// cloud is doing: it can be clicked only while signed in and no slot request is pending (dimmed
// otherwise), its icon is tinted green after a save and red after a failure, and its label, if
// it has one, says how the last one went.
class CloudSaveButton : public engine::Component {
public:
    void SaveGameCloud(bool isSaving);

    engine::ui::Button* button = nullptr;
    engine::ui::Text* stateText = nullptr;
    engine::ui::Image* icon = nullptr;
    // The label's texts, set by the scene from the string table.
    std::string signedOutText, busyText, readyText, savedText, mergedText, failedText;

    void Update() override;
};
