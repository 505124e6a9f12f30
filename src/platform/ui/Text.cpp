/*
 * Sets a label's defaults and sizes its text through a replaceable function, with a code point
 * estimate as the fallback.
 */
#include "platform/ui/Text.h"

namespace engine::ui {

Text::MeasureFunction Text::measure = &Text::DefaultMeasure;

Text::Text() {
    raycastTarget = false;
    color = {0.196f, 0.196f, 0.196f, 1};
}

Vec2 Text::DefaultMeasure(const std::string& utf8, float size) {
    size_t codePoints = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++codePoints;  // count every byte that starts a code point
    // Three code points at size 14 give 21 by 14.
    return {0.5f * size * static_cast<float>(codePoints), size};
}

Vec2 Text::PreferredSize() const { return measure ? measure(text, fontSize) : DefaultMeasure(text, fontSize); }

} // namespace engine::ui
