#pragma once
#include "platform/ui/Image.h"

// An image drawn only outside the mask above it: an overlay with a hole.
class CutoutMask : public engine::ui::Image {
public:
    engine::ui::Material materialForRendering() const override;
};
