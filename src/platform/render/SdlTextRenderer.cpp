/*
 * Turns strings into SDL textures through SDL_ttf and draws them, placed and aligned in a box.
 * Draw reduces its arguments to a point size, wrap width and alignment, and looks the line up
 * under a text key; on a miss the line is coloured in from coverage that Prepare stored, or else
 * rendered anew. Finished textures sit in a list ordered by last use, and its entries and index
 * nodes are recycled through spare pools. NewFrame has to come once a frame: it moves the stamp
 * that keeps lines just drawn from being trimmed, and restarts the counts that spread rendering
 * over frames.
 */
#include "platform/render/SdlTextRenderer.h"

#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SoftwareBlits.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
// The key and the rendered colour both go through this conversion, so colours that come to the
// same bytes share one cached line.
Uint8 Channel(float v) { return ChannelByte(v); }
} // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* target, std::string path) : renderer(target), fontPath(std::move(path)) {
    // The cache's places, made once: lines come and go in them.
    spare.resize(cacheCapacity);
    for (Entry& e : spare) e.key.reserve(96);
    // Twice the capacity leaves room for the index to grow without a rehash when a frame draws
    // more lines than the cache is meant to hold.
    index.reserve(cacheCapacity * 2);
    for (size_t i = 0; i < cacheCapacity; ++i) {
        // A map node can only be had by inserting one, so a numbered placeholder goes in and is
        // taken straight out again. Its key and its end iterator are both overwritten when
        // Rendered uses the node.
        index.emplace(std::to_string(i), lru.end());
        spareKeys.push_back(index.extract(std::to_string(i)));
        spareKeys.back().key().reserve(96);
    }
    if (TTF_Init() != 0) {  // counted: each renderer starts and stops it once
        Log::Error(std::string("Could not start the text library: ") + TTF_GetError());
        fontPath.clear();
        reportedMissing = true;
        return;
    }
    // Set only after a successful start, so that the destructor's TTF_Quit matches a TTF_Init that
    // counted.
    ttfStarted = true;
    if (fontPath.empty()) fontPath = FindSystemFont("DejaVu Sans");
    // Opened just to learn whether the file can be read; Font opens it again for each point size.
    SDL_RWops* probe = fontPath.empty() ? nullptr : SDL_RWFromFile(fontPath.c_str(), "rb");
    if (!probe) {
        Log::Error("No font for text: \"DejaVu Sans\" not found" + (fontPath.empty() ? std::string() : " at " + fontPath) +
                   "; text will not be drawn");
        // With an empty path Font returns null, so Draw draws nothing and Measure gives a zero
        // size.
        fontPath.clear();
        reportedMissing = true;
    } else {
        SDL_RWclose(probe);
    }
}

// The textures belong to the SDL renderer, so this object has to go before that renderer does.
// Fonts are closed before TTF_Quit, since they can't be closed once the library has stopped.
SdlTextRenderer::~SdlTextRenderer() {
    for (auto& e : lru) SDL_DestroyTexture(e.texture);
    for (const OpenFont& f : fonts) TTF_CloseFont(f.font);
    if (ttfStarted) TTF_Quit();
}

// Finds or opens the font at one point size, stamping it with a rising use count. A later call for
// another size may close the font returned here, so the pointer is for immediate use and not for
// keeping.
TTF_Font* SdlTextRenderer::Font(int pointSize) {
    if (fontPath.empty()) return nullptr;
    for (OpenFont& f : fonts)
        if (f.pointSize == pointSize) {
            f.used = ++fontUses;
            return f.font;
        }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pointSize);
    if (!font) {
        if (!reportedMissing) Log::Error("Could not open the font " + fontPath + ": " + TTF_GetError());
        reportedMissing = true;
        return nullptr;
    }
    // Room is made after the new font has opened, so a failed open costs none of the fonts already
    // held.
    if (fonts.size() >= fontCapacity) {
        auto oldest = std::min_element(fonts.begin(), fonts.end(), [](const OpenFont& a, const OpenFont& b) { return a.used < b.used; });
        TTF_CloseFont(oldest->font);
        fonts.erase(oldest);
    }
    fonts.push_back({pointSize, font, ++fontUses});
    return font;
}

// Returns a reference to shared storage that the next call overwrites; copy it to keep it. White
// text "Score" at 24 points, wrapped at 300 and centred, gives "24/255,255,255/300/1/Score". The
// text comes last, so slashes in it can't be mistaken for fields. Alpha is left out because it is
// applied at drawing, which lets a fading line reuse one texture.
const std::string& SdlTextRenderer::Key(const std::string& utf8, int pointSize, Color color, int wrapWidth, int hAlign) {
    // Built in storage kept between calls: a text drawn again costs no allocation.
    std::string& key = keyScratch;
    key.clear();
    char head[64];
    const int n = std::snprintf(head, sizeof head, "%d/%d,%d,%d/%d/%d/", pointSize, Channel(color.r), Channel(color.g),
                                Channel(color.b), wrapWidth, hAlign);
    key.append(head, static_cast<size_t>(std::max(0, n)));
    key.append(utf8);
    return key;
}

// Gives the cached entry for a line, making it if needed, or null when the font, surface or
// texture can't be had. The entry returned is at the front of the list and stamped with this
// frame, which keeps Trim from releasing it before it is drawn.
SdlTextRenderer::Entry* SdlTextRenderer::Rendered(const std::string& utf8, int pointSize, Color color, int wrapWidth,
                                                  int hAlign) {
    // Rendered opaque: the alpha is applied when drawn.
    SDL_Color fg{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    const std::string& key = Key(utf8, pointSize, color, wrapWidth, hAlign);
    if (auto it = index.find(key); it != index.end()) {
        // Splicing moves the list node itself, so the iterator held in the index stays valid.
        lru.splice(lru.begin(), lru, it->second);
        lru.front().frame = frame;
        return &lru.front();
    }
    // A line made ahead is coloured in from its letters' coverage, not rendered again.
    SDL_Surface* surface = nullptr;
    Inset inset;
    if (auto m = lines.find(key); m != lines.end()) {
        surface = FromCoverage(m->second, fg);
        inset = m->second.inset;
        colouredThisFrame += m->second.alpha.size();
    } else {
        surface = Render(utf8, pointSize, fg, wrapWidth, hAlign, inset);
        if (surface) ++rendersThisFrame;
    }
    if (surface && textureFormat && surface->format->format != textureFormat) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A line takes the place of one let go, its storage and its index entry with it, so a text
    // that changes in play (the score) costs no allocation.
    if (lru.size() >= cacheCapacity) Trim(1);
    // The pool is empty when Trim could release nothing because the whole list was drawn this
    // frame; the cache then grows past its capacity until a later frame trims it.
    if (spare.empty()) spare.emplace_back();
    lru.splice(lru.begin(), spare, spare.begin());
    Entry& e = lru.front();
    e.key.assign(key);
    e.texture = texture, e.width = width, e.height = height, e.inset = inset, e.frame = frame;
    if (spareKeys.empty()) {
        index[e.key] = lru.begin();
    } else {
        auto node = std::move(spareKeys.back());
        spareKeys.pop_back();
        // A key may be changed only while its node is out of the map, hence the assignment before
        // the insert.
        node.key().assign(key);
        node.mapped() = lru.begin();
        index.insert(std::move(node));
    }
    cachedBytes += e.Bytes();
    // This second trim is for the byte limit, as the new texture's size has just been added. It
    // stops short of the new entry, which carries this frame's stamp.
    Trim();
    return &lru.front();
}

// Returns an ARGB8888 surface that the caller frees, cropped to its letters, with the uncropped
// size in `inset`. A wrap width of 0 breaks lines at newlines alone.
SDL_Surface* SdlTextRenderer::Render(const std::string& utf8, int pointSize, SDL_Color fg, int wrapWidth, int hAlign,
                                     Inset& inset) {
    TTF_Font* font = Font(pointSize);
    if (!font) return nullptr;
    // Alignment is a setting of the font, and lines of different alignment share a font, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(font, hAlign == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : hAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), fg, static_cast<Uint32>(wrapWidth));
    if (!surface) return nullptr;
    ++renders;
    // Letters, and Prepare after it, read each pixel as 32 bits with the alpha on top, so other
    // formats are converted first.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) return nullptr;
        surface = argb;
    }
    return Letters(surface, inset);
}

// Crops a rendered line to the pixels that have some alpha, and takes ownership of `made`. A 100
// by 30 surface with letters in columns 4 to 91 and rows 6 to 25 becomes 88 by 20 with an inset of
// 4 and 6; the made size stays 100 by 30, so alignment comes out as if nothing had been cut.
SDL_Surface* SdlTextRenderer::Letters(SDL_Surface* made, Inset& inset) {
    inset = {0, 0, made->w, made->h};
    int left = made->w, right = -1, top = made->h, bottom = -1;
    for (int y = 0; y < made->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(made->pixels) + static_cast<size_t>(y) * made->pitch);
        int first = 0;
        while (first < made->w && (row[first] >> 24) == 0) ++first;
        // Skipping a clear row also guarantees that the backward scan below meets a pixel to stop
        // at.
        if (first == made->w) continue;
        int last = made->w - 1;
        while ((row[last] >> 24) == 0) --last;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, y), bottom = y;
    }
    if (right < 0) left = right = top = bottom = 0;  // no letters (spaces): one pixel, clear
    if (left == 0 && top == 0 && right == made->w - 1 && bottom == made->h - 1) return made;
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, right - left + 1, bottom - top + 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // The uncropped surface still draws in the right place, because the inset is at 0, 0 until the
    // cut succeeds.
    if (!cut) return made;
    for (int y = 0; y < cut->h; ++y)
        std::memcpy(static_cast<Uint8*>(cut->pixels) + static_cast<size_t>(y) * cut->pitch,
                    static_cast<const Uint8*>(made->pixels) + static_cast<size_t>(y + top) * made->pitch + static_cast<size_t>(left) * 4,
                    static_cast<size_t>(cut->w) * 4);
    inset.x = left, inset.y = top;
    SDL_FreeSurface(made);
    return cut;
}

// SDL_ttf's blended lines are the colour throughout, the letters in the alpha alone.
SDL_Surface* SdlTextRenderer::FromCoverage(const Coverage& line, SDL_Color fg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, line.width, line.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Colour 255, 128, 0 packs to 0xFF8000; a coverage of 0x80 then makes the pixel 0x80FF8000.
    // This is the layout Render returns, so Rendered treats both alike.
    const Uint32 rgb = (Uint32{fg.r} << 16) | (Uint32{fg.g} << 8) | fg.b;
    for (int y = 0; y < line.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        const uint8_t* a = line.alpha.data() + static_cast<size_t>(y) * line.width;
        for (int x = 0; x < line.width; ++x) row[x] = (Uint32{a[x]} << 24) | rgb;
    }
    return s;
}

// Releases the least recently drawn lines until `room` more fit and the bytes are within their
// limit. Lines drawn this frame stay even if a limit is exceeded, since SDL may still have draws
// of their textures queued.
void SdlTextRenderer::Trim(size_t room) {
    // Most recent first: once the oldest was drawn this frame, so was everything else.
    while ((lru.size() + room > cacheCapacity || cachedBytes > cacheBytes) && !lru.empty() && lru.back().frame != frame) {
        // The node is taken out while the entry still holds its key; entry and node then go to the
        // pools with their string storage intact.
        spareKeys.push_back(index.extract(lru.back().key));
        SDL_DestroyTexture(lru.back().texture);
        cachedBytes -= lru.back().Bytes();
        lru.back().texture = nullptr;
        spare.splice(spare.begin(), lru, std::prev(lru.end()));
    }
}

void SdlTextRenderer::NewFrame(bool continued) {
    // Advanced before the Trim below, so that lines held over the limit by last frame's stamp can
    // now go.
    ++frame;
    if (dropDue) {
        dropDue = false;
        for (auto it = lines.begin(); it != lines.end();) {
            // Lines prepared again since PreparedNone carry the new walk number and stay; the
            // others are dropped.
            if (it->second.walk == walks) {
                ++it;
                continue;
            }
            it = lines.erase(it);
        }
    }
    rendersThisFrame = 0;
    colouredThisFrame = 0;
    leftForLater = false;
    // Prepare's budget therefore counts the lines rendered since the last new frame, even when one
    // walk runs over several.
    rendersThisWalk = 0;
    spreading = continued;
    Trim();
}

// Draws one text in a box whose y counts up from the bottom of the screen. The line is made at its
// size at rest and scaled to the size asked for, so a pop-in reuses one texture throughout.
void SdlTextRenderer::Draw(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align,
                           float screenHeight, float animatedScale, float animatedFontScale) {
    if (utf8.empty() || fontSize <= 0 || color.a <= 0) return;
    const Made m = MadeFor(fontSize, box, align, animatedScale, animatedFontScale);
    const int point = m.point, wrap = m.wrap, hAlign = m.hAlign, vAlign = m.vAlign;
    const float scale = m.scale;
    // Lines appearing with a panel that pops in are made over its frames until it comes to
    // rest: one rendered a frame, those made ahead coloured in while the frame's share lasts.
    const bool animated = animatedScale > 0 && std::fabs(animatedScale - 1) > 0.001f;
    if (spreading && animated && !index.count(Key(utf8, point, color, wrap, hAlign))) {
        // Looks up the key that the condition above has just left in the shared storage, so no
        // other Key call may come between.
        const auto ahead = lines.find(keyScratch);
        // A prepared line larger than the whole frame's share fails this test on each animated
        // frame, and so appears once the animation is at rest.
        if (ahead == lines.end() ? rendersThisFrame >= kRendersPerAnimatedFrame
                                 : colouredThisFrame + ahead->second.alpha.size() > kColouredPerAnimatedFrame) {
            leftForLater = true;
            return;
        }
    }
    Entry* e = Rendered(utf8, point, color, wrap, hAlign);
    if (!e) return;
    // Placed as the line was made; only its letters are drawn.
    const float madeW = static_cast<float>(e->inset.madeWidth) * scale, madeH = static_cast<float>(e->inset.madeHeight) * scale;
    float x = box.x + (hAlign == 0 ? 0 : hAlign == 1 ? (box.width - madeW) * 0.5f : box.width - madeW);
    float top = box.y + box.height;  // from the bottom
    float yFromBottom = vAlign == 0 ? top - madeH : vAlign == 1 ? box.y + (box.height - madeH) * 0.5f : box.y;
    const float w = static_cast<float>(e->width) * scale, h = static_cast<float>(e->height) * scale;
    SDL_FRect dst{x + static_cast<float>(e->inset.x) * scale, screenHeight - (yFromBottom + madeH) + static_cast<float>(e->inset.y) * scale,
                  w, h};
    // Set at each draw, because the texture is shared by draws of the same line at other alphas.
    SDL_SetTextureAlphaMod(e->texture, Channel(color.a));
    if (blits && (e->width != static_cast<int>(w) || e->height != static_cast<int>(h)) && w * h >= 64 * 64) {
        const int left = static_cast<int>(std::lround(dst.x)), upper = static_cast<int>(std::lround(dst.y));
        const SDL_Rect from{0, 0, e->width, e->height};
        // Both edges are rounded and the size taken between them: x 10.4 and width 100.3 run from
        // 10 to 111, so 101 pixels.
        const SDL_Rect to{left, upper, static_cast<int>(std::lround(dst.x + dst.w)) - left, static_cast<int>(std::lround(dst.y + dst.h)) - upper};
        int screenW = 0, screenH = 0;
        SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
        if (to.x >= 0 && to.y >= 0 && to.x + to.w <= screenW && to.y + to.h <= screenH) {  // wholly on screen
            blits->CopyScaled(e->texture, from, to);
            return;
        }
    }
    SDL_RenderCopyF(renderer, e->texture, nullptr, &dst);
}

// Divides the animation out of the size and box, so that each of its frames arrives at the same
// key. Size 12 at animated scale 0.5 is made at 24 points and drawn at scale 0.5, and a box 150
// wide wraps at 300. The font size must be above zero, which Draw and Prepare check first.
SdlTextRenderer::Made SdlTextRenderer::MadeFor(float fontSize, Rect box, TextAlign align, float animatedScale,
                                               float animatedFontScale) {
    // Written as a negation so that NaN, like zero and negatives, falls back to 1.
    if (!(animatedScale > 0)) animatedScale = 1;
    if (!(animatedFontScale > 0)) animatedFontScale = 1;
    const float madeSize = fontSize / (animatedScale * animatedFontScale);
    Made m;
    m.point = std::max(1, static_cast<int>(std::lround(madeSize)));
    // Also makes up for rounding to whole points: 23.6 is made at 24 and drawn at about 0.983.
    m.scale = fontSize / static_cast<float>(m.point);
    // Relies on the enum's order, three across for each row: value 5 gives 2 and 1, right and
    // middle.
    const int index3 = static_cast<int>(align);
    m.hAlign = index3 % 3;  // left, centre, right
    m.vAlign = index3 / 3;  // upper, middle, lower
    // The box as it is made for, in the rendered font's pixels; a hair over, so a box scaled with
    // its text does not wrap a pixel narrower on float noise.
    const float madeBoxWidth = box.width / animatedScale * static_cast<float>(m.point) / madeSize;
    // At least 1 for a box with a width, because 0 means no wrapping.
    m.wrap = box.width > 0 ? std::max(1, static_cast<int>(madeBoxWidth + 0.01f)) : 0;
    return m;
}

// Renders a line ahead and keeps its alpha alone, under the key Draw will look for, so size, box,
// colour and scales must match the later draw. False means the budget is spent and the line should
// be asked for again; true also covers lines with nothing to make and failed renderings, which are
// not worth repeating. A budget of 0 sets no limit.
bool SdlTextRenderer::Prepare(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align,
                              float animatedScale, float animatedFontScale, int budget) {
    if (utf8.empty() || !(fontSize > 0) || !std::isfinite(fontSize) || !(box.width >= 0) || !std::isfinite(box.width)) return true;
    const Made m = MadeFor(fontSize, box, align, animatedScale, animatedFontScale);
    const std::string key = Key(utf8, m.point, color, m.wrap, m.hAlign);
    if (auto it = lines.find(key); it != lines.end()) {
        it->second.walk = walks;
        return true;
    }
    if (budget > 0 && rendersThisWalk >= budget) return false;
    const SDL_Color fg{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    Coverage line;
    SDL_Surface* argb = Render(utf8, m.point, fg, m.wrap, m.hAlign, line.inset);
    if (!argb) return true;
    ++rendersThisWalk;
    line.width = argb->w, line.height = argb->h, line.walk = walks;
    // Packed without the surface's row padding: row y starts at y times the width, as FromCoverage
    // reads it.
    line.alpha.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) line.alpha[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    lines.emplace(key, std::move(line));
    SDL_FreeSurface(argb);
    return true;
}

// Lists the textures held, most recently used first; the last field tells whether the line's
// prepared coverage is held as well.
std::vector<SdlTextRenderer::Kept> SdlTextRenderer::CachedLines() const {
    std::vector<Kept> kept;
    for (const Entry& e : lru) kept.push_back({e.Bytes(), e.key, lines.count(e.key) > 0});
    return kept;
}

// One byte a pixel, the coverage alone; keys and map nodes aren't counted.
size_t SdlTextRenderer::PreparedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, line] : lines) bytes += line.alpha.size();
    return bytes;
}

// If the walk number goes from 3 to 4, lines that Prepare meets afterwards are stamped 4, and
// those still at 3 go in NewFrame.
void SdlTextRenderer::PreparedNone() {
    // Let go at the next frame, unless the walks before it prepare them again (a restart's).
    ++walks;
    dropDue = true;
}

// Measures without rendering or wrapping: the widest line between newlines, and the font's line
// skip for each line. Empty lines count towards the height, so "a\n\nb" is three lines high and a
// trailing newline adds one. Measured at whole points and scaled as in drawing.
Vec2 SdlTextRenderer::Measure(const std::string& utf8, float fontSize) {
    if (utf8.empty() || fontSize <= 0) return {};
    int point = std::max(1, static_cast<int>(std::lround(fontSize)));
    TTF_Font* font = Font(point);
    if (!font) return {};
    float scale = fontSize / static_cast<float>(point);
    int widest = 0, lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {static_cast<float>(widest) * scale, static_cast<float>(lines * TTF_FontLineSkip(font)) * scale};
}

} // namespace engine
