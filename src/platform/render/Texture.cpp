#include "platform/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::Texture(SDL_Surface* owned, std::string sourceName) : surface(owned), source(std::move(sourceName)) {
    if (surface) {
        width = surface->w;
        height = surface->h;
        if (height > 0) aspect = static_cast<float>(width) / static_cast<float>(height);
    }
}

Texture::Texture(Rasterizer make, int w, int h, std::string sourceName)
    : rasterizer(std::move(make)), source(std::move(sourceName)), width(w), height(h), rasterised(false) {
    if (w > 0 && h > 0) aspect = static_cast<float>(w) / static_cast<float>(h);
}

Texture::~Texture() {
    if (releaseDevice) releaseDevice(*this);
    if (surface) SDL_FreeSurface(surface);
}

SDL_Surface* Texture::Surface() const {
    if (!rasterised) Rasterize(width, height);
    return surface;
}

void Texture::Adopt(SDL_Surface* pixels) const {
    if (releaseDevice) releaseDevice(*this);  // the device copies show the old pixels
    if (surface) SDL_FreeSurface(surface);
    surface = pixels;
    width = pixels->w;
    height = pixels->h;
    opaque = -1;
    rasterised = true;
}

bool Texture::Rasterize(int w, int h) const {
    if (!rasterizer) return false;
    SDL_Surface* made = rasterizer(w, h);
    if (made) {
        Adopt(made);
        placeholder = false;
        return true;
    }
    if (!rasterised) {  // nothing to keep: show the mistake
        if (SDL_Surface* checker = CheckerSurface()) Adopt(checker);
        rasterised = true;
        placeholder = true;
    }
    return false;
}

SDL_Surface* Texture::CheckerSurface() {
    constexpr int side = 16, cell = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = px[2] = magenta ? 255 : 0;
            px[1] = 0;
            px[3] = 255;
        }
    return s;
}

void Texture::ReleasePixels() const {
    if (!surface) return;
    IsOpaque();
    SDL_FreeSurface(surface);
    surface = nullptr;
}

bool Texture::IsOpaque() const {
    if (opaque >= 0) return opaque == 1;
    opaque = 0;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;  // loaders make RGBA32
    if (SDL_LockSurface(surface) != 0) return false;
    bool all = true;
    for (int y = 0; all && y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; all && x < surface->w; ++x) all = row[x * 4 + 3] == 255;
    }
    SDL_UnlockSurface(surface);
    opaque = all ? 1 : 0;
    return all;
}

} // namespace engine
