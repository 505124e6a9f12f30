#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GraphicsDevice.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SoftwareBlits;

// Text for an SDL renderer through SDL_ttf. A fractional pixel size is drawn from the nearest
// whole size scaled by the ratio, so a growing label changes smoothly. Rendered lines are kept
// in a least-recently-used cache keyed by text, size, colour (not its alpha: a fading label keeps
// its picture) and layout, bounded by count and bytes; what was drawn in the current frame stays.
// The lines made ahead for a scene's screens (Prepare) are kept apart, for the scene, as their
// letters' coverage (a quarter of a picture's bytes): a picture is coloured in from it when drawn.
// Open fonts (one a pixel size) are bounded too: a window resized through many sizes would
// otherwise keep one for each.
class SdlTextRenderer {
public:
    // Lines are made in `format` (0: as SDL_ttf makes them), the one the screen blends fastest;
    // a line drawn scaled and large goes through `blits` when given (the software renderer).
    void UseTextureFormat(uint32_t format) { textureFormat = format; }
    void UseBlits(SoftwareBlits* scaled) { blits = scaled; }
    // An empty path looks "DejaVu Sans" up: through fontconfig on the desktop, in the page's data
    // in the browser.
    SdlTextRenderer(SDL_Renderer* renderer, std::string fontPath = {});
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // Screen height for the y flip: boxes are from the bottom, SDL is from the top. A text whose
    // box and letters an animation draws `animatedScale` times the size they are made for (its
    // letters `animatedFontScale` times more) is rendered at that size, wrapped at that box, and
    // scaled.
    void Draw(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align, float screenHeight,
              float animatedScale = 1, float animatedFontScale = 1);
    // Renders the line Draw would draw with the same arguments and keeps it until PreparedNone
    // (the scene or the screen size changes): a scene makes its screens' fixed texts behind its
    // loading, so a panel's first frame renders none, nor does a restart's first frame. False
    // when it left the line for later: `budget` lines were rendered in this walk already (0: no
    // limit).
    bool Prepare(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align, float animatedScale = 1,
                 float animatedFontScale = 1, int budget = 0);
    // The lines prepared may go like any other once the frame after the walks that follow
    // begins, unless those walks prepare them again.
    void PreparedNone();
    size_t PreparedCount() const { return lines.size(); }
    size_t PreparedBytes() const;
    Vec2 Measure(const std::string& utf8, float fontSize);
    bool HasFont() const { return !fontPath.empty(); }
    size_t CachedCount() const { return lru.size(); }
    size_t CachedBytes() const { return cachedBytes; }
    // Each line kept, as its bytes and key (size/colour/wrap/alignment/text), most recent first;
    // `ahead`: whether it has coverage made ahead, so it can be coloured in again.
    struct Kept {
        size_t bytes = 0;
        std::string key;
        bool ahead = false;
    };
    std::vector<Kept> CachedLines() const;
    unsigned long long RenderCount() const { return renders; }  // lines rendered since the start
    // A frame begins (the device's clear): what earlier frames drew may go once over the bounds.
    // `continued`: the frames before were shown, so lines popping in may be made over the next.
    void NewFrame(bool continued = false);
    // A line of this frame was left for a later one (its share of work was done): a picture of
    // the frame would keep it missing.
    bool LeftLinesForLater() const { return leftForLater; }
    // This frame has done its share of work: lines appearing with an animation wait for the next.
    void SpendAnimatedShare() {
        rendersThisFrame = kRendersPerAnimatedFrame;
        colouredThisFrame = kColouredPerAnimatedFrame;
    }

    static std::string FindSystemFont(const std::string& family);
    static constexpr size_t cacheCapacity = 64;
    static constexpr size_t cacheBytes = size_t{1} << 20;
    static constexpr size_t fontCapacity = 6;
    static constexpr int kRendersPerAnimatedFrame = 1;
    static constexpr size_t kColouredPerAnimatedFrame = size_t{1} << 18;  // pixels
    size_t OpenFontCount() const { return fonts.size(); }

private:
    // Where a line's letters sit in the line SDL_ttf made: a wrapped line is made as wide as its
    // wrap, so a short title in a wide box was most of it empty. Only the letters are kept; the
    // line is placed by its made size.
    struct Inset {
        int x = 0, y = 0, madeWidth = 0, madeHeight = 0;
    };
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // the letters'
        Inset inset;
        unsigned long long frame = 0;  // the last frame that drew it
        size_t Bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
    };
    TTF_Font* Font(int pointSize);
    Entry* Rendered(const std::string& utf8, int pointSize, Color color, int wrapWidth, int hAlign);
    const std::string& Key(const std::string& utf8, int pointSize, Color color, int wrapWidth, int hAlign);
    // How a text in a box is made: the whole font size, the wrap width, the alignment across.
    struct Made {
        int point = 1, wrap = 0, hAlign = 0, vAlign = 0;
        float scale = 1;  // drawn size over made size
    };
    static Made MadeFor(float fontSize, Rect box, TextAlign align, float animatedScale, float animatedFontScale);
    void Trim(size_t room = 0);  // down to the bounds, and `room` places below the count

    SDL_Renderer* renderer;
    uint32_t textureFormat = 0;
    SoftwareBlits* blits = nullptr;
    std::string fontPath;
    bool reportedMissing = false;
    bool ttfStarted = false;
    struct OpenFont {
        int pointSize = 0;
        TTF_Font* font = nullptr;
        unsigned long long used = 0;
    };
    std::vector<OpenFont> fonts;  // the least recently used is closed first
    unsigned long long fontUses = 0;
    std::list<Entry> lru;  // most recent first
    size_t cachedBytes = 0;
    // A line made ahead: the alpha of each pixel (its colour is in its key).
    struct Coverage {
        std::vector<uint8_t> alpha;
        int width = 0, height = 0;
        Inset inset;
        unsigned long long walk = 0;  // the walks of preparing that last made or found it
    };
    std::unordered_map<std::string, Coverage> lines;
    unsigned long long walks = 1;
    bool dropDue = false;
    // The letters of a line as ARGB8888, cut to where they are (see Inset).
    SDL_Surface* Render(const std::string& utf8, int pointSize, SDL_Color fg, int wrapWidth, int hAlign, Inset& inset);
    static SDL_Surface* Letters(SDL_Surface* made, Inset& inset);
    static SDL_Surface* FromCoverage(const Coverage& line, SDL_Color fg);
    unsigned long long frame = 0;
    unsigned long long renders = 0;
    int rendersThisFrame = 0;
    size_t colouredThisFrame = 0;
    bool leftForLater = false;
    int rendersThisWalk = 0;  // by Prepare since the device's last frame
    bool spreading = false;
    std::string keyScratch;
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    std::list<Entry> spare;  // places not in use, their storage kept
    std::vector<decltype(index)::node_type> spareKeys;
};

} // namespace engine
