#include "platform/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::Texture(SDL_Surface* owned, std::string sourceName) : surface(owned), source(std::move(sourceName)) {
    if (surface) {
        width = surface->w;
        height = surface->h;
    }
}

Texture::~Texture() {
    if (releaseDevice) releaseDevice(*this);
    if (surface) SDL_FreeSurface(surface);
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
