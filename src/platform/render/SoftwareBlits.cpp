#include "platform/render/SoftwareBlits.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define GATEHOLD_AVX2 1
#endif

namespace engine {

SoftwareBlits::SoftwareBlits(SDL_Renderer* r, uint32_t screen) : renderer(r), screenFormat(screen), format(SDL_AllocFormat(screen)) {}

SoftwareBlits::~SoftwareBlits() {
    if (scaling.texture) SDL_DestroyTexture(scaling.texture);
    if (blending.texture) SDL_DestroyTexture(blending.texture);
    if (format) SDL_FreeFormat(format);
}

SDL_Texture* SoftwareBlits::StripFor(Strip& strip, uint32_t pixelFormat, int width, int rows, int access) {
    if (strip.texture && strip.format == pixelFormat && strip.width >= width && strip.rows >= rows) return strip.texture;
    if (strip.texture) SDL_DestroyTexture(strip.texture);
    strip.width = std::max(width, strip.format == pixelFormat ? strip.width : 0);
    strip.rows = std::max(rows, kStripRows + 2);
    strip.format = pixelFormat;
    strip.texture = SDL_CreateTexture(renderer, pixelFormat, access, strip.width, strip.rows);
    if (!strip.texture) strip.width = strip.rows = 0;
    return strip.texture;
}

namespace {
// SDL's nearest source pixel for each screen pixel of a scaled copy: a fixed-point step from
// half a step in.
struct Steps {
    Uint32 step;
    explicit Steps(int from, int to) : step((static_cast<Uint32>(from) << 16) / static_cast<Uint32>(std::max(1, to))) {}
    int At(int i) const { return static_cast<int>((step / 2 + step * static_cast<Uint32>(i)) >> 16); }
    // The first of `count` screen pixels whose source pixel is at `from` or beyond.
    int First(int from, int count) const {
        int i = 0;
        while (i < count && At(i) < from) ++i;
        return i;
    }
};
// A length of a rim (the picture's width, or its inside's height) in pieces against what is
// kept of it: the run (at least two tiles long) kept as `tile` of it (0: all kept) between what
// comes before and after it, and copied again along it. Each piece is where it starts in the
// picture, its length, and where it starts in what is kept; the first and the last take the
// run's ends with them. `once` gives the pieces that make what is kept.
struct Piece {
    int from = 0, length = 0, kept = 0;
};
template <class Each>
void ForEachPiece(int length, int run, int runLength, int tile, bool once, Each each) {
    if (tile <= 0) {
        if (length > 0) each(Piece{0, length, 0});
        return;
    }
    each(Piece{0, run + tile, 0});
    if (once) {
        if (run + runLength < length) each(Piece{run + runLength, length - run - runLength, run + tile});
        return;
    }
    const int last = run + runLength - tile;
    for (int at = run + tile; at < last; at += tile) each(Piece{at, std::min(tile, last - at), run});
    each(Piece{last, length - last, run});
}

// Where a place of a rim's length is kept (see ForEachPiece); the run's places are all alike.
int KeptAt(int at, int run, int runLength, int tile) {
    if (tile <= 0 || at < run) return at;
    return at < run + runLength ? run : at - runLength + tile;
}
} // namespace

void SoftwareBlits::CopyScaled(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect* opaque) {
    Uint32 textureFormat = 0;
    int textureW = 0, textureH = 0;
    SDL_QueryTexture(texture, &textureFormat, nullptr, &textureW, &textureH);
    SDL_Texture* into = StripFor(scaling, textureFormat, dst.w, kStripRows + 2, SDL_TEXTUREACCESS_TARGET);
    // A row of the source past the picture's edge copies nothing and would leave the strip's
    // row from before (another part of the picture) to show: SDL's own copy takes that.
    const bool inPicture = src.x >= 0 && src.y >= 0 && src.x + src.w <= textureW && src.y + src.h <= textureH;
    if (!into || !inPicture || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) {
        SDL_RenderCopy(renderer, texture, &src, &dst);
        return;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    // Row by row, each destination row from the source row SDL's own scaled copy takes for it,
    // so the result is the one SDL draws; the rows are gathered in the strip and blended a
    // strip at a time, the opaque inside's screen pixels copied.
    const Steps down(src.h, dst.h), across(src.w, dst.w);
    int x0 = dst.w, x1 = dst.w, y0 = dst.h, y1 = dst.h;  // the inside on screen, from the copy's corner
    if (opaque && opaque->w > 0 && opaque->h > 0) {
        x0 = across.First(opaque->x - src.x, dst.w), x1 = across.First(opaque->x - src.x + opaque->w, dst.w);
        y0 = down.First(opaque->y - src.y, dst.h), y1 = down.First(opaque->y - src.y + opaque->h, dst.h);
    }
    for (int d0 = 0; d0 < dst.h; d0 += kStripRows) {
        const int rows = std::min(kStripRows, dst.h - d0);
        SDL_SetRenderTarget(renderer, into);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Rows that follow on in the source go in one copy: its height unscaled, its rows are
        // the same.
        for (int i = 0; i < rows;) {
            const int sy = std::min(down.At(d0 + i), src.h - 1);
            int n = 1;
            while (i + n < rows && std::min(down.At(d0 + i + n), src.h - 1) == sy + n) ++n;
            const SDL_Rect from{src.x, src.y + sy, src.w, n}, row{0, i, dst.w, n};
            SDL_RenderCopy(renderer, texture, &from, &row);
            i += n;
        }
        SDL_SetRenderTarget(renderer, screen);
        SDL_SetTextureColorMod(into, r, g, b);
        SDL_SetTextureAlphaMod(into, a);
        // The strip's rows above, through and below the inside.
        const int top = std::clamp(y0 - d0, 0, rows), bottom = std::clamp(y1 - d0, 0, rows);
        auto rowsOf = [&](int from, int to, auto draw) {
            if (to > from) draw(from, to - from);
        };
        rowsOf(0, top, [&](int at, int n) { PutStrip(into, dst, d0, at, n, 0, dst.w, mode); });
        rowsOf(top, bottom, [&](int at, int n) {
            PutStrip(into, dst, d0, at, n, 0, x0, mode);
            PutStrip(into, dst, d0, at, n, x0, x1, SDL_BLENDMODE_NONE);
            PutStrip(into, dst, d0, at, n, x1, dst.w, mode);
        });
        rowsOf(bottom, rows, [&](int at, int n) { PutStrip(into, dst, d0, at, n, 0, dst.w, mode); });
    }
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
}

namespace {
// (d * keep + add) / 255, rounded, in 16 bits: d * keep + add stays below 65536 as keep plus
// the alpha is 255.
inline unsigned char Mix(unsigned char d, uint16_t keep, uint16_t add) {
    const auto v = static_cast<uint16_t>(d * keep + add);
    return static_cast<unsigned char>((v + (v >> 8)) >> 8);
}

#ifdef GATEHOLD_AVX2
// Eight pixels a step where the processor has them (a screen overlay is two million pixels);
// returns the pixels of the row it left.
__attribute__((target("avx2"))) int BlendRowAvx2(unsigned char* p, int width, uint16_t keep, const uint16_t add[4]) {
    const __m256i zero = _mm256_setzero_si256(), keeps = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i adds = _mm256_setr_epi16(
        static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]), static_cast<short>(add[3]),
        static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]), static_cast<short>(add[3]),
        static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]), static_cast<short>(add[3]),
        static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]), static_cast<short>(add[3]));
    const __m256i by257 = _mm256_set1_epi16(257);
    int x = 0;
    for (; x + 8 <= width; x += 8, p += 32) {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        // Unpacked and packed again within each half: the pixels keep their order.
        const __m256i low = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), keeps), adds), by257);
        const __m256i high = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), keeps), adds), by257);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_packus_epi16(low, high));
    }
    return x;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
} // namespace

// Each byte as SDL blends it: the colour's byte in the screen's format (255 where the alpha
// is) at `alpha`, over the byte that is there.
void SoftwareBlits::Blend(unsigned char* pixels, int pitch, int width, int height, Color color) const {
    const auto alpha = static_cast<uint16_t>(ChannelByte(color.a));
    const auto keep = static_cast<uint16_t>(255 - alpha);
    const Uint32 pixel = SDL_MapRGBA(format, ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), 255);
    unsigned char bytes[4];
    SDL_memcpy(bytes, &pixel, 4);
    uint16_t add[4];
    for (int i = 0; i < 4; ++i) add[i] = static_cast<uint16_t>(bytes[i] * alpha + 128);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), keeps = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i adds = _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]),
                                        static_cast<short>(add[3]), static_cast<short>(add[0]), static_cast<short>(add[1]),
                                        static_cast<short>(add[2]), static_cast<short>(add[3]));
    const __m128i by257 = _mm_set1_epi16(257);
    // (v + (v >> 8)) >> 8 is the top half of v * 257 for every 16-bit v.
    auto mix = [&](__m128i v) { return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v, keeps), adds), by257); };
#endif
    for (int y = 0; y < height; ++y) {
        unsigned char* p = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        int x = 0;
#ifdef GATEHOLD_AVX2
        if (HasAvx2()) {
            x = BlendRowAvx2(p, width, keep, add);
            p += static_cast<size_t>(x) * 4;
        }
#endif
#ifdef __SSE2__
        for (; x + 4 <= width; x += 4, p += 16) {  // four pixels a step
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i low = mix(_mm_unpacklo_epi8(px, zero)), high = mix(_mm_unpackhi_epi8(px, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
        }
#endif
        for (; x < width; ++x, p += 4)
            for (int k = 0; k < 4; ++k) p[k] = Mix(p[k], keep, add[k]);
    }
}

void SoftwareBlits::PutStrip(SDL_Texture* strip, const SDL_Rect& dst, int stripRow, int row, int rows, int left, int right,
                             SDL_BlendMode blend) {
    if (right <= left || rows <= 0) return;
    SDL_SetTextureBlendMode(strip, blend);
    const SDL_Rect from{left, row, right - left, rows}, to{dst.x + left, dst.y + stripRow + row, right - left, rows};
    SDL_RenderCopy(renderer, strip, &from, &to);
}

#ifdef __SSE2__
namespace {
// Two pixels' bytes (16 bits each) with `over` laid over them by their alpha: (v * (255 - a) +
// over * a + 128) / 255, rounded as Blend rounds.
__m128i MaskMix(__m128i v, __m128i a, __m128i over) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(v, keep), _mm_mullo_epi16(over, a)), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(sum, _mm_set1_epi16(257));
}
} // namespace
#endif

template <class Change>
bool SoftwareBlits::ThroughStrip(const SDL_Rect& part, Change change) {
    SDL_Texture* into = StripFor(blending, screenFormat, part.w, kStripRows, SDL_TEXTUREACCESS_STREAMING);
    if (!into) return false;
    SDL_SetTextureBlendMode(into, SDL_BLENDMODE_NONE);
    const SDL_Rect band{0, 0, part.w, part.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(into, &band, &pixels, &pitch) != 0) return false;
    const bool read = SDL_RenderReadPixels(renderer, &part, screenFormat, pixels, pitch) == 0;
    if (read) change(static_cast<unsigned char*>(pixels), pitch, part.w, part.h);
    SDL_UnlockTexture(into);
    if (!read) return false;
    SDL_RenderCopy(renderer, into, &band, &part);
    return true;
}

namespace {
// The columns [left, right) of `rows` rows of `mask` that any of them covers, widened from what
// is given (an empty span: left at `width`, right at 0). Eight bytes at a time while clear.
void WidenToCovered(const unsigned char* mask, int pitch, int rows, int width, int& left, int& right) {
    auto clear8 = [](const unsigned char* at) {
        Uint64 eight;
        std::memcpy(&eight, at, 8);
        return eight == 0;
    };
    for (int r = 0; r < rows; ++r) {
        const unsigned char* m = mask + static_cast<size_t>(r) * pitch;
        int a = 0, b = width;
        while (a + 8 <= std::min(left, b) && clear8(m + a)) a += 8;
        while (a < std::min(left, b) && m[a] == 0) ++a;
        while (b - 8 >= std::max(a, right) && clear8(m + b - 8)) b -= 8;
        while (b > std::max(a, right) && m[b - 1] == 0) --b;
        if (a < b) left = std::min(left, a), right = std::max(right, b);
    }
}
} // namespace

bool SoftwareBlits::BlendMask(const SDL_Rect& rect, const unsigned char rgb[3], const unsigned char* mask, int maskPitch) {
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
    const SDL_Rect screen{0, 0, screenW, screenH};
    SDL_Rect on;
    if (!format || !SDL_IntersectRect(&rect, &screen, &on)) return format != nullptr;
    mask += static_cast<size_t>(on.y - rect.y) * maskPitch + static_cast<size_t>(on.x - rect.x);
    const Uint32 pixel = SDL_MapRGBA(format, rgb[0], rgb[1], rgb[2], 255);
    unsigned char over[4];
    SDL_memcpy(over, &pixel, 4);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i overs = _mm_setr_epi16(over[0], over[1], over[2], over[3], over[0], over[1], over[2], over[3]);
#endif
    for (int y = 0; y < on.h; y += kStripRows) {
        // Only the columns the band's mask covers are read and put back (a castle's sky is clear).
        const int rows = std::min(kStripRows, on.h - y);
        const unsigned char* bandMask = mask + static_cast<size_t>(y) * maskPitch;
        int left = on.w, right = 0;
        WidenToCovered(bandMask, maskPitch, rows, on.w, left, right);
        if (left >= right) continue;
        const bool done = ThroughStrip({on.x + left, on.y + y, right - left, rows}, [&](unsigned char* pixels, int pitch, int w, int h) {
            for (int r = 0; r < h; ++r) {
                auto* p = pixels + static_cast<size_t>(r) * pitch;
                const unsigned char* m = bandMask + static_cast<size_t>(r) * maskPitch + left;
                int x = 0;
#ifdef __SSE2__
                // Four pixels a step, as Blend does, each with its own alpha spread over its bytes.
                for (; x + 4 <= w; x += 4, p += 16) {
                    Uint32 four;
                    std::memcpy(&four, m + x, 4);
                    if (four == 0) continue;
                    __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
                    a = _mm_unpacklo_epi16(_mm_unpacklo_epi8(a, a), _mm_unpacklo_epi8(a, a));
                    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                    const __m128i low = MaskMix(_mm_unpacklo_epi8(px, zero), _mm_unpacklo_epi8(a, zero), overs);
                    const __m128i high = MaskMix(_mm_unpackhi_epi8(px, zero), _mm_unpackhi_epi8(a, zero), overs);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
                }
#endif
                for (; x < w; ++x, p += 4) {
                    const unsigned a = m[x];
                    if (a == 0) continue;
                    for (int i = 0; i < 4; ++i) {
                        const unsigned v = p[i] * (255 - a) + over[i] * a + 128;
                        p[i] = static_cast<unsigned char>((v + (v >> 8)) >> 8);
                    }
                }
            }
        });
        if (!done) return false;
    }
    return true;
}

bool SoftwareBlits::BlendRect(const SDL_Rect& rect, Color color, SDL_Texture* picture) {
    if (!format || rect.w <= 0 || rect.h <= 0) return false;
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
    if (picture && rect.x == 0 && rect.y == 0 && rect.w == screenW && rect.h == screenH) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return false;
        const bool read = SDL_RenderReadPixels(renderer, nullptr, screenFormat, pixels, pitch) == 0;
        if (read) Blend(static_cast<unsigned char*>(pixels), pitch, rect.w, rect.h, color);
        SDL_UnlockTexture(picture);
        if (!read) return false;
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        return true;
    }
    for (int y = 0; y < rect.h; y += kStripRows) {
        const SDL_Rect part{rect.x, rect.y + y, rect.w, std::min(kStripRows, rect.h - y)};
        if (!ThroughStrip(part, [&](unsigned char* pixels, int pitch, int w, int h) { Blend(pixels, pitch, w, h, color); }))
            return false;
    }
    return true;
}


void SoftwareBlits::Around(const SDL_Rect& o, const SDL_Rect& in, SDL_Rect parts[4]) {
    parts[0] = {o.x, o.y, o.w, in.y - o.y};
    parts[1] = {o.x, in.y + in.h, o.w, o.y + o.h - in.y - in.h};
    parts[2] = {o.x, in.y, in.x - o.x, in.h};
    parts[3] = {in.x + in.w, in.y, o.x + o.w - in.x - in.w, in.h};
}

bool SoftwareBlits::MakeRim(SDL_Renderer* renderer, SDL_Surface* pixels, Rim& rim, uint32_t format) {
    const int w = rim.w, h = rim.h, below = h - rim.y - rim.fh, right = w - rim.x - rim.fw;
    if (rim.y + below <= 0 || rim.x + right <= 0 || rim.fh <= 0) return false;
    const int tileW = rim.TileW(), tileH = rim.TileH(), sideRun = rim.runY - rim.y;
    const int keptW = tileW ? w - rim.runW + tileW : w, keptH = tileH ? rim.fh - rim.runH + tileH : rim.fh;
    SDL_Surface* bands = SDL_CreateRGBSurfaceWithFormat(0, keptW, rim.y + below, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* sides = SDL_CreateRGBSurfaceWithFormat(0, rim.x + right, keptH, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = bands && sides;
    if (ok) {
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        auto blit = [pixels](SDL_Rect from, SDL_Surface* into, SDL_Rect to) { SDL_BlitSurface(pixels, &from, into, &to); };
        ForEachPiece(w, rim.runX, rim.runW, tileW, true, [&](Piece p) {
            blit({p.from, 0, p.length, rim.y}, bands, {p.kept, 0, p.length, rim.y});
            blit({p.from, rim.y + rim.fh, p.length, below}, bands, {p.kept, rim.y, p.length, below});
        });
        ForEachPiece(rim.fh, sideRun, rim.runH, tileH, true, [&](Piece p) {
            blit({0, rim.y + p.from, rim.x, p.length}, sides, {0, p.kept, rim.x, p.length});
            blit({rim.x + rim.fw, rim.y + p.from, right, p.length}, sides, {rim.x, p.kept, right, p.length});
        });
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_BLEND);
    }
    for (SDL_Surface** s : {&bands, &sides}) {
        if (!*s || !format || (*s)->format->format == format) continue;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(*s, format, 0);
        SDL_FreeSurface(*s);
        *s = converted;
        ok = ok && converted;
    }
    rim.bands = ok ? SDL_CreateTextureFromSurface(renderer, bands) : nullptr;
    rim.sides = ok ? SDL_CreateTextureFromSurface(renderer, sides) : nullptr;
    if (bands) SDL_FreeSurface(bands);
    if (sides) SDL_FreeSurface(sides);
    if (!rim.bands || !rim.sides) {
        if (rim.bands) SDL_DestroyTexture(rim.bands);
        if (rim.sides) SDL_DestroyTexture(rim.sides);
        rim.bands = rim.sides = nullptr;
        return false;
    }
    SDL_SetTextureBlendMode(rim.bands, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(rim.sides, SDL_BLENDMODE_BLEND);
    return true;
}

void SoftwareBlits::CopyRim(const Rim& rim, const SDL_Rect& dst, const unsigned char tint[4], bool exact) {
    const int below = rim.h - rim.y - rim.fh, right = rim.w - rim.x - rim.fw;
    auto mod = [&](int i) { return static_cast<Uint8>((rim.rgba[i] * tint[i] + 127) / 255); };
    const SDL_Color fill{mod(0), mod(1), mod(2), mod(3)};
    for (SDL_Texture* t : {rim.bands, rim.sides}) {
        SDL_SetTextureColorMod(t, tint[0], tint[1], tint[2]);
        SDL_SetTextureAlphaMod(t, tint[3]);
    }
    auto fillRect = [&](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        const Color c{fill.r / 255.0f, fill.g / 255.0f, fill.b / 255.0f, fill.a / 255.0f};
        if (!exact && fill.a < 255 && static_cast<long>(r.w) * r.h >= 4096 && BlendRect(r, c)) return;
        SDL_SetRenderDrawBlendMode(renderer, exact || fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    };
    const int tileW = rim.TileW(), tileH = rim.TileH(), sideRun = rim.runY - rim.y;
    if (dst.w == rim.w && dst.h == rim.h) {  // at its size: the rim's pieces and a fill
        // Blending costs many times a copy: where a piece meets the picture's opaque part it is
        // copied as it is (with an untranslucent tint only), and the rest blended.
        const bool copyOpaque = !exact && tint[3] == 255;
        // A part of the picture (in its pixels) drawn from `t`, where its pixels are `kx`, `ky`
        // further on.
        auto copy = [&](SDL_Texture* t, const SDL_Rect& r, int kx, int ky, const Rim::Box& opaque) {
            if (r.w <= 0 || r.h <= 0) return;
            auto put = [&](const SDL_Rect& part) {
                if (part.w <= 0 || part.h <= 0) return;
                const SDL_Rect from{part.x + kx, part.y + ky, part.w, part.h}, to{dst.x + part.x, dst.y + part.y, part.w, part.h};
                SDL_RenderCopy(renderer, t, &from, &to);
            };
            SDL_SetTextureBlendMode(t, exact ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect o{opaque.x, opaque.y, opaque.w, opaque.h};
            SDL_Rect solid{0, 0, 0, 0};
            if (!copyOpaque || !SDL_IntersectRect(&r, &o, &solid)) {
                put(r);
                return;
            }
            SDL_Rect parts[4];
            Around(r, solid, parts);
            for (const SDL_Rect& part : parts) put(part);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            put(solid);
        };
        ForEachPiece(rim.w, rim.runX, rim.runW, tileW, false, [&](Piece p) {
            copy(rim.bands, {p.from, 0, p.length, rim.y}, p.kept - p.from, 0, rim.opaqueDown);
            copy(rim.bands, {p.from, rim.y + rim.fh, p.length, below}, p.kept - p.from, -rim.fh, rim.opaqueDown);
        });
        ForEachPiece(rim.fh, sideRun, rim.runH, tileH, false, [&](Piece p) {
            const int ky = p.kept - p.from - rim.y;
            copy(rim.sides, {0, rim.y + p.from, rim.x, p.length}, 0, ky, rim.opaqueAcross);
            copy(rim.sides, {rim.x + rim.fw, rim.y + p.from, right, p.length}, -rim.fw, ky, rim.opaqueAcross);
        });
        fillRect({dst.x + rim.x, dst.y + rim.y, rim.fw, rim.fh});
        for (SDL_Texture* t : {rim.bands, rim.sides}) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return;
    }
    if (dst.w <= 0 || dst.h <= 0) return;
    // Scaled, row by row from the rows SDL's own scaled copy would take, as CopyScaled does;
    // a row through the inside is its two sides with the inside left between them.
    SDL_Texture* into = StripFor(scaling, screenFormat, dst.w, kStripRows + 2, SDL_TEXTUREACCESS_TARGET);
    if (!into) return;
    const Steps down(rim.h, dst.h), across(rim.w, dst.w);
    const int x0 = across.First(rim.x, dst.w), x1 = across.First(rim.x + rim.fw, dst.w);
    const int y0 = down.First(rim.y, dst.h), y1 = down.First(rim.y + rim.fh, dst.h);
    // A band's row: the run's columns all alike, its part of the row is one pixel stretched.
    const int runX0 = across.First(rim.runX, dst.w), runX1 = across.First(rim.runX + rim.runW, dst.w);
    const int afterRun = rim.w - rim.runX - rim.runW;
    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    // Where the picture is opaque (its frame, but for its edge and corners) the rows are copied
    // as they are; with an untranslucent tint only.
    const bool copyOpaque = tint[3] == 255;
    auto opaqueRow = [&](int row, const Rim::Box& box) {
        const int sy = std::min(down.At(row), rim.h - 1);
        return box.w > 0 && box.h > 0 && sy >= box.y && sy < box.y + box.h;
    };
    const int bandX0 = across.First(rim.opaqueDown.x, dst.w), bandX1 = across.First(rim.opaqueDown.x + rim.opaqueDown.w, dst.w);
    const int sideX0 = across.First(rim.opaqueAcross.x, dst.w), sideX1 = across.First(rim.opaqueAcross.x + rim.opaqueAcross.w, dst.w);
    for (SDL_Texture* t : {rim.bands, rim.sides}) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    for (int d0 = 0; d0 < dst.h; d0 += kStripRows) {
        const int rows = std::min(kStripRows, dst.h - d0);
        SDL_SetRenderTarget(renderer, into);
        // Rows that follow on in what is kept of the picture, in one of its parts (a band, the
        // sides), go in one copy, as CopyScaled does.
        auto part = [&](int sy) { return sy < rim.y ? 0 : sy < rim.y + rim.fh ? 1 : 2; };
        auto kept = [&](int sy) {
            return sy < rim.y ? sy : sy >= rim.y + rim.fh ? sy - rim.fh : KeptAt(sy - rim.y, sideRun, rim.runH, tileH);
        };
        for (int i = 0; i < rows;) {
            const int sy = std::min(down.At(d0 + i), rim.h - 1);
            int n = 1;
            while (i + n < rows) {
                const int next = std::min(down.At(d0 + i + n), rim.h - 1);
                if (next != sy + n || part(next) != part(sy) || kept(next) != kept(sy) + n) break;
                ++n;
            }
            if (part(sy) != 1) {
                const int band = kept(sy);
                if (!tileW) {
                    const SDL_Rect from{0, band, rim.w, n}, row{0, i, dst.w, n};
                    SDL_RenderCopy(renderer, rim.bands, &from, &row);
                } else {
                    const SDL_Rect pieces[3][2] = {{{0, band, rim.runX, n}, {0, i, runX0, n}},
                                                   {{rim.runX, band, 1, n}, {runX0, i, runX1 - runX0, n}},
                                                   {{rim.runX + tileW, band, afterRun, n}, {runX1, i, dst.w - runX1, n}}};
                    for (const auto& [from, to] : pieces)
                        if (from.w > 0 && to.w > 0) SDL_RenderCopy(renderer, rim.bands, &from, &to);
                }
            } else {
                const int side = kept(sy);
                const SDL_Rect leftFrom{0, side, rim.x, n}, leftTo{0, i, x0, n};
                const SDL_Rect rightFrom{rim.x, side, right, n}, rightTo{x1, i, dst.w - x1, n};
                if (leftFrom.w > 0 && leftTo.w > 0) SDL_RenderCopy(renderer, rim.sides, &leftFrom, &leftTo);
                if (rightFrom.w > 0 && rightTo.w > 0) SDL_RenderCopy(renderer, rim.sides, &rightFrom, &rightTo);
            }
            i += n;
        }
        SDL_SetRenderTarget(renderer, screen);
        SDL_SetTextureColorMod(into, tint[0], tint[1], tint[2]);
        SDL_SetTextureAlphaMod(into, tint[3]);
        const int top = std::clamp(y0 - d0, 0, rows), bottom = std::clamp(y1 - d0, 0, rows);
        // Of the strip's rows from..to, those whose source row is in `box`, a run, and the rest.
        auto inRows = [&](int from, int to, const Rim::Box& box, auto put) {
            int a = from;
            while (a < to) {
                const bool in = copyOpaque && opaqueRow(d0 + a, box);
                int b = a + 1;
                while (b < to && (copyOpaque && opaqueRow(d0 + b, box)) == in) ++b;
                put(a, b - a, in);
                a = b;
            }
        };
        // A piece of a row: blended, with the columns from..to (clamped to it) copied as they are.
        auto put = [&](int at, int n, int left, int rightEnd, int from, int to) {
            from = std::clamp(from, left, rightEnd), to = std::clamp(to, from, rightEnd);
            PutStrip(into, dst, d0, at, n, left, from, SDL_BLENDMODE_BLEND);
            PutStrip(into, dst, d0, at, n, from, to, SDL_BLENDMODE_NONE);
            PutStrip(into, dst, d0, at, n, to, rightEnd, SDL_BLENDMODE_BLEND);
        };
        auto band = [&](int at, int n, bool opaque) { put(at, n, 0, dst.w, opaque ? bandX0 : 0, opaque ? bandX1 : 0); };
        inRows(0, top, rim.opaqueDown, band);
        inRows(top, bottom, rim.opaqueAcross, [&](int at, int n, bool opaque) {
            put(at, n, 0, x0, opaque ? sideX0 : 0, opaque ? sideX1 : 0);
            put(at, n, x1, dst.w, opaque ? sideX0 : 0, opaque ? sideX1 : 0);
        });
        inRows(bottom, rows, rim.opaqueDown, band);
    }
    fillRect({dst.x + x0, dst.y + y0, x1 - x0, y1 - y0});
    for (SDL_Texture* t : {rim.bands, rim.sides}) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

bool SoftwareBlits::Snapshot(SDL_Texture* picture) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return false;
    const bool read = SDL_RenderReadPixels(renderer, nullptr, screenFormat, pixels, pitch) == 0;
    SDL_UnlockTexture(picture);
    return read;
}

} // namespace engine
