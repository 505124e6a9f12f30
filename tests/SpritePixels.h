#pragma once
#include <SDL.h>

#include "platform/render/Texture.h"

// Calls `f(r, g, b)` for each opaque pixel of a sprite's picture (rasterised at its own size when
// it has none yet); returns how many there were.
template <class F>
long ForEachOpaquePixel(const engine::Sprite& sprite, F f) {
    SDL_Surface* s = sprite.texture ? sprite.texture->Surface() : nullptr;
    if (!s) return 0;
    long count = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (p[3] < 200) continue;
            f(p[0], p[1], p[2]);
            ++count;
        }
    return count;
}
