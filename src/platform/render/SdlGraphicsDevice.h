#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/render/FrameCache.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/SoftwareBlits.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlTextRenderer;

// The graphics device over SDL's 2D renderer: on a window, or headless on a surface in memory
// (SDL's software renderer, which needs no video subsystem and no display).
//
// A texture's device copy is made on its first draw and kept in the texture's device fields
// until either goes; its silhouette (white where the picture is, same alpha) is made once, on
// its first silhouette draw, and tinted to the flash colour. A window's device frees each
// texture's pixels in memory after the upload (see SetKeepPixels).
//
// A scalable texture (an SVG) is drawn from a raster at the size it is drawn, the size an
// animation draws it at divided out (a panel popping in, a pulse: SetAnimatedScale), and
// stretched to that size's aspect; each size it holds has a raster of its own. Its first draw
// rasterises at once while the frame's share of raster work lasts (kRasterWorkPerFrame);
// past it, a picture popping in waits for a later frame of its animation and a large one is
// drawn from a quarter-size raster meanwhile. A size it has no raster for is drawn from the
// nearest raster, scaled, and rasterised between frames (FitRasters, at Present), a strip of
// rows a frame within the share, once it has held for kSteadyFrames frames when larger or
// kSettleDownFrames when smaller, or at once when more than kGrowMargin larger. No side of a
// raster is larger than the screen's. A picture drawn within a pixel of its raster's size is
// copied at that size, on whole pixels. A scene prepares its screens' rasters before they are
// first shown (PrepareQuad, through the preparing walks); at a new screen size, a share of
// kRasterWorkPerFrame a frame (see GraphicsDevice::BeginPreparing).
//
// With SDL's software renderer (headless, or a window without a GPU) its slow paths are gone
// round: pictures are uploaded in the screen's order of bytes; a picture drawn scaled and
// blended is scaled into a strip first and blended from there (SoftwareBlits); the opaque
// inside of a panel or a button is copied and only its rim blended; a large opaque picture (the
// backdrop) keeps only its tiles that are not all one colour and fills the others; a picture at
// rest with a tint is drawn from a tinted copy; a large translucent plain rectangle (a panel's screen
// overlay) is blended on the CPU from the pixels read back; and a frame whose first calls, up
// to and including such an overlay, are those of the frame before (time stands still behind a
// panel) copies a picture of them instead of drawing them again (see FrameCache).
class SdlGraphicsDevice : public GraphicsDevice {
public:
    // An accelerated renderer, or the software one when that fails. Null when neither can be made.
    static std::unique_ptr<SdlGraphicsDevice> CreateForWindow(SDL_Window* window, std::string fontPath = {});
    static std::unique_ptr<SdlGraphicsDevice> CreateHeadless(int width, int height, std::string fontPath = {});
    ~SdlGraphicsDevice() override;
    SdlGraphicsDevice(const SdlGraphicsDevice&) = delete;
    SdlGraphicsDevice& operator=(const SdlGraphicsDevice&) = delete;

    Vec2 ScreenSize() const override;
    void Clear(Color color) override;
    void DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                  bool silhouette = false, bool flipX = false) override;
    void DrawText(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align) override;
    Vec2 MeasureText(const std::string& utf8, float fontSize) override;
    void Present() override;
    // What a quad of `size` would draw with, made now and uploaded, with nothing drawn: a scene
    // makes the pictures its screens will show before they are first shown.
    void PrepareQuad(const Texture* texture, Vec2 size);
    // Everything drawn so far is on the screen (held calls drawn, SDL's queue run).
    void Flush();

    // Writes what has been drawn so far to a PNG file; false (and a logged error) on failure.
    bool Screenshot(const std::string& path);
    // The current frame as a new RGBA32 surface (the caller frees it), or null.
    SDL_Surface* ReadPixels();
    // The current frame scaled (nearest pixel) into `width` x `height` RGBA bytes, read a row
    // at a time so no copy of the whole frame is made; false when it cannot be read.
    bool ReadScaled(int width, int height, unsigned char* rgba);

    SDL_Renderer* Renderer() const { return renderer; }
    bool IsSoftware() const { return software; }
    // Whether a texture keeps its pixels in memory after its upload. A window's device lets them
    // go (it is the only device that draws them); a picture's silhouette is then made on the
    // device from its uploaded copy. Only where the renderer can draw into textures.
    bool KeepsPixels() const { return keepPixels; }
    void SetKeepPixels(bool keep);
    size_t CachedTextureCount() const { return cached.size(); }
    // The bytes of the pictures this device holds (its copies of textures, the frame's picture,
    // its lines of text), with what each is, largest first when `each` is given.
    size_t HeldBytes(std::vector<std::pair<size_t, std::string>>* each = nullptr) const;
    // Frames whose first calls were copied from the picture of an earlier frame, and those of
    // them drawn again where their calls differed.
    uint64_t PicturedFrames() const { return picturedFrames; }
    uint64_t RedrawnFrames() const { return redrawnFrames; }
    // Rasterises what the frame drew at sizes it has no raster for (see above); Present calls it.
    void FitRasters();
    // The lines of text made ahead go unless the walks prepare them again; with a new scene the
    // picture of the screen goes until its first clear (see Clear).
    void PreparingAnew(bool newScene) override;
    // The rasters neither drawn nor prepared in this frame go (another scene's, another
    // screen size's).
    void PreparedAll() override;

    static constexpr float kGrowMargin = 0.1f;
    static constexpr int kSteadyFrames = 20;
    static constexpr int kSettleDownFrames = 120;
    // Raster work a frame may do, in pixels, each raster (or strip of one) counted as
    // kRasterCallWork more: reading and flattening the picture costs about as much whatever
    // its size.
    static constexpr long kRasterWorkPerFrame = 1L << 15;
    static constexpr long kRasterCallWork = 1L << 13;
    static constexpr long kLargeRaster = 1L << 14;
    // Lines of text a walk shared out over frames renders (each costs about a large raster).
    static constexpr int kTextsPerSharedWalk = 2;
    static constexpr int kMaxRasterSide = 4096;
    // Below this many pixels, SDL's own paths are cheap enough.
    static constexpr float kLargeArea = 64 * 64;
    // A picture this large flashes from its alpha alone (see FlashFromMask).
    static constexpr float kMaskedFlash = 256 * 256;
    // Behind a panel, a frame whose calls differ from the picture's over more of the screen
    // than this draws them all again.
    static constexpr double kMostRedrawn = 0.4;
    const SdlTextRenderer& Text() const { return *text; }

private:
    struct Size {
        int w = 0, h = 0;
    };
    SdlGraphicsDevice(SDL_Renderer* renderer, SDL_Surface* target, std::string fontPath);
    SDL_Texture* DeviceTexture(const Texture& texture, bool silhouette);
    SDL_Texture* SilhouetteOnDevice(SDL_Texture* picture, int width, int height);
    void Forget(const Texture& texture);
    Size WantedSize(const Texture& texture, Vec2 size) const;
    const Texture* RasterFor(const Texture& texture, Vec2 size);
    const Texture* Drawn(const Texture* raster) const;
    void NoteWanted(const Texture& texture, Size wanted);
    static void ReleaseFromOwner(const Texture& texture);

    // A call drawn or held back, drawn, and what the frame cache asks for.
    void Record(const FrameCache::Call& call, const std::string& text = {});
    void ExecuteAt(size_t index);
    void Execute(const FrameCache::Call& call);
    void DrawHeld();
    void FinishCalls();
    void Picture(size_t calls);
    void CopyPicture();
    bool RedrawPictureWhereChanged();
    SDL_Rect Reach(const FrameCache::Call& call) const;
    bool IsOverlay(const FrameCache::Call& call) const;
    void Copy(SDL_Texture* t, const Texture& texture, SDL_FRect dst, Vec2 screen, bool blended);
    void CopyAroundCore(SDL_Texture* t, const Texture& texture, SDL_FRect dst, bool whole, const SDL_Color* coreFill = nullptr);
    SDL_Texture* TintedTexture(const Texture& texture, SDL_Texture* picture, SDL_Color color);
    SoftwareBlits::Rim RimOf(const Texture& texture) const;
    SDL_Texture* UploadSwapped(SDL_Surface* rgba);
    SDL_Texture* Upload(SDL_Surface* source);
    SDL_Texture* WholeFromRim(const Texture& texture);
    const std::vector<unsigned char>* MaskOf(const Texture& texture);
    bool FlashFromMask(const Texture& texture, SDL_FRect dst, SDL_Color color);
    SDL_Texture* PackTiles(const Texture& texture);
    void FillTiles(const Texture& texture, int x0, int y0);
    SDL_Texture* WholeFromTiles(const Texture& texture);
    void DrawTiles(const Texture& texture, const FrameCache::Call& c, SDL_FRect dst, SDL_Color color, bool whole);
    void DrawRim(const Texture& texture, const FrameCache::Call& c, SDL_FRect dst, SDL_Color color);

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // headless only
    uint32_t screenFormat = 0;
    uint32_t textureFormat = 0;  // 0: as the picture's pixels are
    bool software = false;
    std::unique_ptr<SdlTextRenderer> text;
    std::unordered_set<const Texture*> cached;
    std::unordered_set<const Texture*> followed;  // scalable textures whose sizes this device follows
    bool keepPixels = true;
    std::vector<const Texture*> drawnScalable, fitting;  // kept between frames
    uint64_t frame = 1;       // presents so far
    uint64_t resizedAt = 0;   // the frame the screen last changed size
    long rasterWork = 0;      // raster work done in this frame so far
    long prepareWork = 0;     // and by walks of preparing
    bool presenting = false;  // the last frame was presented: work may be spread over the next
    bool presented = false;   // Present came since the last clear

    std::unique_ptr<SoftwareBlits> blits;  // with the software renderer only
    FrameCache calls;
    SDL_Texture* picture = nullptr;  // the screen after the calls the frame cache pictured
    Vec2 pictureScreen;
    bool pictureInFrame = false;  // the picture holds the first calls of this frame
    bool pictureIsScreen = false;  // and the screen shows nothing since
    uint64_t picturedFrames = 0, redrawnFrames = 0;
    bool redrawingPart = false;  // drawing again where a frame's calls differ from the picture's
};

} // namespace engine
