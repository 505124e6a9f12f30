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

} // namespace engine
