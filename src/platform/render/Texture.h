#pragma once
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// Pixels of an image in memory (RGBA), usable with or without a display. A graphics device makes
// its own copy on first draw and keeps it in the device fields.
class Texture {
public:
    Texture(SDL_Surface* owned, std::string source);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    SDL_Surface* Surface() const { return surface; }
    const std::string& Source() const { return source; }
    bool IsPlaceholder() const { return placeholder; }
    void MarkPlaceholder() { placeholder = true; }

    // Kept by the device that drew it last; released with the texture.
    mutable const void* deviceOwner = nullptr;
    mutable void* deviceTexture = nullptr;
    mutable void* deviceSilhouette = nullptr;
    mutable void (*releaseDevice)(const Texture&) = nullptr;
    // Every pixel fully opaque: drawn untinted in alpha, it is copied without blending.
    bool IsOpaque() const;
    // Frees the pixels in memory once a device holds its own copy (whether the picture is
    // opaque is worked out first); Width, Height and Source stay.
    void ReleasePixels() const;

private:
    mutable SDL_Surface* surface = nullptr;
    std::string source;
    int width = 0, height = 0;
    bool placeholder = false;
    mutable int opaque = -1;  // not looked at yet
};

// An image with the size it has in the world.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    float pixelsPerUnit = 100;
    float pivotX = 0.5f, pivotY = 0.5f;  // fraction of the image, from the lower-left corner
    float WidthPixels() const { return texture ? static_cast<float>(texture->Width()) : 0.0f; }
    float HeightPixels() const { return texture ? static_cast<float>(texture->Height()) : 0.0f; }
    float WidthUnits() const { return WidthPixels() / pixelsPerUnit; }
    float HeightUnits() const { return HeightPixels() / pixelsPerUnit; }
};

} // namespace engine
