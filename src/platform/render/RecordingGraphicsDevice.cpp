#include "platform/render/RecordingGraphicsDevice.h"

#include <algorithm>

namespace engine {

void RecordingGraphicsDevice::Clear(Color color) {
    if (Preparing()) return;  // only what is drawn is remembered
    Call c;
    c.kind = Kind::Clear;
    c.color = color;
    calls.push_back(c);
}

void RecordingGraphicsDevice::DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                                       bool silhouette, bool flipX) {
    if (Preparing()) return;
    Call c;
    c.kind = Kind::Quad;
    c.texture = texture;
    c.center = center;
    c.size = size;
    c.rotationDegrees = rotationDegrees;
    c.color = tint;
    c.silhouette = silhouette;
    c.flipX = flipX;
    calls.push_back(c);
}

void RecordingGraphicsDevice::DrawText(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align) {
    if (Preparing()) return;
    Call c;
    c.kind = Kind::Text;
    c.text = utf8;
    c.fontSize = fontSize;
    c.color = color;
    c.box = box;
    c.align = align;
    calls.push_back(c);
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
    return {static_cast<float>(longest) * fontSize * 0.5f, static_cast<float>(lines) * fontSize * 1.2f};
}

void RecordingGraphicsDevice::Present() {
    Call c;
    c.kind = Kind::Present;
    calls.push_back(c);
    ++presents;
}

std::vector<RecordingGraphicsDevice::Call> RecordingGraphicsDevice::Quads() const {
    std::vector<Call> out;
    for (const auto& c : calls)
        if (c.kind == Kind::Quad) out.push_back(c);
    return out;
}

} // namespace engine
