#pragma once
#include "platform/ui/LayoutGroup.h"

namespace engine::ui {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
protected:
    bool IsVertical() const override { return false; }
};

} // namespace engine::ui
