#pragma once
#include <cmath>
#include <string>

#include "platform/runtime/Math.h"

namespace engine {

class Texture;

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// What the world and UI passes draw with. Screen coordinates are pixels from the left and bottom
// edges of the drawable area.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual Vec2 ScreenSize() const = 0;
    virtual void Clear(Color color) = 0;
    // A texture (a plain quad when null) stretched over a rectangle of `size` centred on `center`,
    // rotated counter-clockwise. `silhouette` draws the texture's shape in the tint's flat colour.
    virtual void DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                          bool silhouette = false, bool flipX = false) = 0;
    // UTF-8 text inside a box, at a pixel size that may be fractional.
    virtual void DrawText(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align) = 0;
    virtual Vec2 MeasureText(const std::string& utf8, float fontSize) = 0;
    virtual void Present() = 0;

    // What is drawn next is `ratio` times the size its picture or text is made for (an animation
    // scales it), a text's letters `fontRatio` times more on top (an animated font size in a box
    // that keeps its size): a device makes them at the size they are made for and scales them.
    void SetAnimatedScale(float ratio, float fontRatio = 1) {
        animatedScale = ratio > 0 && std::isfinite(ratio) ? ratio : 1.0f;
        animatedFontScale = fontRatio > 0 && std::isfinite(fontRatio) ? fontRatio : 1.0f;
    }
    float AnimatedScale() const { return animatedScale; }
    float AnimatedFontScale() const { return animatedFontScale; }

    // While preparing, a device draws nothing: it makes what the calls would draw with (a
    // picture's raster at that size, uploaded), so a screen's first showing costs no more than
    // the next.
    void SetPreparing(bool prepare) { preparing = prepare; }
    bool Preparing() const { return preparing; }
    // A walk prepares all it passes (a scene's first frame, behind its loading), or, shared out,
    // a frame's share of the work (a new screen size while a scene plays), leaving the rest to
    // the walks of the frames after: PrepareLeft says whether it left some.
    void BeginPreparing(bool share) {
        sharePreparing = share;
        prepareLeft = false;
    }
    bool SharesOutPreparing() const { return sharePreparing; }
    bool PrepareLeft() const { return prepareLeft; }
    // Walks of preparing start for a new scene or screen size: what was made ahead for the
    // last one need not be kept for it any longer, and with a new scene what only the last
    // scene's frames needed goes first, so the two are not held at once.
    virtual void PreparingAnew(bool /*newScene*/) {}
    // Everything a scene shows has been prepared: what the device made for other scenes or
    // screen sizes and has not drawn since may go.
    virtual void PreparedAll() {}

    // Whether a quad of `size` centred on `center`, at any rotation, can touch the screen. The
    // passes skip one wholly off it or with a coordinate that is not finite: SDL turns
    // coordinates into ints, and a value far out of range overflows inside it.
    bool Reaches(Vec2 center, Vec2 size) const {
        const Vec2 screen = ScreenSize();
        const float reach = 0.5f * (std::fabs(size.x) + std::fabs(size.y));
        if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(reach)) return false;
        return center.x + reach >= 0 && center.x - reach <= screen.x && center.y + reach >= 0 &&
               center.y - reach <= screen.y;
    }

protected:
    void LeaveToPrepare() { prepareLeft = true; }

private:
    float animatedScale = 1, animatedFontScale = 1;
    bool preparing = false;
    bool sharePreparing = false, prepareLeft = false;

public:
    // The scene and screen size FramePresenter last prepared this device for, and whether
    // walks of preparing for them are still to come.
    int preparedScene = -1;
    Vec2 preparedScreen;
    enum class PrepareDue { None, Whole, Shared };
    PrepareDue prepareDue = PrepareDue::None;
};

} // namespace engine
