#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/GraphicsDevice.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlTextRenderer;

// The graphics device over SDL's 2D renderer: on a window, or headless on a surface in memory
// (SDL's software renderer, which needs no video subsystem and no display).
//
// A texture's device copy is made on its first draw and kept in the texture's device fields
// until either goes; its silhouette (white where the picture is, same alpha) is made once, on
// its first silhouette draw, and tinted to the flash colour. A window's device frees each
// texture's pixels in memory after the upload (see SetKeepPixels).
//
// A scalable texture (an SVG) is rasterised at the size it is drawn: on its first draw at that
// size, then between frames (FitRasters, at Present) again when the largest size it is drawn at
// in a frame has grown by more than kGrowMargin, or has held at another whole pixel size for
// kSteadyFrames frames when larger or kSettleDownFrames when smaller (a resized window, a settled
// animation; a pulsing picture keeps the raster of its largest size), at most kRasterPixelsPerFrame
// pixels a frame (and always one picture) so a resize does not stall a frame. No side of a raster
// is larger than the screen's. A picture drawn
// within a pixel of its raster's size is copied at that size, unscaled.
class SdlGraphicsDevice : public GraphicsDevice {
public:
    // An accelerated renderer, or the software one when that fails. Null when neither can be made.
    static std::unique_ptr<SdlGraphicsDevice> CreateForWindow(SDL_Window* window, std::string fontPath = {});
    static std::unique_ptr<SdlGraphicsDevice> CreateHeadless(int width, int height, std::string fontPath = {});
    ~SdlGraphicsDevice() override;
    SdlGraphicsDevice(const SdlGraphicsDevice&) = delete;
    SdlGraphicsDevice& operator=(const SdlGraphicsDevice&) = delete;

    Vec2 ScreenSize() const override;
    void Clear(Color color) override;
    void DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                  bool silhouette = false, bool flipX = false) override;
    void DrawText(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align) override;
    Vec2 MeasureText(const std::string& utf8, float fontSize) override;
    void Present() override;

    // Writes what has been drawn so far to a PNG file; false (and a logged error) on failure.
    bool Screenshot(const std::string& path);
    // The current frame as a new RGBA32 surface (the caller frees it), or null.
    SDL_Surface* ReadPixels();
    // The current frame scaled (nearest pixel) into `width` x `height` RGBA bytes, read a row
    // at a time so no copy of the whole frame is made; false when it cannot be read.
    bool ReadScaled(int width, int height, unsigned char* rgba);

    SDL_Renderer* Renderer() const { return renderer; }
    // Whether a texture keeps its pixels in memory after its upload. A window's device lets them
    // go (it is the only device that draws them); a picture's silhouette is then made on the
    // device from its uploaded copy. Only where the renderer can draw into textures.
    bool KeepsPixels() const { return keepPixels; }
    void SetKeepPixels(bool keep);
    size_t CachedTextureCount() const { return cached.size(); }
    // Rasterises again what the frame drew at another size (see above); Present calls it.
    void FitRasters();

    static constexpr float kGrowMargin = 0.1f;
    static constexpr int kSteadyFrames = 20;
    static constexpr int kSettleDownFrames = 120;
    static constexpr long kRasterPixelsPerFrame = 1L << 20;
    static constexpr int kMaxRasterSide = 4096;
    const SdlTextRenderer& Text() const { return *text; }

private:
    SdlGraphicsDevice(SDL_Renderer* renderer, SDL_Surface* target, std::string fontPath);
    SDL_Texture* DeviceTexture(const Texture& texture, bool silhouette);
    SDL_Texture* SilhouetteOnDevice(SDL_Texture* picture, int width, int height);
    void Forget(const Texture& texture);
    void NoteDrawn(const Texture& texture, Vec2 size);
    void CopyClipped(SDL_Texture* t, const Texture& texture, SDL_FRect dst, Vec2 screen);
    float WantedWidth(const Texture& texture, Vec2 size) const;
    static void ReleaseFromOwner(const Texture& texture);

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // headless only
    std::unique_ptr<SdlTextRenderer> text;
    std::unordered_set<const Texture*> cached;
    bool keepPixels = true;
    std::vector<const Texture*> drawnScalable, fitting;  // kept between frames
};

} // namespace engine
