#pragma once
#include <string>
#include <vector>

#include "platform/render/FrameCache.h"
#include "platform/render/GraphicsDevice.h"

namespace engine {

// A device that draws nothing, remembers every call drawn and counts presents: for tests, and
// for headless runs that need no pictures.
class RecordingGraphicsDevice : public GraphicsDevice {
public:
    // The calls are the ones the real device compares frames by, made by the same builders.
    using Call = FrameCache::Call;
    using Kind = Call::Kind;

    explicit RecordingGraphicsDevice(Vec2 screenSize = {1920, 1080}) : screen(screenSize) {}

    Vec2 ScreenSize() const override { return screen; }
    void Clear(Color color) override;
    void DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                  bool silhouette = false, bool flipX = false) override;
    void DrawText(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align) override;
    // A fixed-width estimate: 0.5 em per byte, one line height per line.
    Vec2 MeasureText(const std::string& utf8, float fontSize) override;
    void Present() override;

    Vec2 screen;
    std::vector<Call> calls;  // clears, quads and texts drawn, in order
    std::vector<Call> Quads() const;
    int presents = 0;
};

} // namespace engine
