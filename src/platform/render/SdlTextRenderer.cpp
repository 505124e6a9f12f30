#include "platform/render/SdlTextRenderer.h"

#include <cstdio>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SoftwareBlits.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
Uint8 Channel(float v) { return ChannelByte(v); }
} // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* target, std::string path) : renderer(target), fontPath(std::move(path)) {
    // The cache's places, made once: lines come and go in them.
    spare.resize(cacheCapacity);
    for (Entry& e : spare) e.key.reserve(96);
    index.reserve(cacheCapacity * 2);
    for (size_t i = 0; i < cacheCapacity; ++i) {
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
    ttfStarted = true;
    if (fontPath.empty()) fontPath = FindSystemFont("DejaVu Sans");
    SDL_RWops* probe = fontPath.empty() ? nullptr : SDL_RWFromFile(fontPath.c_str(), "rb");
    if (!probe) {
        Log::Error("No font for text: \"DejaVu Sans\" not found" + (fontPath.empty() ? std::string() : " at " + fontPath) +
                   "; text will not be drawn");
        fontPath.clear();
        reportedMissing = true;
    } else {
        SDL_RWclose(probe);
    }
}

SdlTextRenderer::~SdlTextRenderer() {
    for (auto& e : lru) SDL_DestroyTexture(e.texture);
    for (const OpenFont& f : fonts) TTF_CloseFont(f.font);
    if (ttfStarted) TTF_Quit();
}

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
    if (fonts.size() >= fontCapacity) {
        auto oldest = std::min_element(fonts.begin(), fonts.end(), [](const OpenFont& a, const OpenFont& b) { return a.used < b.used; });
        TTF_CloseFont(oldest->font);
        fonts.erase(oldest);
    }
    fonts.push_back({pointSize, font, ++fontUses});
    return font;
}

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

bool SdlTextRenderer::IsCached(const std::string& utf8, int pointSize, Color color, int wrapWidth, int hAlign) {
    return index.count(Key(utf8, pointSize, color, wrapWidth, hAlign)) > 0;
}

SdlTextRenderer::Entry* SdlTextRenderer::Rendered(const std::string& utf8, int pointSize, Color color, int wrapWidth,
                                                  int hAlign) {
    // Rendered opaque: the alpha is applied when drawn.
    SDL_Color fg{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    const std::string& key = Key(utf8, pointSize, color, wrapWidth, hAlign);
    if (auto it = index.find(key); it != index.end()) {
        lru.splice(lru.begin(), lru, it->second);
        lru.front().frame = frame;
        return &lru.front();
    }
    TTF_Font* font = Font(pointSize);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, hAlign == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : hAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), fg, static_cast<Uint32>(wrapWidth));
    if (surface && textureFormat && surface->format->format != textureFormat) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface) return nullptr;
    ++renders;
    ++rendersThisFrame;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A line takes the place of one let go, its storage and its index entry with it, so a text
    // that changes in play (the score) costs no allocation.
    if (lru.size() - preparedCount >= cacheCapacity) Trim(1);
    if (spare.empty()) spare.emplace_back();
    lru.splice(lru.begin(), spare, spare.begin());
    Entry& e = lru.front();
    e.key.assign(key);
    e.texture = texture, e.width = width, e.height = height, e.frame = frame;
    if (spareKeys.empty()) {
        index[e.key] = lru.begin();
    } else {
        auto node = std::move(spareKeys.back());
        spareKeys.pop_back();
        node.key().assign(key);
        node.mapped() = lru.begin();
        index.insert(std::move(node));
    }
    cachedBytes += e.Bytes();
    Trim();
    return &lru.front();
}

void SdlTextRenderer::Trim(size_t room) {
    // Least recent first; what this frame drew and what was prepared and not yet drawn stay.
    auto it = lru.end();
    while ((lru.size() - preparedCount + room > cacheCapacity || cachedBytes - preparedBytes > cacheBytes) && it != lru.begin()) {
        --it;
        if (it->frame == frame || it->prepared) continue;
        spareKeys.push_back(index.extract(it->key));
        SDL_DestroyTexture(it->texture);
        cachedBytes -= it->Bytes();
        it->texture = nullptr;
        auto gone = it++;
        spare.splice(spare.begin(), lru, gone);
    }
}

void SdlTextRenderer::NewFrame(bool continued) {
    ++frame;
    rendersThisFrame = 0;
    rendersThisWalk = 0;
    spreading = continued;
    Trim();
}

void SdlTextRenderer::Draw(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align,
                           float screenHeight, float animatedScale, float animatedFontScale) {
    if (utf8.empty() || fontSize <= 0 || color.a <= 0) return;
    const Made m = MadeFor(fontSize, box, align, animatedScale, animatedFontScale);
    const int point = m.point, wrap = m.wrap, hAlign = m.hAlign, vAlign = m.vAlign;
    const float scale = m.scale;
    // Lines appearing with a panel that pops in are made over its frames, one a frame, until it
    // comes to rest.
    const bool animated = animatedScale > 0 && std::fabs(animatedScale - 1) > 0.001f;
    if (spreading && animated && rendersThisFrame >= kRendersPerAnimatedFrame &&
        !IsCached(utf8, point, color, wrap, hAlign))
        return;
    Entry* e = Rendered(utf8, point, color, wrap, hAlign);
    if (!e) return;
    float w = static_cast<float>(e->width) * scale, h = static_cast<float>(e->height) * scale;
    float x = box.x + (hAlign == 0 ? 0 : hAlign == 1 ? (box.width - w) * 0.5f : box.width - w);
    float top = box.y + box.height;  // from the bottom
    float yFromBottom = vAlign == 0 ? top - h : vAlign == 1 ? box.y + (box.height - h) * 0.5f : box.y;
    SDL_FRect dst{x, screenHeight - (yFromBottom + h), w, h};
    SDL_SetTextureAlphaMod(e->texture, Channel(color.a));
    if (blits && (e->width != static_cast<int>(w) || e->height != static_cast<int>(h)) && w * h >= 64 * 64) {
        const int left = static_cast<int>(std::lround(dst.x)), upper = static_cast<int>(std::lround(dst.y));
        const SDL_Rect from{0, 0, e->width, e->height};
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

SdlTextRenderer::Made SdlTextRenderer::MadeFor(float fontSize, Rect box, TextAlign align, float animatedScale,
                                               float animatedFontScale) {
    if (!(animatedScale > 0)) animatedScale = 1;
    if (!(animatedFontScale > 0)) animatedFontScale = 1;
    const float madeSize = fontSize / (animatedScale * animatedFontScale);
    Made m;
    m.point = std::max(1, static_cast<int>(std::lround(madeSize)));
    m.scale = fontSize / static_cast<float>(m.point);
    const int index3 = static_cast<int>(align);
    m.hAlign = index3 % 3;  // left, centre, right
    m.vAlign = index3 / 3;  // upper, middle, lower
    // The box as it is made for, in the rendered font's pixels; a hair over, so a box scaled with
    // its text does not wrap a pixel narrower on float noise.
    const float madeBoxWidth = box.width / animatedScale * static_cast<float>(m.point) / madeSize;
    m.wrap = box.width > 0 ? std::max(1, static_cast<int>(madeBoxWidth + 0.01f)) : 0;
    return m;
}

bool SdlTextRenderer::Prepare(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align,
                              float animatedScale, float animatedFontScale, int budget) {
    if (utf8.empty() || !(fontSize > 0) || !std::isfinite(fontSize) || !(box.width >= 0) || !std::isfinite(box.width)) return true;
    const Made m = MadeFor(fontSize, box, align, animatedScale, animatedFontScale);
    const bool cached = IsCached(utf8, m.point, color, m.wrap, m.hAlign);
    if (!cached && budget > 0 && rendersThisWalk >= budget) return false;
    const unsigned long long before = renders;
    Entry* e = Rendered(utf8, m.point, color, m.wrap, m.hAlign);
    if (renders != before) ++rendersThisWalk;
    if (e && !e->prepared) {
        e->prepared = true;
        ++preparedCount;
        preparedBytes += e->Bytes();
    }
    return true;
}

void SdlTextRenderer::Unprepare(Entry& e) {
    if (!e.prepared) return;
    e.prepared = false;
    --preparedCount;
    preparedBytes -= e.Bytes();
}

void SdlTextRenderer::PreparedNone() {
    // Not trimmed yet: the walks that follow keep what they make again (a restart's).
    for (Entry& e : lru) Unprepare(e);
}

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
