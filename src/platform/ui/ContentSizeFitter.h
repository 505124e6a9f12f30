#pragma once
#include "platform/ui/LookupSlots.h"
#include "platform/runtime/Component.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to what its content asks (its text, image or layout group).
class ContentSizeFitter : public Component {
public:
    static constexpr int kLookupSlot = kContentSizeFitterSlot;
    using LookupBase = ContentSizeFitter;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal();
    void SetLayoutVertical();
};

} // namespace engine::ui
