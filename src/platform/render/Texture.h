#pragma once
#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// Pixels of an image in memory (RGBA), usable with or without a display. A graphics device makes
// its own copy on first draw and keeps it in the device fields.
//
// A scalable texture (an SVG) has no pixels until they are asked for: a device rasterises it at
// the size it is drawn and again when that size changes (Rasterize); until its first pixels it
// reports the size it was made for.
class Texture {
public:
    // Pixels of `width` x `height` for a scalable texture (the aspect may round by a pixel), or
    // null with a logged error.
    using Rasterizer = std::function<SDL_Surface*(int width, int height)>;

    Texture(SDL_Surface* owned, std::string source);
    Texture(Rasterizer rasterizer, int width, int height, std::string source);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // Width over height as made (a scalable texture's design, not a raster's rounded pixels: a
    // size worked out from a raster's aspect would move with every raster).
    float Aspect() const { return aspect; }
    // The pixels; a scalable texture that has none yet is rasterised at its size first.
    SDL_Surface* Surface() const;
    // The pixels as they are (null before a scalable texture's first raster or once released).
    SDL_Surface* Pixels() const { return surface; }
    const std::string& Source() const { return source; }
    bool IsPlaceholder() const { return placeholder; }
    void MarkPlaceholder() { placeholder = true; }
    bool IsScalable() const { return static_cast<bool>(rasterizer); }
    bool IsRasterised() const { return rasterised; }
    // New pixels at `width` x `height` in place of the old, the device copies dropped (a device
    // uploads again on the next draw). A raster that fails leaves a placeholder the first time
    // and keeps the old pixels after. False when it fails or the texture is not scalable.
    bool Rasterize(int width, int height) const;
    // A 16 x 16 magenta and black checker (RGBA32) that marks a picture that could not be made.
    static SDL_Surface* CheckerSurface();

    // Kept by the device that drew it last; released with the texture.
    mutable const void* deviceOwner = nullptr;
    mutable void* deviceTexture = nullptr;
    mutable void* deviceSilhouette = nullptr;
    mutable void (*releaseDevice)(const Texture&) = nullptr;
    // What a device learns of the sizes a scalable texture is drawn at (see SdlGraphicsDevice).
    struct DrawnSize {
        float frame = 0;       // largest raster width wanted in the frame being drawn
        float steady = 0;      // the width wanted in the frames counted by steadyFrames
        int steadyFrames = 0;
        int asked = 0;         // the raster width last asked for
        bool listed = false;   // in the device's list of the frame
    };
    mutable DrawnSize drawn;
    // Above 0, a scalable texture is never rasterised wider (a gradient needs few pixels).
    int maxRasterWidth = 0;
    // Every pixel fully opaque: drawn untinted in alpha, it is copied without blending.
    bool IsOpaque() const;
    // Frees the pixels in memory once a device holds its own copy (whether the picture is
    // opaque is worked out first); Width, Height and Source stay.
    void ReleasePixels() const;

private:
    void Adopt(SDL_Surface* pixels) const;

    Rasterizer rasterizer;
    mutable SDL_Surface* surface = nullptr;
    std::string source;
    mutable int width = 0, height = 0;
    float aspect = 1;
    mutable bool placeholder = false;
    mutable bool rasterised = true;
    mutable int opaque = -1;  // not looked at yet
};

// An image with the size it has in the world. Its size in pixels is the size it was designed at
// (`width` x `height`; zero takes the texture's), whatever size its texture is rasterised at.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    float pixelsPerUnit = 100;
    float pivotX = 0.5f, pivotY = 0.5f;  // fraction of the image, from the lower-left corner
    float width = 0, height = 0;
    float WidthPixels() const { return width > 0 ? width : texture ? static_cast<float>(texture->Width()) : 0.0f; }
    float HeightPixels() const { return height > 0 ? height : texture ? static_cast<float>(texture->Height()) : 0.0f; }
    float WidthUnits() const { return WidthPixels() / pixelsPerUnit; }
    float HeightUnits() const { return HeightPixels() / pixelsPerUnit; }
};

} // namespace engine
