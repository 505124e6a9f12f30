#pragma once
#include "platform/ui/LookupSlots.h"
#include <functional>
#include <string>

#include "platform/render/GraphicsDevice.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

// A text label (UTF-8), drawn inside its rectangle at a fractional pixel size (scaled with the
// canvas). It lets touches through unless `raycastTarget` is set.
class Text : public Graphic {
public:
    static constexpr int kLookupSlot = kTextSlot;
    using LookupBase = Text;

    Text();

    std::string text;
    float fontSize = 14;
    // While an animation moves fontSize: the size its picture is made for, scaled from there on
    // the way (0 when fontSize is the one to make it for).
    float pictureFontSize = 0;
    TextAlign alignment = TextAlign::UpperLeft;

    // How big a text is, for layouts and fitters: the integrator points it at the device's
    // measurement. The default is 0.5 * fontSize per code point wide and fontSize tall.
    using MeasureFunction = std::function<Vec2(const std::string& utf8, float fontSize)>;
    static MeasureFunction measure;
    static Vec2 DefaultMeasure(const std::string& utf8, float fontSize);

    Vec2 PreferredSize() const override;
};

} // namespace engine::ui
