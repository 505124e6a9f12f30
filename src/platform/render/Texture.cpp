/*
 * Holds a picture either as an owned SDL surface or as a rasterizer callback that makes pixels at
 * a requested size. A scalable texture keeps its rasters as child textures: RasterAt makes one at
 * once, RasterInSteps spreads the work over several calls, and both store the result through
 * Adopt, which evicts when the list is full. The pixel analyses (opacity, opaque and flat
 * rectangles, flat tiles) run on first demand and cache their answers, so that they outlive the
 * surface once ReleasePixels has freed it.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

// Takes ownership of the surface. A null one leaves the size and aspect at their defaults.
Texture::Texture(SDL_Surface* owned, std::string sourceName) : surface(owned), source(std::move(sourceName)) {
    if (surface) {
        width = surface->w;
        height = surface->h;
        if (height > 0) aspect = static_cast<float>(width) / static_cast<float>(height);
    }
}

Texture::Texture(Rasterizer make, int w, int h, std::string sourceName)
    : rasterizer(std::move(make)), source(std::move(sourceName)), width(w), height(h) {
    if (w > 0 && h > 0) aspect = static_cast<float>(w) / static_cast<float>(h);
}

// A raster under construction: rows 0 up to `done` of `surface` are filled. It owns the surface
// until RasterInSteps takes it out, so abandoning a job frees its pixels.
struct Texture::Pending {
    int width = 0, height = 0, done = 0;
    SDL_Surface* surface = nullptr;
    ~Pending() {
        if (surface) SDL_FreeSurface(surface);
    }
};

Texture::~Texture() {
    // Runs first, while the rasters and the surface still exist, because the callback receives
    // this object.
    if (releaseDevice) releaseDevice(*this);
    rasters.clear();  // each lets go of its own device copy
    if (surface) SDL_FreeSurface(surface);
}

// A scalable texture answers from its raster at the nominal size, made on first need, or from the
// nearest one it has when that fails.
SDL_Surface* Texture::Surface() const {
    if (!rasterizer) return surface;
    const Texture* raster = RasterAt(width, height);
    return raster ? raster->Pixels() : nullptr;
}

// Sizes one pixel off on either side count as equal: a 101x49 raster serves a request for 100x50.
const Texture* Texture::FindRaster(int w, int h) const {
    for (const auto& r : rasters)
        if (std::abs(r->width - w) <= 1 && std::abs(r->height - h) <= 1) return r.get();
    return nullptr;
}

// Log ratios make too large and too small weigh alike: for a wanted width of 100, rasters 200 and
// 50 wide both score ln 2, about 0.69. Clamping to 1 keeps the logarithm finite. Null only when
// there are no rasters.
const Texture* Texture::NearestRaster(int w, int h) const {
    const Texture* best = nullptr;
    double bestScore = 0;
    for (const auto& r : rasters) {
        // How far the sides are from the wanted ones, as a factor either way.
        const double sx = std::fabs(std::log(std::max(1, r->width) / static_cast<double>(std::max(1, w))));
        const double sy = std::fabs(std::log(std::max(1, r->height) / static_cast<double>(std::max(1, h))));
        const double score = sx + sy;
        if (!best || score < bestScore) best = r.get(), bestScore = score;
    }
    return best;
}

const Texture* Texture::RasterAt(int w, int h) const {
    if (!rasterizer) return nullptr;
    w = std::max(1, w);
    // A height of 0 or less follows from the aspect for the lookup: width 200 at aspect 2 looks
    // for 100. The rasterizer itself is then given 0 as the height.
    const int findHeight = h > 0 ? h : std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / aspect)));
    if (const Texture* have = FindRaster(w, findHeight)) return have;
    const Texture* made = Adopt(rasterizer(w, std::max(0, h), 0, 0));
    // Adopt gives null on a failure when other rasters exist, so the closest of those stands in.
    return made ? made : NearestRaster(w, h);
}

// Draws at most `rows` more rows per call and returns null until the picture is complete, so the
// caller has to keep asking. An unfinished job continues at its own size even if another is now
// requested; its result is cached, and a later call starts the new size.
const Texture* Texture::RasterInSteps(int w, int h, int rows) const {
    if (!rasterizer) return nullptr;
    w = std::max(1, w), h = std::max(1, h);
    if (const Texture* have = FindRaster(w, h)) return have;
    if (!pending) {
        pending = std::make_unique<Pending>();
        pending->width = w, pending->height = h;
        pending->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!pending->surface) {
            pending.reset();
            return nullptr;
        }
    }
    Pending& p = *pending;
    // At least one row is drawn even for `rows` of 0, so a job always advances. A height of 100
    // with 40 rows a call gives strips of 40, 40 and 20. The upper bound stays at 1 or more
    // because a finished job is reset below.
    const int n = std::clamp(rows, 1, p.height - p.done);
    SDL_Surface* strip = rasterizer(p.width, p.height, p.done, n);
    if (!strip || strip->w != p.width || strip->h != n) {  // not to be made this way: the whole at once
        if (strip) SDL_FreeSurface(strip);
        // The size is copied out because reset() destroys the object p refers to.
        const int width = p.width, height = p.height;
        pending.reset();
        return Adopt(rasterizer(width, height, 0, 0));
    }
    // Copies colour and alpha as they are. Blending onto the empty surface would darken
    // translucent pixels: red 200 at alpha 128 would become about 100.
    SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
    SDL_Rect to{0, p.done, p.width, n};
    SDL_BlitSurface(strip, nullptr, p.surface, &to);
    SDL_FreeSurface(strip);
    p.done += n;
    if (p.done < p.height) return nullptr;
    SDL_Surface* made = p.surface;
    // Ownership moves to Adopt; left in place, the surface would be freed by Pending's destructor.
    p.surface = nullptr;
    // Compared before reset() ends the life of p.
    const bool wanted = p.width == w && p.height == h;
    pending.reset();
    const Texture* raster = Adopt(made);
    return wanted ? raster : nullptr;
}

// Takes ownership of `made`, where null means the rasterizer failed. The returned texture belongs
// to `rasters` and stays valid only until it is evicted or dropped.
const Texture* Texture::Adopt(SDL_Surface* made) const {
    if (!made) {
        // The mistake shows once: a checker when there is nothing else to show.
        if (!rasters.empty()) return nullptr;
        made = CheckerSurface();
        if (!made) return nullptr;
        placeholder = true;
    }
    // Eviction comes before the insertion, so the new raster, which has not been drawn yet, cannot
    // be the one chosen.
    if (rasters.size() >= kMaxRasters) {
        auto oldest = std::min_element(rasters.begin(), rasters.end(),
                                       [](const auto& a, const auto& b) { return a->drawnFrame < b->drawnFrame; });
        rasters.erase(oldest);
    }
    rasters.push_back(std::make_unique<Texture>(made, source));
    rasters.back()->placeholder = placeholder;
    // Lets FlatTiles on the raster report back to this texture.
    rasters.back()->parent = this;
    return rasters.back().get();
}

// A raster drawn in `frame` itself stays. Pointers to the removed ones become invalid.
void Texture::DropRastersDrawnBefore(uint64_t frame) const {
    std::erase_if(rasters, [frame](const auto& r) { return r->drawnFrame < frame; });
}

// Matches by address; a pointer that is not in the list removes nothing.
void Texture::DropRaster(const Texture* raster) const {
    std::erase_if(rasters, [raster](const auto& r) { return r.get() == raster; });
}

SDL_Surface* Texture::CheckerSurface() {
    constexpr int side = 16, cell = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Cells alternate by the parity of their column plus row: pixel (5, 2) is in cell (1,
            // 0), odd, so black; pixel (5, 6) is in cell (1, 1), even, so magenta.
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
    // The three analyses must run before the surface goes, since each needs its pixels. Asked for
    // the first time afterwards, IsOpaque would store "not opaque" for good and the others would
    // come back empty.
    IsOpaque();
    FindCores();
    FlatTiles();
    SDL_FreeSurface(surface);
    surface = nullptr;
}

namespace {
// The rectangles around the picture's middle whose every pixel `inside` accepts: the run
// through the middle one way, then as far the other way as it holds, for each way (across,
// then down). Empty when the middle is not inside.
template <class Inside>
std::array<Texture::Core, 2> AroundMiddle(int w, int h, Inside inside) {
    auto row = [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (!inside(x, y)) return false;
        return true;
    };
    auto column = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (!inside(x, y)) return false;
        return true;
    };
    const int cx = w / 2, cy = h / 2;
    std::array<Texture::Core, 2> ways;
    if (w < 16 || h < 16 || !inside(cx, cy)) return ways;
    // For a 100x100 picture whose corners are cut by 20 pixels, across gives {0, 20, 100, 60} and
    // down gives {20, 0, 60, 100}. The ends x1 and y1 are exclusive.
    for (int across = 0; across < 2; ++across) {
        int x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
        if (across == 0) {
            while (x0 > 0 && inside(x0 - 1, cy)) --x0;
            while (x1 < w && inside(x1, cy)) ++x1;
            while (y0 > 0 && row(y0 - 1, x0, x1)) --y0;
            while (y1 < h && row(y1, x0, x1)) ++y1;
        } else {
            while (y0 > 0 && inside(cx, y0 - 1)) --y0;
            while (y1 < h && inside(cx, y1)) ++y1;
            while (x0 > 0 && column(x0 - 1, y0, y1)) --x0;
            while (x1 < w && column(x1, y0, y1)) ++x1;
        }
        ways[across == 0 ? 0 : 1] = {x0, y0, x1 - x0, y1 - y0};
    }
    return ways;
}

// Of the two ways, the larger; empty when it is less than a quarter of the picture.
Texture::Core LargestOf(const std::array<Texture::Core, 2>& ways, int w, int h) {
    const Texture::Core& best = ways[0].w * ways[0].h >= ways[1].w * ways[1].h ? ways[0] : ways[1];
    // In a 100x100 picture a 50x50 rectangle just passes, as 2500 * 4 equals 10000. The products
    // are widened to long before multiplying.
    return static_cast<long>(best.w) * best.h * 4 >= static_cast<long>(w) * h ? best : Texture::Core{};
}
} // namespace

void Texture::FindCores() const {
    if (coreFound || !surface) return;
    // Set before the checks below, so a surface of another format or a failed lock is not tried
    // again.
    coreFound = true;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_LockSurface(surface) != 0) return;
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    const int pitch = surface->pitch;
    auto at = [&](int x, int y) {
        Uint32 v;
        SDL_memcpy(&v, pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4, 4);
        return v;
    };
    cross = AroundMiddle(surface->w, surface->h, [&](int x, int y) { return pixels[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4 + 3] == 255; });
    core = LargestOf(cross, surface->w, surface->h);
    const Uint32 middle = at(surface->w / 2, surface->h / 2);
    // The flat search compares whole pixels with the middle one. A non-empty core means the middle
    // is opaque, so the flat colour is opaque too.
    if (core.w > 0 && static_cast<long>(surface->w) * surface->h >= kFlatPixels) {
        flat.rect = LargestOf(AroundMiddle(surface->w, surface->h, [&](int x, int y) { return at(x, y) == middle; }), surface->w,
                              surface->h);
        SDL_memcpy(flat.rgba, &middle, 4);
    }
    if (flat.rect.w > 0) FindRuns(pixels, pitch);
    SDL_UnlockSurface(surface);
}

// The runs of alike columns and rows through the middle of the rim (see Flat).
void Texture::FindRuns(const unsigned char* pixels, int pitch) const {
    const int w = surface->w, h = surface->h;
    const Core& f = flat.rect;
    auto row = [&](int y) { return pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch); };
    auto at = [&](int x, int y) {
        uint32_t v;
        std::memcpy(&v, row(y) + static_cast<size_t>(x) * 4, 4);
        return v;
    };
    auto columnAlike = [&](int x, int mid) {
        for (int y = 0; y < h; ++y) {
            // Jumps over the flat rectangle so that only the rim above and below is compared: with
            // f.y 10 and f.h 80, y goes from 9 to 90. The jump can land on h when the rectangle
            // reaches the bottom edge, hence the check that follows.
            if (y == f.y) y = f.y + f.h;
            if (y < h && at(x, y) != at(mid, y)) return false;
        }
        return true;
    };
    auto rowAlike = [&](int y, int mid) {
        // Compares only the parts left and right of the flat rectangle, so it holds for rows
        // within it; the loops below keep to that range. A side where the rectangle touches the
        // edge has zero bytes and counts as alike.
        const size_t right = static_cast<size_t>(f.x + f.w) * 4;
        return std::memcmp(row(y), row(mid), static_cast<size_t>(f.x) * 4) == 0 &&
               std::memcmp(row(y) + right, row(mid) + right, static_cast<size_t>(w) * 4 - right) == 0;
    };
    // midX lies inside the flat rectangle because that was grown from the picture's middle. midY
    // is the middle of the rectangle, not of the picture.
    const int midX = w / 2, midY = f.y + f.h / 2;
    int x0 = midX, x1 = midX + 1, y0 = midY, y1 = midY + 1;
    while (x0 > 0 && columnAlike(x0 - 1, midX)) --x0;
    while (x1 < w && columnAlike(x1, midX)) ++x1;
    while (y0 > f.y && rowAlike(y0 - 1, midY)) --y0;
    while (y1 < f.y + f.h && rowAlike(y1, midY)) ++y1;
    flat.runX = x0, flat.runW = x1 - x0, flat.runY = y0, flat.runH = y1 - y0;
}

const Texture::Core& Texture::OpaqueCore() const {
    FindCores();
    return core;
}

const std::array<Texture::Core, 2>& Texture::OpaqueCross() const {
    FindCores();
    return cross;
}

const Texture::Flat& Texture::FlatCore() const {
    FindCores();
    return flat;
}

// Stays empty for pictures that are small, not fully opaque or mostly detailed. The outcome is
// remembered either way, so the scan happens once.
const Texture::Tiles& Texture::FlatTiles() const {
    if (tilesFound || !surface) return tiles;
    tilesFound = true;
    const int w = surface->w, h = surface->h;
    if (static_cast<long>(w) * h < kTiledPixels || !IsOpaque() || SDL_LockSurface(surface) != 0) return tiles;
    Tiles t;
    t.side = kTileSide;
    // Rounds up, so a remainder gets its own smaller tile; if the side were 64, a width of 130
    // would make 3 tiles.
    t.across = (w + kTileSide - 1) / kTileSide, t.down = (h + kTileSide - 1) / kTileSide;
    t.flat.assign(static_cast<size_t>(t.across) * t.down, 0);
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    for (int ty = 0; ty < t.down; ++ty)
        for (int tx = 0; tx < t.across; ++tx) {
            const int x0 = tx * kTileSide, y0 = ty * kTileSide;
            const int x1 = std::min(w, x0 + kTileSide), y1 = std::min(h, y0 + kTileSide);
            Uint32 first;
            SDL_memcpy(&first, pixels + static_cast<size_t>(y0) * surface->pitch + static_cast<size_t>(x0) * 4, 4);
            bool same = true;
            for (int y = y0; same && y < y1; ++y) {
                const auto* row = pixels + static_cast<size_t>(y) * surface->pitch;
                for (int x = x0; same && x < x1; ++x) {
                    Uint32 v;
                    SDL_memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
                    same = v == first;
                }
            }
            // Opaque, so a colour is never 0.
            if (same) t.flat[static_cast<size_t>(ty) * t.across + tx] = first;
            else ++t.detailed;
        }
    SDL_UnlockSurface(surface);
    // Worth it with a third of the tiles flat.
    if (3L * t.detailed <= 2L * static_cast<long>(t.flat.size())) {
        tiles = std::move(t);
        if (parent) parent->tilesWell = true;
    }
    return tiles;
}

bool Texture::IsOpaque() const {
    // Negative means not examined yet; 0 and 1 are final answers.
    if (opaque >= 0) return opaque == 1;
    // Stored up front so that the early returns below also count as "not opaque" from then on.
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
