#pragma once
#include "platform/ui/LayoutGroup.h"

namespace engine::ui {

// Children stacked top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
protected:
    bool IsVertical() const override { return true; }
};

} // namespace engine::ui
