/*
 * Appends each draw call to one list instead of drawing it, skipping those made while preparing.
 * Neither Clear nor Present empties the list, so calls from successive frames pile up until its
 * user clears it.
 */
#include "platform/render/RecordingGraphicsDevice.h"

#include <algorithm>

namespace engine {

void RecordingGraphicsDevice::Clear(Color color) {
    if (Preparing()) return;  // only what is drawn is remembered
    calls.push_back(Call::ClearTo(color));
}

void RecordingGraphicsDevice::DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                                       bool silhouette, bool flipX) {
    if (Preparing()) return;
    calls.push_back(Call::QuadOf(texture, center, size, rotationDegrees, tint, silhouette, flipX));
}

void RecordingGraphicsDevice::DrawText(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align) {
    if (Preparing()) return;
    calls.push_back(Call::TextOf(fontSize, color, box, align, AnimatedScale(), AnimatedFontScale()));
    // TextOf leaves the letters out, so they are added to the stored call.
    calls.back().text = utf8;
}

Vec2 RecordingGraphicsDevice::MeasureText(const std::string& utf8, float fontSize) {
    if (utf8.empty()) return {};
    size_t lines = 1, longest = 0, current = 0;
    for (char ch : utf8) {
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    // For "ab\nabcd" at size 10, the longest line is 4 bytes and there are 2 lines, giving 20 by
    // 24. A trailing newline counts as another line.
    return {static_cast<float>(longest) * fontSize * 0.5f, static_cast<float>(lines) * fontSize * 1.2f};
}

void RecordingGraphicsDevice::Present() { ++presents; }

std::vector<RecordingGraphicsDevice::Call> RecordingGraphicsDevice::Quads() const {
    std::vector<Call> out;
    for (const auto& c : calls)
        if (c.kind == Kind::Quad) out.push_back(c);
    return out;
}

} // namespace engine
