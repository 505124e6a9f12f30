#pragma once
#include <cstdint>
#include <vector>

#include "platform/runtime/Math.h"

#include <SDL_blendmode.h>

struct SDL_PixelFormat;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Ways round the slow paths of SDL's software renderer, through its own API. It scales and
// blends a picture in one pass at some 180 instructions a pixel, and blends a plain rectangle at
// some 80, where a plain copy costs a few and an unscaled blended copy about 10:
// - a scaled, blended copy is scaled into a strip of a few rows with no blending (SDL's fast
//   stretch), then blended from the strip unscaled, strip after strip;
// - a translucent rectangle is blended on the CPU, on the pixels read back a strip at a time
//   (or all at once into a picture of the whole screen), and copied back.
// The strip is kept between frames (a few rows of the screen's width).
class SoftwareBlits {
public:
    SoftwareBlits(SDL_Renderer* renderer, uint32_t screenFormat);
    ~SoftwareBlits();
    SoftwareBlits(const SoftwareBlits&) = delete;
    SoftwareBlits& operator=(const SoftwareBlits&) = delete;

    static constexpr int kStripRows = 64;

    // `source` of `texture` scaled over `onScreen`, with the texture's own blend mode and
    // colour and alpha modulation; the screen pixels whose source pixels lie in `opaque` (of the
    // source, a picture's opaque inside) copied instead of blended.
    void CopyScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& onScreen, const SDL_Rect* opaque = nullptr);
    // `color` blended over `rect` of the screen. When `picture` is given (a streaming texture of
    // the screen's size and format) and the rectangle is the whole screen, the result is left in
    // it too. False when the pixels could not be read.
    bool BlendRect(const SDL_Rect& rect, Color color, SDL_Texture* picture = nullptr);
    // `rgb` laid over `rect` of the screen as far as `mask` (a byte a pixel, rows `maskPitch`
    // apart, its first at the rectangle's top left) covers each pixel: a large picture's flash
    // drawn from its alpha alone. Off the screen is left out; false when the pixels could not be
    // read.
    bool BlendMask(const SDL_Rect& rect, const unsigned char rgb[3], const unsigned char* mask, int maskPitch);
    // The screen as it is now, into `picture` (a streaming texture of its size and format).
    bool Snapshot(SDL_Texture* picture);

    // A picture whose inside is one colour, kept as its rim: the bands above and below the
    // inside in one texture (one over the other), the sides beside it in another (side by
    // side); the inside is filled with its colour where it is drawn.
    //
    // Along a straight edge the bands' columns, or the sides' rows, are all alike: of such a
    // run (in the picture's columns, or rows) only kRimTile are kept, copied again along it.
    static constexpr int kRimTile = 128;
    struct Rim {
        SDL_Texture* bands = nullptr;
        SDL_Texture* sides = nullptr;
        int w = 0, h = 0;          // the picture's size
        int x = 0, y = 0, fw = 0, fh = 0;  // its inside
        unsigned char rgba[4] = {0, 0, 0, 0};
        // Fully opaque rectangles of the picture: one as tall as it holds down the middle (it
        // holds the top and bottom bands' opaque part), one as wide as it holds across (the
        // sides'); copied without blending where a piece meets them, at its size.
        struct Box {
            int x = 0, y = 0, w = 0, h = 0;
        };
        Box opaqueDown, opaqueAcross;
        int runX = 0, runW = 0, runY = 0, runH = 0;
        // The run kept short, when it is long enough to be worth the copies; 0 when kept whole.
        int TileW() const { return runW >= 2 * kRimTile ? kRimTile : 0; }
        int TileH() const { return runH >= 2 * kRimTile ? kRimTile : 0; }
    };
    // `outer` less `inner` (which lies within it): the rows above and below it, then the pieces
    // left and right of it; some may be empty.
    static void Around(const SDL_Rect& outer, const SDL_Rect& inner, SDL_Rect parts[4]);
    // The rim's two textures from the picture's pixels (RGBA32), in `format`; false when they
    // cannot be made.
    static bool MakeRim(SDL_Renderer* renderer, SDL_Surface* pixels, Rim& rim, uint32_t format);
    // The picture over `onScreen` (scaled when that is not its size) with `tint` (colour and
    // alpha) multiplied in; `exact` puts its pixels there as they are (at its size only), to
    // make the whole picture again.
    void CopyRim(const Rim& rim, const SDL_Rect& onScreen, const unsigned char tint[4], bool exact = false);

private:
    struct Strip {
        SDL_Texture* texture = nullptr;
        uint32_t format = 0;
        int width = 0, rows = 0;
    };
    // A strip of at least that size in that format, made again when it is smaller.
    SDL_Texture* StripFor(Strip& strip, uint32_t format, int width, int rows, int access);
    void Blend(unsigned char* pixels, int pitch, int width, int height, Color color) const;
    // The screen's pixels in `part` (at most kStripRows rows) read into the blending strip,
    // changed there by `change(pixels, pitch, width, height)` and put back; false when they
    // could not be read.
    template <class Change>
    bool ThroughStrip(const SDL_Rect& part, Change change);
    // Columns `left` to `right` of rows `row` to `row + rows` of the strip onto their place.
    void PutStrip(SDL_Texture* strip, const SDL_Rect& dst, int stripRow, int row, int rows, int left, int right,
                  SDL_BlendMode blend);

    SDL_Renderer* renderer;
    uint32_t screenFormat;
    SDL_PixelFormat* format = nullptr;
    Strip scaling, blending;  // a target to scale into; streaming, to read back into
};

} // namespace engine
