#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {

// The pointer input settings of the event system on the same object.
class StandaloneInputModule : public Component {
public:
    // A tap on nothing selectable clears the selection. Panels that keep one of their buttons
    // selected switch it off while they are shown.
    bool deselectOnBackgroundClick = true;
};

} // namespace engine::ui
