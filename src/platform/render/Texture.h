#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Pixels of an image in memory (RGBA), usable with or without a display. A graphics device makes
// its own copy on first draw and keeps it in the device fields.
//
// A scalable texture (an SVG) has no pixels of its own: it is a source of rasters, plain
// textures made at the sizes it is drawn at (see SdlGraphicsDevice), one per size and at most
// kMaxRasters of them, the least recently drawn let go first. A raster may be stretched to
// another aspect than the picture's: a bar drawn flatter than it was designed is rasterised at
// the bar's size, so it is copied, not scaled. Width and Height of a scalable texture are the
// size it was made for.
class Texture {
public:
    // Pixels of `width` x `height` for a scalable texture, stretched when that is not the
    // picture's aspect (a zero side follows the aspect), or null with a logged error; when
    // `rows` is above 0, only that many of them from `firstRow`, as a surface of their own.
    using Rasterizer = std::function<SDL_Surface*(int width, int height, int firstRow, int rows)>;
    static constexpr size_t kMaxRasters = 12;

    Texture(SDL_Surface* owned, std::string source);
    Texture(Rasterizer rasterizer, int width, int height, std::string source);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // Width over height as made (a scalable texture's design, not a raster's rounded pixels).
    float Aspect() const { return aspect; }
    // The pixels; for a scalable texture, those of its raster at the size it was made for.
    SDL_Surface* Surface() const;
    // The pixels as they are (null for a scalable texture, and once released).
    SDL_Surface* Pixels() const { return surface; }
    const std::string& Source() const { return source; }
    bool IsPlaceholder() const { return placeholder; }
    void MarkPlaceholder() { placeholder = true; }
    bool IsScalable() const { return static_cast<bool>(rasterizer); }
    // A 16 x 16 magenta and black checker (RGBA32) that marks a picture that could not be made.
    static SDL_Surface* CheckerSurface();

    // ---- a scalable texture's rasters ----
    // The raster of `width` x `height`, made now when there is none (a checker marked as a
    // placeholder, with one logged error, when it cannot be made); null for a plain texture.
    const Texture* RasterAt(int width, int height) const;
    // The raster of `width` x `height` made a few rows at a time: up to `rows` more rows now;
    // the raster once its last row is made, else null. One such raster is made at a time: asked
    // for another size meanwhile, it goes on with the one it began.
    const Texture* RasterInSteps(int width, int height, int rows) const;
    bool IsRasterising() const { return pending != nullptr; }
    // A raster within a pixel of that size, or null.
    const Texture* FindRaster(int width, int height) const;
    // The raster nearest that size (by area, then aspect), or null when there is none.
    const Texture* NearestRaster(int width, int height) const;
    size_t RasterCount() const { return rasters.size(); }
    bool IsRasterised() const { return !rasters.empty(); }
    // Every raster drawn last before `frame` (a device's frame count) goes.
    void DropRastersDrawnBefore(uint64_t frame) const;
    void DropRaster(const Texture* raster) const;
    // The scalable texture a raster was made of (null for any other texture).
    const Texture* RasterOf() const { return parent; }
    // The frame a raster was last drawn in, kept up by the device that draws it.
    mutable uint64_t drawnFrame = 0;

    // Kept by the device that drew it last; released with the texture.
    mutable const void* deviceOwner = nullptr;
    mutable void* deviceTexture = nullptr;
    mutable void* deviceSilhouette = nullptr;
    mutable void* deviceTinted = nullptr;  // the device copy with its colour and alpha multiplied in
    mutable void* deviceSides = nullptr;   // with a flat inside: its rim's sides, the top and bottom in deviceTexture
    mutable void* deviceTiles = nullptr;   // with flat tiles: the others, packed in order (see FlatTiles)
    mutable std::vector<unsigned char> deviceMask;  // a large picture's alpha, its flash laid over from it
    mutable uint32_t deviceTint = 0;       // by that colour (0xRRGGBBAA)
    mutable uint32_t deviceTintAsked = 0;  // the translucent tint it was last drawn with
    mutable void (*releaseDevice)(const Texture&) = nullptr;
    // Sizes a scalable texture was drawn at that none of its rasters has (see SdlGraphicsDevice).
    struct Wanted {
        int width = 0, height = 0;
        int frames = 0;     // frames in a row it was drawn at
        bool seen = false;  // in the frame being drawn
    };
    struct DrawnSizes {
        std::array<Wanted, 3> wanted;
        bool listed = false;  // in a device's list of the frame
    };
    mutable DrawnSizes drawn;
    // Above 0, a scalable texture is never rasterised wider (a gradient needs few pixels).
    int maxRasterWidth = 0;
    // A raster of it is kept as tiles (see FlatTiles): its rasters may be as large as it is
    // drawn, past the screen's size (a backdrop stretched over a wide screen is then copied).
    mutable bool tilesWell = false;
    // Every pixel fully opaque: drawn untinted in alpha, it is copied without blending.
    bool IsOpaque() const;
    // A rectangle of it (in its pixels, from the top left) that is fully opaque, around its
    // middle: the inside of a panel or a button, copied without blending while its rim is
    // blended. Empty when there is none worth it.
    struct Core {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const Core& OpaqueCore() const;
    // The fully opaque rectangles through its middle found each way: as wide as a row through
    // the middle holds, and as tall as a column does (a rounded panel's opaque cross, its
    // corners left out). Either may be empty.
    const std::array<Core, 2>& OpaqueCross() const;
    // A rectangle of it around its middle that is all one colour (a panel's inside): a device
    // keeps only the rest and fills that with the colour. Empty when there is none worth it.
    struct Flat {
        Core rect;
        unsigned char rgba[4] = {0, 0, 0, 0};  // in the pixels' own order (RGBA32)
        // Through the middle, the columns above and below the inside that are all alike (a
        // straight top and bottom edge), [runX, runX + runW), and the rows beside it that are
        // (straight sides), [runY, runY + runH): a device keeps a few of each.
        int runX = 0, runW = 0, runY = 0, runH = 0;
    };
    const Flat& FlatCore() const;
    static constexpr long kFlatPixels = 1L << 14;  // pictures smaller than this keep all they have
    // A large opaque picture (a backdrop: its sky, its ground) cut into square tiles, those all
    // one colour marked with it: a device keeps only the others and fills these. `side` is 0
    // when too few are flat for that to pay, or the picture is small or not opaque.
    struct Tiles {
        int side = 0, across = 0, down = 0;
        std::vector<uint32_t> flat;  // a tile's colour as its pixels hold it (RGBA32), 0: not flat
        int detailed = 0;            // tiles not flat
    };
    const Tiles& FlatTiles() const;
    static constexpr int kTileSide = 32;
    static constexpr long kTiledPixels = 1L << 19;
    // Frees the pixels in memory once a device holds its own copy (whether the picture is
    // opaque is worked out first); Width, Height and Source stay.
    void ReleasePixels() const;

private:
    Rasterizer rasterizer;
    mutable SDL_Surface* surface = nullptr;
    std::string source;
    int width = 0, height = 0;
    float aspect = 1;
    mutable bool placeholder = false;
    mutable int opaque = -1;  // not looked at yet
    mutable Core core;
    mutable std::array<Core, 2> cross;
    mutable Flat flat;
    mutable bool coreFound = false;
    mutable Tiles tiles;
    mutable bool tilesFound = false;
    void FindCores() const;
    void FindRuns(const unsigned char* pixels, int pitch) const;
    mutable std::vector<std::unique_ptr<Texture>> rasters;
    const Texture* parent = nullptr;
    struct Pending;
    mutable std::unique_ptr<Pending> pending;
    const Texture* Adopt(SDL_Surface* made) const;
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
