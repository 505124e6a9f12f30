#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/SoftwareBlits.h"

using engine::SoftwareBlits;

namespace {

// A software renderer on a surface of its own, and a picture with every kind of alpha in it.
struct Screen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~Screen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The screen filled with a pattern to blend over.
    void Fill() {
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    0xff000000u | static_cast<Uint32>((x * 7) & 255) << 16 | static_cast<Uint32>((y * 5) & 255) << 8 | 0x40u;
    }
    std::vector<Uint32> Pixels() {
        SDL_RenderFlush(renderer);
        std::vector<Uint32> out(static_cast<size_t>(surface->w) * surface->h);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) out[y * surface->w + x] = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        return out;
    }
};

SDL_Texture* Picture(SDL_Renderer* renderer, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    unsigned seed = 12345;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1103515245u + 12345u;
        static_cast<Uint32*>(s->pixels)[i] = seed;  // colour and alpha of every value
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

int MaxChannelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return most;
}

} // namespace

// A scaled, blended copy through the strip is the one SDL draws itself: the same source pixel
// for every screen pixel, blended within a couple of steps of rounding, and a source past the
// picture's edge clipped as SDL clips it.
TEST(SoftwareBlits, AScaledBlendedCopyIsTheOneSdlDraws) {
    struct Case {
        int w, h;
        SDL_Rect to;
        Uint8 alpha;
        int past = 0;  // rows of the source asked for past the picture's edge
    };
    const Case cases[] = {
        {100, 80, {10, 20, 230, 150}, 255},  // larger
        {200, 150, {33, 17, 61, 47}, 255},   // smaller
        {97, 131, {0, 0, 320, 240}, 255},    // the whole screen
        {64, 200, {100, 5, 90, 230}, 128},   // at half alpha, taller than a strip
        {100, 80, {10, 20, 230, 150}, 255, 1},  // a row past the edge: SDL clips the source
        {150, 140, {20, 10, 158, 147}, 255},    // a hair larger (a pop-in's overshoot): rows in runs
        {150, 140, {20, 10, 143, 133}, 255},    // a hair smaller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " to " + std::to_string(c.to.w) + "x" + std::to_string(c.to.h));
        Screen sdl, ours;
        ASSERT_TRUE(sdl.renderer && ours.renderer);
        SDL_Texture* a = Picture(sdl.renderer, c.w, c.h);
        SDL_Texture* b = Picture(ours.renderer, c.w, c.h);
        SDL_SetTextureAlphaMod(a, c.alpha);
        SDL_SetTextureAlphaMod(b, c.alpha);
        sdl.Fill();
        ours.Fill();
        const SDL_Rect all{0, 0, c.w, c.h + c.past};
        SDL_RenderCopy(sdl.renderer, a, &all, &c.to);
        SoftwareBlits blits(ours.renderer, SDL_PIXELFORMAT_ARGB8888);
        blits.CopyScaled(b, all, c.to);
        const auto expected = sdl.Pixels(), actual = ours.Pixels();
        int worst = 0;
        for (size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, MaxChannelDifference(expected[i], actual[i]));
        EXPECT_LE(worst, 2) << "SDL's two blends round apart by a step or two";
        SDL_DestroyTexture(a);
        SDL_DestroyTexture(b);
    }
}

// A translucent rectangle blended on the CPU is SDL's own blend, within a step of rounding,
// whether over part of the screen (a strip at a time) or all of it (left in a picture too).
TEST(SoftwareBlits, ATranslucentRectangleIsBlendedAsSdlBlendsIt) {
    struct Case {
        SDL_Rect rect;
        SDL_Color color;
        bool picture;
    };
    const Case cases[] = {
        {{0, 0, 320, 240}, {0, 0, 0, 153}, true},     // a screen overlay
        {{13, 7, 200, 150}, {255, 128, 10, 64}, false},
        {{0, 0, 320, 240}, {20, 200, 90, 230}, false},
        {{5, 3, 203, 11}, {90, 10, 250, 100}, false},  // rows of eight, of four and single pixels
    };
    for (const Case& c : cases) {
        Screen sdl, ours;
        ASSERT_TRUE(sdl.renderer && ours.renderer);
        sdl.Fill();
        ours.Fill();
        SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(sdl.renderer, &c.rect);
        SoftwareBlits blits(ours.renderer, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* picture = c.picture ? SDL_CreateTexture(ours.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 240)
                                         : nullptr;
        const engine::Color color{c.color.r / 255.0f, c.color.g / 255.0f, c.color.b / 255.0f, c.color.a / 255.0f};
        ASSERT_TRUE(blits.BlendRect(c.rect, color, picture));
        const auto expected = sdl.Pixels(), actual = ours.Pixels();
        int worst = 0;
        for (size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, MaxChannelDifference(expected[i] | 0xff000000u, actual[i] | 0xff000000u));
        EXPECT_LE(worst, 1) << c.rect.w << "x" << c.rect.h;
        if (picture) {
            // The picture holds what the screen now shows.
            void* pixels = nullptr;
            int pitch = 0;
            ASSERT_EQ(SDL_LockTexture(picture, nullptr, &pixels, &pitch), 0);
            EXPECT_EQ(static_cast<Uint32*>(pixels)[0] | 0xff000000u, actual[0] | 0xff000000u);
            EXPECT_EQ(static_cast<Uint32*>(pixels)[239 * pitch / 4 + 319] | 0xff000000u, actual[239 * 320 + 319] | 0xff000000u);
            SDL_UnlockTexture(picture);
            SDL_DestroyTexture(picture);
        }
    }
}
