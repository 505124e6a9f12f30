#include "platform/render/SdlGraphicsDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/render/SdlTextRenderer.h"
#include "platform/render/SoftwareBlits.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
Uint8 Channel(float v) { return ChannelByte(v); }

SDL_Surface* SilhouetteOf(SDL_Surface* source) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;  // RGBA bytes
    }
    SDL_UnlockSurface(copy);
    return copy;
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
} // namespace

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::CreateForWindow(SDL_Window* window, std::string fontPath) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); using the software one");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    auto device = std::unique_ptr<SdlGraphicsDevice>(new SdlGraphicsDevice(r, nullptr, std::move(fontPath)));
    device->screenFormat = SDL_GetWindowPixelFormat(window);
    if (device->software) {
        // Pictures in the screen's own order of bytes, with alpha: SDL blends them fastest.
        const Uint32 f = device->screenFormat;
        if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) device->textureFormat = SDL_PIXELFORMAT_ARGB8888;
        if (f == SDL_PIXELFORMAT_BGR888 || f == SDL_PIXELFORMAT_ABGR8888) device->textureFormat = SDL_PIXELFORMAT_ABGR8888;
        device->blits = std::make_unique<SoftwareBlits>(r, device->screenFormat);
        device->text->UseTextureFormat(device->textureFormat);
        device->text->UseBlits(device->blits.get());
    }
    device->SetKeepPixels(false);
    return device;
}

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::CreateHeadless(int width, int height, std::string fontPath) {
    // In the order of bytes SDL_ttf makes its lines in, as a window's screen usually is.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        Log::Error(std::string("Could not create a headless renderer: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    auto device = std::unique_ptr<SdlGraphicsDevice>(new SdlGraphicsDevice(r, surface, std::move(fontPath)));
    device->screenFormat = device->textureFormat = SDL_PIXELFORMAT_ARGB8888;
    device->blits = std::make_unique<SoftwareBlits>(r, device->screenFormat);
    device->text->UseTextureFormat(device->textureFormat);
    device->text->UseBlits(device->blits.get());
    return device;
}

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* r, SDL_Surface* surface, std::string fontPath)
    : renderer(r), target(surface), software(IsSoftwareRenderer(r)), text(std::make_unique<SdlTextRenderer>(r, std::move(fontPath))) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    calls.DropPicture();
    if (picture) SDL_DestroyTexture(picture);
    blits.reset();
    text.reset();
    for (const Texture* t : std::unordered_set<const Texture*>(cached)) Forget(*t);
    for (const Texture* t : std::unordered_set<const Texture*>(followed)) Forget(*t);
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
}

size_t SdlGraphicsDevice::HeldBytes(std::vector<std::pair<size_t, std::string>>* each) const {
    auto bytes = [](void* t) {
        int w = 0, h = 0;
        if (t) SDL_QueryTexture(static_cast<SDL_Texture*>(t), nullptr, nullptr, &w, &h);
        return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    };
    size_t total = bytes(picture);
    if (each && picture) each->push_back({bytes(picture), "(the frame's picture)"});
    for (const Texture* t : cached) {
        const size_t b = bytes(t->deviceTexture) + bytes(t->deviceSides) + bytes(t->deviceTiles) + bytes(t->deviceSilhouette) +
                         bytes(t->deviceTinted) + t->deviceMask.size();
        total += b;
        if (each) each->push_back({b, t->Source() + " " + std::to_string(t->Width()) + "x" + std::to_string(t->Height())});
    }
    total += text->CachedBytes() + text->PreparedBytes();
    if (each) {
        for (const SdlTextRenderer::Kept& line : text->CachedLines())
            each->push_back({line.bytes, std::string(line.ahead ? "(line, made ahead) " : "(line) ") + line.key});
        each->push_back({text->PreparedBytes(), "(coverage of the lines made ahead, " + std::to_string(text->PreparedCount()) + ")"});
        std::sort(each->begin(), each->end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    return total;
}

Vec2 SdlGraphicsDevice::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlGraphicsDevice::ReleaseFromOwner(const Texture& texture) {
    auto* owner = static_cast<const SdlGraphicsDevice*>(texture.deviceOwner);
    if (owner) const_cast<SdlGraphicsDevice*>(owner)->Forget(texture);
}

void SdlGraphicsDevice::Forget(const Texture& texture) {
    if (texture.deviceTexture || texture.deviceSilhouette || texture.deviceTinted || texture.deviceSides || texture.deviceTiles) {
        // The frame's held calls or the picture may show it: drawn now, while it still exists.
        if (calls.Holding()) DrawHeld();
        calls.DropPicture();
    }
    if (texture.deviceTexture) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.deviceTexture));
    if (texture.deviceSilhouette) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.deviceSilhouette));
    if (texture.deviceTinted) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.deviceTinted));
    if (texture.deviceSides) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.deviceSides));
    if (texture.deviceTiles) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.deviceTiles));
    texture.deviceTexture = texture.deviceSilhouette = texture.deviceTinted = texture.deviceSides = texture.deviceTiles = nullptr;
    std::vector<unsigned char>().swap(texture.deviceMask);
    texture.deviceOwner = nullptr;
    texture.releaseDevice = nullptr;
    cached.erase(&texture);
    followed.erase(&texture);
    if (texture.drawn.listed) {
        drawnScalable.erase(std::remove(drawnScalable.begin(), drawnScalable.end(), &texture), drawnScalable.end());
        texture.drawn.listed = false;
    }
}

// ---- rasters ----

// The raster a quad of `size` wants: that size, stretched to its aspect, within the limits: no
// side larger than the screen's (such a picture is never seen whole, a sky drawn large from a
// small gradient, and more pixels than the screen has would only cost memory), nor than the
// texture's own cap (a gradient), the aspect kept when a limit shrinks it.
SdlGraphicsDevice::Size SdlGraphicsDevice::WantedSize(const Texture& texture, Vec2 size) const {
    float w = std::max(1.0f, std::fabs(size.x)), h = std::max(1.0f, std::fabs(size.y));
    const Vec2 screen = ScreenSize();
    float limit = 1;
    if (!texture.tilesWell && w > screen.x && screen.x > 0) limit = std::min(limit, screen.x / w);
    if (!texture.tilesWell && h > screen.y && screen.y > 0) limit = std::min(limit, screen.y / h);
    if (texture.maxRasterWidth > 0 && w > static_cast<float>(texture.maxRasterWidth))
        limit = std::min(limit, static_cast<float>(texture.maxRasterWidth) / w);
    const float side = static_cast<float>(kMaxRasterSide);
    if (w > side || h > side) limit = std::min(limit, side / std::max(w, h));
    return {std::max(1, static_cast<int>(std::lround(w * limit))), std::max(1, static_cast<int>(std::lround(h * limit)))};
}

void SdlGraphicsDevice::NoteWanted(const Texture& texture, Size wanted) {
    Texture::DrawnSizes& d = texture.drawn;
    Texture::Wanted* slot = nullptr;
    for (Texture::Wanted& w : d.wanted)
        if (std::abs(w.width - wanted.w) <= 1 && std::abs(w.height - wanted.h) <= 1) slot = &w;
    if (!slot) {
        // In place of one not drawn this frame, the one drawn the fewest frames first.
        for (Texture::Wanted& w : d.wanted)
            if (!w.seen && (!slot || w.frames < slot->frames)) slot = &w;
        if (!slot) return;  // drawn at more sizes this frame than are followed
        *slot = {wanted.w, wanted.h, 0, false};
    }
    slot->seen = true;
    if (d.listed) return;
    if (texture.deviceOwner != this) {
        if (texture.releaseDevice) texture.releaseDevice(texture);  // listed by another device before
        texture.deviceOwner = this;
        texture.releaseDevice = &SdlGraphicsDevice::ReleaseFromOwner;
        followed.insert(&texture);
    }
    d.listed = true;
    drawnScalable.push_back(&texture);
}

const Texture* SdlGraphicsDevice::RasterFor(const Texture& texture, Vec2 size) {
    const Size want = WantedSize(texture, size * (1.0f / AnimatedScale()));
    const Texture* raster = texture.FindRaster(want.w, want.h);
    if (!raster && !texture.IsRasterised()) {
        // A first draw is made at once while the frame's share of raster work lasts. Past it, a
        // picture popping in waits for a later frame of its animation (it is not drawn in this
        // one), a large one is made at a quarter of its size (a sixteenth of the work) and whole
        // over the next frames, and a small one at rest is made all the same.
        const long pixels = static_cast<long>(want.w) * want.h;
        const bool animated = AnimatedScale() < 0.999f;
        // The frame's first one goes whole up to twice the share.
        const bool fits = rasterWork + kRasterCallWork + pixels <= kRasterWorkPerFrame ||
                          (rasterWork == 0 && pixels <= 2 * kRasterWorkPerFrame);
        if (!fits && animated && presenting) return nullptr;
        if (fits || pixels < kLargeRaster) {
            rasterWork += kRasterCallWork + pixels;
            return Drawn(texture.RasterAt(want.w, want.h));
        }
        rasterWork += kRasterCallWork + pixels / 16;
        raster = texture.RasterAt(std::max(1, want.w / 4), std::max(1, want.h / 4));
    }
    if (!raster) {
        raster = texture.NearestRaster(want.w, want.h);
        NoteWanted(texture, want);
    }
    return Drawn(raster);
}

const Texture* SdlGraphicsDevice::Drawn(const Texture* raster) const {
    if (raster) raster->drawnFrame = frame;
    return raster;
}

void SdlGraphicsDevice::FitRasters() {
    std::swap(fitting, drawnScalable);  // a raster drops the texture from both lists' owner
    drawnScalable.clear();
    long budget = kRasterWorkPerFrame - rasterWork;  // what the frame's first draws took counts
    for (const Texture* t : fitting) {
        t->drawn.listed = false;
        for (Texture::Wanted& w : t->drawn.wanted) {
            if (!w.seen) {  // not drawn at that size in this frame: it starts again
                w = {};
                continue;
            }
            w.seen = false;
            ++w.frames;
            const Texture* nearest = t->NearestRaster(w.width, w.height);
            const float nw = nearest ? static_cast<float>(nearest->Width()) : 0, nh = nearest ? static_cast<float>(nearest->Height()) : 0;
            // Larger at once when past the margin (a blurred picture shows); else once it has
            // held, soon when larger, later when smaller, so a size in passing is not made.
            const bool grow = static_cast<float>(w.width) > nw * (1 + kGrowMargin) || static_cast<float>(w.height) > nh * (1 + kGrowMargin);
            const bool larger = static_cast<float>(w.width) * static_cast<float>(w.height) > nw * nh;
            if (!grow && w.frames < (larger ? kSteadyFrames : kSettleDownFrames)) continue;
            if (budget <= 0) continue;  // next frame
            // A few rows a frame, within the frame's share, so no frame stalls on a large one.
            const int rows = static_cast<int>(std::max<long>(1, std::min<long>((budget - kRasterCallWork) / std::max(1, w.width), w.height)));
            budget -= kRasterCallWork + static_cast<long>(rows) * w.width;
            const Texture* made = t->RasterInSteps(w.width, w.height, rows);
            if (!made) continue;
            made->drawnFrame = frame;
            // The sizes of another screen are not drawn again.
            if (resizedAt > 0) t->DropRastersDrawnBefore(resizedAt);
            w = {};
        }
    }
    fitting.clear();
}


void SdlGraphicsDevice::PreparedAll() {
    std::vector<const Texture*> parents;
    for (const Texture* t : cached)
        if (t->RasterOf() && t->drawnFrame < frame) parents.push_back(t->RasterOf());
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (const Texture* p : parents) p->DropRastersDrawnBefore(frame);
}

// With a new scene, the picture of the screen, a screenful of memory that only a standing panel
// uses, is not held while the scene's pictures are made, the moment the most is held.
void SdlGraphicsDevice::PreparingAnew(bool newScene) {
    text->PreparedNone();
    if (!newScene || !picture) return;
    if (calls.Holding()) DrawHeld();
    calls.DropPicture();
    SDL_DestroyTexture(picture);
    picture = nullptr;
}

void SdlGraphicsDevice::SetKeepPixels(bool keep) { keepPixels = keep || !SDL_RenderTargetSupported(renderer); }

// White where the picture is, with its alpha: the picture copied as it is, then white added
// (which leaves alpha alone).
SDL_Texture* SdlGraphicsDevice::SilhouetteOnDevice(SDL_Texture* picture, int width, int height) {
    const Uint32 format = textureFormat ? textureFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer, made);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    return made;
}

SDL_Texture* SdlGraphicsDevice::DeviceTexture(const Texture& texture, bool silhouette) {
    if (!texture.Pixels() && texture.deviceOwner != this) return nullptr;  // its pixels are gone
    if (texture.deviceOwner != this) {
        if (texture.releaseDevice) texture.releaseDevice(texture);  // drawn by another device before
        texture.deviceOwner = this;
        texture.releaseDevice = &SdlGraphicsDevice::ReleaseFromOwner;
        cached.insert(&texture);
    }
    if (!silhouette && texture.deviceTiles) return static_cast<SDL_Texture*>(texture.deviceTiles);
    void*& slot = silhouette ? texture.deviceSilhouette : texture.deviceTexture;
    if (!slot && !texture.Pixels()) {
        // Only the device copy is left: the silhouette is made from it, from the whole picture
        // made again when it is kept as its rim or its tiles (a rim's bands are not the picture).
        if (silhouette) {
            SDL_Texture* whole = texture.deviceSides ? WholeFromRim(texture) : texture.deviceTiles ? WholeFromTiles(texture) : nullptr;
            SDL_Texture* from = whole ? whole : static_cast<SDL_Texture*>(texture.deviceTexture);
            if (from) slot = SilhouetteOnDevice(from, texture.Width(), texture.Height());
            if (whole) SDL_DestroyTexture(whole);
        }
        if (slot) SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(slot), SDL_BLENDMODE_BLEND);
        return static_cast<SDL_Texture*>(slot);
    }
    if (!slot && !silhouette && blits && texture.FlatCore().rect.w > 0) {
        // Kept as its rim: the inside is filled with its colour when drawn.
        SoftwareBlits::Rim rim = RimOf(texture);
        if (SoftwareBlits::MakeRim(renderer, texture.Pixels(), rim, textureFormat)) {
            slot = rim.bands;
            texture.deviceSides = rim.sides;
            if (!keepPixels) texture.ReleasePixels();
            return rim.bands;
        }
    }
    if (!slot && !silhouette && blits && texture.FlatTiles().side > 0) {
        // Kept as its tiles that are not all one colour: the others are filled when drawn.
        if (SDL_Texture* packed = PackTiles(texture)) {
            texture.deviceTiles = packed;
            if (!keepPixels) texture.ReleasePixels();
            return packed;
        }
    }
    if (!slot && silhouette && texture.deviceSides) {
        // The whole picture made again on the device, and its silhouette from that.
        SDL_Texture* whole = WholeFromRim(texture);
        if (whole) slot = SilhouetteOnDevice(whole, texture.Width(), texture.Height());
        if (whole) SDL_DestroyTexture(whole);
        if (slot) SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(slot), SDL_BLENDMODE_BLEND);
        return static_cast<SDL_Texture*>(slot);
    }
    if (!slot) {
        SDL_Surface* source = silhouette ? SilhouetteOf(texture.Pixels()) : texture.Pixels();
        // Worked out from the pixels before an upload swaps their bytes for a moment.
        texture.IsOpaque();
        texture.OpaqueCore();
        SDL_Texture* made = source ? Upload(source) : nullptr;
        if (silhouette && source) SDL_FreeSurface(source);  // a surface of its own
        if (!made) {
            Log::Error("Could not upload the texture " + texture.Source() + ": " + SDL_GetError());
            return nullptr;
        }
        slot = made;
        if (!keepPixels && !silhouette && texture.deviceTexture) texture.ReleasePixels();
    }
    return static_cast<SDL_Texture*>(slot);
}

// Pixels uploaded in the format the screen blends fastest, to be blended; the surface stays the
// caller's.
SDL_Texture* SdlGraphicsDevice::Upload(SDL_Surface* source) {
    // The same bytes but red and blue: swapped where they lie, uploaded, swapped back, so no
    // copy of the picture is made on the way.
    if (textureFormat == SDL_PIXELFORMAT_ARGB8888 && source->format->format == SDL_PIXELFORMAT_RGBA32)
        if (SDL_Texture* made = UploadSwapped(source)) return made;
    SDL_Surface* converted = nullptr;
    if (textureFormat && source->format->format != textureFormat) {
        converted = SDL_ConvertSurfaceFormat(source, textureFormat, 0);
        if (!converted) return nullptr;
    }
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, converted ? converted : source);
    if (converted) SDL_FreeSurface(converted);
    if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}


void SdlGraphicsDevice::PrepareQuad(const Texture* texture, Vec2 size) {
    if (!texture || !(std::fabs(size.x) > 0) || !(std::fabs(size.y) > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    const Texture* drawn = texture;
    if (texture->IsScalable()) {
        const bool tiled = texture->tilesWell;
        const Size want = WantedSize(*texture, size * (1.0f / AnimatedScale()));
        drawn = texture->FindRaster(want.w, want.h);
        if (!drawn) {
            // Shared out, a walk makes rasters while the frame's share lasts (its first whole).
            const long work = kRasterCallWork + static_cast<long>(want.w) * want.h;
            if (SharesOutPreparing() && prepareWork > 0 && prepareWork + work > kRasterWorkPerFrame) {
                LeaveToPrepare();
                return;
            }
            prepareWork += work;
            drawn = texture->RasterAt(want.w, want.h);
        }
        if (drawn) DeviceTexture(*drawn, false);
        // A raster found to keep as tiles, made at the screen's size, is made again at the size
        // it is drawn (see WantedSize): a backdrop over a wider screen is then copied, not scaled.
        if (drawn && !tiled && texture->tilesWell) {
            const Size again = WantedSize(*texture, size * (1.0f / AnimatedScale()));
            if (std::abs(again.w - want.w) > 1 || std::abs(again.h - want.h) > 1) {
                texture->DropRaster(drawn);
                PrepareQuad(texture, size);  // tiled now: once more at most
                return;
            }
        }
        Drawn(drawn);
        return;
    }
    if (drawn) DeviceTexture(*drawn, false);
}

// ---- the frame's calls ----

void SdlGraphicsDevice::Clear(Color color) {
    if (Preparing()) return;
    // A frame after one that was presented: work may be spread over the frames that follow. A
    // frame that is only read (a screenshot) may be the only one.
    presenting = presented;
    presented = false;
    if (calls.Count() > 0) calls.EndFrame();
    text->NewFrame(presenting);
    const Vec2 screen = ScreenSize();
    if (screen.x != pictureScreen.x || screen.y != pictureScreen.y) {
        if (pictureScreen.x > 0) resizedAt = frame;
        pictureScreen = screen;
        calls.DropPicture();
        if (picture) SDL_DestroyTexture(picture);
        picture = nullptr;
    }
    // Made before a panel needs it: a picture of the screen costs a pass over its memory to make.
    if (!picture && blits)
        picture = SDL_CreateTexture(renderer, screenFormat, SDL_TEXTUREACCESS_STREAMING, static_cast<int>(screen.x),
                                    static_cast<int>(screen.y));
    pictureInFrame = false;
    calls.BeginFrame();
    Record(FrameCache::Call::ClearTo(color));
}

void SdlGraphicsDevice::DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                                 bool silhouette, bool flipX) {
    if (Preparing()) {
        PrepareQuad(texture, size);
        return;
    }
    if (!Reaches(center, size)) return;  // the last guard before SDL's integer coordinates
    const Vec2 screen = ScreenSize();
    // Unrotated, a quad is off screen when its rectangle is (a sky drawn above a wide screen):
    // not rasterised, not scaled only to be clipped away.
    if (rotationDegrees == 0 && (std::fabs(center.x - screen.x * 0.5f) >= 0.5f * (screen.x + std::fabs(size.x)) ||
                                 std::fabs(center.y - screen.y * 0.5f) >= 0.5f * (screen.y + std::fabs(size.y))))
        return;
    const Texture* drawn = texture;
    if (texture && texture->IsScalable() && !(drawn = RasterFor(*texture, size))) return;
    Record(FrameCache::Call::QuadOf(drawn, center, size, rotationDegrees, tint, silhouette, flipX));
}

void SdlGraphicsDevice::DrawText(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align) {
    if (utf8.empty()) return;
    if (Preparing()) {
        if (!text->Prepare(utf8, fontSize, color, box, align, AnimatedScale(), AnimatedFontScale(),
                           SharesOutPreparing() ? kTextsPerSharedWalk : 0))
            LeaveToPrepare();
        return;
    }
    Record(FrameCache::Call::TextOf(fontSize, color, box, align, AnimatedScale(), AnimatedFontScale()), utf8);
}

// A call is drawn as it comes, unless the frame so far is the picture's: then it waits, and the
// picture is copied in place of them all once the last of its calls has come.
void SdlGraphicsDevice::Record(const FrameCache::Call& call, const std::string& utf8) {
    if (!blits) {
        FrameCache::Call c = call;
        c.text = utf8;
        Execute(c);
        return;
    }
    const size_t index = calls.Count();
    if (calls.Record(call, utf8)) {
        if (!calls.CompletesPicture()) return;
        if (!calls.Diverged())
            CopyPicture();
        else if (!RedrawPictureWhereChanged())
            DrawHeld();
        return;
    }
    if (calls.Holding()) DrawHeld();  // this one differs: what waited is drawn first
    ExecuteAt(index);
}

void SdlGraphicsDevice::ExecuteAt(size_t index) {
    const FrameCache::Call& c = calls.At(index);
    pictureIsScreen = false;
    Execute(c);
    // Behind a screen overlay the frame is pictured: while time stands still, the next frames
    // copy it.
    if (IsOverlay(c)) Picture(index + 1);
}

void SdlGraphicsDevice::DrawHeld() {
    const size_t held = calls.HeldCount();
    calls.StopHolding();
    calls.DropPicture();  // it no longer shows this frame; an overlay among the held pictures it again
    for (size_t i = 0; i < held; ++i) ExecuteAt(i);
}

bool SdlGraphicsDevice::IsOverlay(const FrameCache::Call& c) const {
    if (c.kind != FrameCache::Call::Kind::Quad || c.texture || c.rotationDegrees != 0 || !(c.color.a > 0) || c.color.a >= 1)
        return false;
    const Vec2 screen = ScreenSize();
    return c.center.x - std::fabs(c.size.x) * 0.5f <= 0.5f && c.center.x + std::fabs(c.size.x) * 0.5f >= screen.x - 0.5f &&
           c.center.y - std::fabs(c.size.y) * 0.5f <= 0.5f && c.center.y + std::fabs(c.size.y) * 0.5f >= screen.y - 0.5f;
}

// The screen now shows the frame's first `count` calls: kept as the picture, unless a line of
// text among them was left for a later frame. The world and the overlay were drawn whole in
// this frame (a panel opens): the lines popping in with it start in the next.
void SdlGraphicsDevice::Picture(size_t count) {
    text->SpendAnimatedShare();
    if (text->LeftLinesForLater()) {
        calls.DropPicture();
        return;
    }
    const Vec2 screen = ScreenSize();
    if (!picture) {
        picture = SDL_CreateTexture(renderer, screenFormat, SDL_TEXTUREACCESS_STREAMING, static_cast<int>(screen.x),
                                    static_cast<int>(screen.y));
        if (!picture) return;
        pictureIsScreen = false;
    }
    if (!pictureIsScreen && !blits->Snapshot(picture)) {
        calls.DropPicture();
        return;
    }
    pictureIsScreen = true;
    calls.Pictured(count);
    pictureInFrame = true;
}

void SdlGraphicsDevice::CopyPicture() {
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    pictureInFrame = true;
    pictureIsScreen = true;
    ++picturedFrames;
}

// Where a call draws, in the screen's pixels from the top left, with a pixel to spare for the
// rounding onto whole pixels; a text as far again as its box and two letters round it, for the
// lines that run past it.
SDL_Rect SdlGraphicsDevice::Reach(const FrameCache::Call& c) const {
    const Vec2 screen = ScreenSize();
    float x0 = 0, y0 = 0, x1 = screen.x, y1 = screen.y;  // a clear: all of it
    if (c.kind == FrameCache::Call::Kind::Quad) {
        const float hx = c.rotationDegrees == 0 ? std::fabs(c.size.x) * 0.5f : 0.5f * (std::fabs(c.size.x) + std::fabs(c.size.y));
        const float hy = c.rotationDegrees == 0 ? std::fabs(c.size.y) * 0.5f : hx;
        x0 = c.center.x - hx, x1 = c.center.x + hx;
        y0 = screen.y - c.center.y - hy, y1 = screen.y - c.center.y + hy;
    } else if (c.kind == FrameCache::Call::Kind::Text) {
        const float mx = 2 * c.fontSize, my = c.box.height + 2 * c.fontSize;
        x0 = c.box.x - mx, x1 = c.box.x + c.box.width + mx;
        y0 = screen.y - (c.box.y + c.box.height) - my, y1 = screen.y - c.box.y + my;
    }
    if (!(x0 >= -1e6f && x1 <= 1e6f && y0 >= -1e6f && y1 <= 1e6f)) return {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    const SDL_Rect r{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                     static_cast<int>(std::ceil(x1) - std::floor(x0)) + 4, static_cast<int>(std::ceil(y1) - std::floor(y0)) + 4};
    const SDL_Rect all{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    SDL_Rect on{0, 0, 0, 0};
    return SDL_IntersectRect(&r, &all, &on) ? on : SDL_Rect{0, 0, 0, 0};
}

// The frame's calls up to the overlay differ from the picture's in a few places (a coin flying
// to the HUD behind a panel): the picture is copied, those places alone are drawn again behind
// the overlay, and the picture takes them. False, with nothing drawn, when the calls differ
// too widely for that to pay or the overlay itself changed.
bool SdlGraphicsDevice::RedrawPictureWhereChanged() {
    const size_t n = calls.Count();
    if (n < 2 || !picture || !IsOverlay(calls.At(n - 1)) || !(calls.At(n - 1) == calls.PicturedAt(n - 1))) return false;
    SDL_Rect changed{0, 0, 0, 0};
    for (size_t i = 0; i + 1 < n; ++i) {
        if (calls.At(i) == calls.PicturedAt(i)) continue;
        if (calls.At(i).kind == FrameCache::Call::Kind::Clear) return false;
        for (const SDL_Rect& r : {Reach(calls.At(i)), Reach(calls.PicturedAt(i))})
            if (r.w > 0 && r.h > 0) {
                if (changed.w > 0) SDL_UnionRect(&changed, &r, &changed);
                else changed = r;
            }
    }
    const Vec2 screen = ScreenSize();
    if (static_cast<double>(changed.w) * changed.h > kMostRedrawn * screen.x * screen.y) return false;
    CopyPicture();
    if (changed.w > 0 && changed.h > 0) {
        SDL_RenderSetClipRect(renderer, &changed);
        // A clear fills the whole screen whatever the clip: its colour is filled where drawn.
        const FrameCache::Call& clear = calls.At(0);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Channel(clear.color.r), Channel(clear.color.g), Channel(clear.color.b), Channel(clear.color.a));
        SDL_RenderFillRect(renderer, &changed);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        redrawingPart = true;
        for (size_t i = 1; i + 1 < n; ++i) {
            const SDL_Rect reach = Reach(calls.At(i));
            if (SDL_HasIntersection(&reach, &changed)) Execute(calls.At(i));
        }
        redrawingPart = false;
        const bool blended = blits->BlendRect(changed, calls.At(n - 1).color);
        SDL_RenderSetClipRect(renderer, nullptr);
        void* pixels = nullptr;
        int pitch = 0;
        const bool kept = blended && SDL_LockTexture(picture, &changed, &pixels, &pitch) == 0;
        if (kept) {
            const bool read = SDL_RenderReadPixels(renderer, &changed, screenFormat, pixels, pitch) == 0;
            SDL_UnlockTexture(picture);
            if (!read) calls.DropPicture();
        } else {
            calls.DropPicture();
        }
        if (!blended) {  // the places are drawn, but not dimmed: dimmed as SDL does
            SDL_RenderSetClipRect(renderer, &changed);
            Execute(calls.At(n - 1));
            SDL_RenderSetClipRect(renderer, nullptr);
        }
    }
    if (text->LeftLinesForLater()) calls.DropPicture();  // the next frame draws them all again
    if (calls.HasPicture()) calls.Pictured(n);
    ++redrawnFrames;
    return true;
}

void SdlGraphicsDevice::FinishCalls() {
    if (blits && calls.Holding()) DrawHeld();  // the frame ended short of the picture
}

void SdlGraphicsDevice::Execute(const FrameCache::Call& c) {
    const Vec2 screen = ScreenSize();
    const SDL_Color color{Channel(c.color.r), Channel(c.color.g), Channel(c.color.b), Channel(c.color.a)};
    switch (c.kind) {
    case FrameCache::Call::Kind::Clear:
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderClear(renderer);
        return;
    case FrameCache::Call::Kind::Text:
        text->Draw(c.text, c.fontSize, c.color, c.box, c.align, screen.y, c.animatedScale, c.animatedFontScale);
        return;
    case FrameCache::Call::Kind::Quad: break;
    }
    Vec2 size = c.size;
    if (c.texture) {
        // Within a pixel of its raster, a picture is copied at the raster's size, on whole
        // pixels: SDL then copies rows instead of scaling.
        const Vec2 raster{static_cast<float>(c.texture->Width()), static_cast<float>(c.texture->Height())};
        const bool whole = std::fabs(size.x - raster.x) <= 1 && std::fabs(size.y - raster.y) <= 1;
        if (whole) size = raster;
        SDL_FRect dst{c.center.x - size.x * 0.5f, screen.y - c.center.y - size.y * 0.5f, size.x, size.y};
        if (whole) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        // A large picture's flash at rest is laid over from its alpha: no silhouette of it is kept.
        if (c.silhouette && blits && whole && c.rotationDegrees == 0 && !c.flipX && color.a == 255 && !c.texture->deviceSides &&
            !c.texture->deviceTiles && raster.x * raster.y >= kMaskedFlash && FlashFromMask(*c.texture, dst, color))
            return;
        SDL_Texture* t = DeviceTexture(*c.texture, c.silhouette);
        if (!t) return;
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, color.a);
        // The opaque background and its like are copied, not blended.
        const bool blended = c.silhouette || color.a != 255 || !c.texture->IsOpaque();
        SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (c.texture->deviceSides && !c.silhouette) {
            DrawRim(*c.texture, c, dst, color);
            return;
        }
        if (c.texture->deviceTiles && !c.silhouette) {
            DrawTiles(*c.texture, c, dst, color, whole);
            return;
        }
        bool untinted = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        // SDL blends a tinted or translucent copy on its slow path: a picture at rest with a
        // button's tint, or at a steady alpha (the frost over the castle's bar), is drawn from a
        // copy with the tint multiplied in.
        if (!untinted && blits && whole && !c.silhouette && c.rotationDegrees == 0 && !c.flipX && size.x * size.y >= kLargeArea) {
            if (SDL_Texture* tinted = TintedTexture(*c.texture, t, color)) {
                t = tinted;
                untinted = true;
                SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            }
        }
        // A flash's silhouette at rest is its colour over the picture's opaque inside: filled,
        // and only its rim blended.
        if (c.silhouette && blits && whole && c.rotationDegrees == 0 && !c.flipX && color.a == 255 &&
            c.texture->OpaqueCore().w > 0 && size.x * size.y >= kLargeArea) {
            CopyAroundCore(t, *c.texture, dst, true, &color);
            return;
        }
        // A translucent copy has no opaque inside any more.
        if (c.rotationDegrees == 0 && !c.flipX && blended && !c.silhouette && untinted && color.a == 255 && c.texture->OpaqueCore().w > 0 &&
            (whole || (blits && dst.w * dst.h >= kLargeArea && dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= screen.x &&
                       dst.y + dst.h <= screen.y)))
            CopyAroundCore(t, *c.texture, dst, whole);
        else if (c.rotationDegrees == 0 && !c.flipX)
            Copy(t, *c.texture, dst, screen, blended || color.r != 255 || color.g != 255 || color.b != 255);
        else  // counter-clockwise with y up is clockwise-negative with SDL's y down
            SDL_RenderCopyExF(renderer, t, nullptr, &dst, -c.rotationDegrees, nullptr, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    if (c.rotationDegrees == 0) {
        // A plain rectangle (a screen overlay, a plain-colour image) is filled where it lies:
        // geometry would be drawn into a picture of its own size first and blended from there.
        const SDL_FRect rect{c.center.x - std::fabs(size.x) * 0.5f, screen.y - c.center.y - std::fabs(size.y) * 0.5f,
                             std::fabs(size.x), std::fabs(size.y)};
        if (blits && color.a > 0 && color.a < 255 && rect.w * rect.h >= kLargeArea) {
            // Blended on the CPU; the whole screen's overlay leaves the picture of it behind.
            const int x0 = std::max(0, static_cast<int>(std::lround(rect.x))), y0 = std::max(0, static_cast<int>(std::lround(rect.y)));
            const int x1 = std::min(static_cast<int>(screen.x), static_cast<int>(std::lround(rect.x + rect.w)));
            const int y1 = std::min(static_cast<int>(screen.y), static_cast<int>(std::lround(rect.y + rect.h)));
            if (x1 <= x0 || y1 <= y0) return;
            if (IsOverlay(c) && !picture)
                picture = SDL_CreateTexture(renderer, screenFormat, SDL_TEXTUREACCESS_STREAMING, static_cast<int>(screen.x),
                                            static_cast<int>(screen.y));
            // Drawing part of the picture again, an overlay among its calls must not take the picture's place.
            const bool whole = x0 == 0 && y0 == 0 && x1 == static_cast<int>(screen.x) && y1 == static_cast<int>(screen.y) && !redrawingPart;
            if (blits->BlendRect({x0, y0, x1 - x0, y1 - y0}, c.color, whole ? picture : nullptr)) {
                pictureIsScreen = whole && picture;
                return;
            }
        }
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    float radians = c.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0] * size.x, y = corners[i][1] * size.y;
        vertices[i].position = {c.center.x + x * cs - y * sn, screen.y - (c.center.y + x * sn + y * cs)};
        vertices[i].color = color;
        vertices[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
}

// SDL's software renderer scales a copy that crosses the screen's edge whole into a picture of
// its own first; a large one mostly off screen (the ground below a wide screen) would cost its
// full size every frame. Only the part that shows is handed over, on whole source pixels; a
// large scaled and blended part goes through a strip (SoftwareBlits).
void SdlGraphicsDevice::Copy(SDL_Texture* t, const Texture& texture, SDL_FRect dst, Vec2 screen, bool blended) {
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const bool scaled = dst.w != tw || dst.h != th;
    if (!scaled || dst.w <= 0 || dst.h <= 0) {
        SDL_RenderCopyF(renderer, t, nullptr, &dst);
        return;
    }
    const float sx = tw / dst.w, sy = th / dst.h;  // source pixels per screen pixel
    const float x0 = std::floor(std::max(0.0f, -dst.x) * sx), y0 = std::floor(std::max(0.0f, -dst.y) * sy);
    // The product can round a hair past the picture's side: the rows past its edge are none.
    const float x1 = std::min(tw, std::ceil(std::min(dst.w, screen.x - dst.x) * sx));
    const float y1 = std::min(th, std::ceil(std::min(dst.h, screen.y - dst.y) * sy));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    const SDL_FRect part{dst.x + x0 / sx, dst.y + y0 / sy, (x1 - x0) / sx, (y1 - y0) / sy};
    // A part that still crosses the edge (by a fraction of a source pixel) SDL scales into a
    // picture of its own size first, made and freed each frame: a screenful for the ground of
    // a wide screen. Through the strip instead, as a blended one.
    const bool crosses = part.x < 0 || part.y < 0 || part.x + part.w > screen.x || part.y + part.h > screen.y;
    if (blits && (blended || crosses) && part.w * part.h >= kLargeArea) {
        // On the whole pixels SDL's software renderer would put it on.
        const SDL_Rect onScreen{static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.w), static_cast<int>(part.h)};
        blits->CopyScaled(t, src, onScreen);
        return;
    }
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= screen.x && dst.y + dst.h <= screen.y;
    if (inside)
        SDL_RenderCopyF(renderer, t, nullptr, &dst);
    else
        SDL_RenderCopyF(renderer, t, &src, &part);
}

SDL_Texture* SdlGraphicsDevice::UploadSwapped(SDL_Surface* rgba) {
    auto swap = [rgba] {
        for (int y = 0; y < rgba->h; ++y) {
            auto* p = static_cast<Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x, p += 4) std::swap(p[0], p[2]);
        }
    };
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
    if (!made) return nullptr;
    swap();
    const bool ok = SDL_UpdateTexture(made, nullptr, rgba->pixels, rgba->pitch) == 0;
    swap();
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

SoftwareBlits::Rim SdlGraphicsDevice::RimOf(const Texture& texture) const {
    const Texture::Flat& flat = texture.FlatCore();
    SoftwareBlits::Rim rim;
    rim.bands = static_cast<SDL_Texture*>(texture.deviceTexture);
    rim.sides = static_cast<SDL_Texture*>(texture.deviceSides);
    rim.w = texture.Width(), rim.h = texture.Height();
    rim.x = flat.rect.x, rim.y = flat.rect.y, rim.fw = flat.rect.w, rim.fh = flat.rect.h;
    std::copy(flat.rgba, flat.rgba + 4, rim.rgba);
    const auto& cross = texture.OpaqueCross();  // across the middle, then down it
    rim.opaqueAcross = {cross[0].x, cross[0].y, cross[0].w, cross[0].h};
    rim.opaqueDown = {cross[1].x, cross[1].y, cross[1].w, cross[1].h};
    rim.runX = flat.runX, rim.runW = flat.runW, rim.runY = flat.runY, rim.runH = flat.runH;
    return rim;
}

SDL_Texture* SdlGraphicsDevice::WholeFromRim(const Texture& texture) {
    SDL_Texture* whole = SDL_CreateTexture(renderer, textureFormat ? textureFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
                                           SDL_TEXTUREACCESS_TARGET, texture.Width(), texture.Height());
    if (!whole) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, whole);
    const unsigned char untinted[4] = {255, 255, 255, 255};
    blits->CopyRim(RimOf(texture), {0, 0, texture.Width(), texture.Height()}, untinted, true);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
    return whole;
}

// A picture kept as its rim, drawn where a call puts it: by the rim's pieces and a fill, or,
// turned or mirrored, from the whole picture made again for the moment.
void SdlGraphicsDevice::DrawRim(const Texture& texture, const FrameCache::Call& c, SDL_FRect dst, SDL_Color color) {
    const unsigned char tint[4] = {color.r, color.g, color.b, color.a};
    if (c.rotationDegrees == 0 && !c.flipX) {
        blits->CopyRim(RimOf(texture), {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)},
                       tint);
        return;
    }
    SDL_Texture* whole = WholeFromRim(texture);
    if (!whole) return;
    SDL_SetTextureColorMod(whole, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(whole, color.a);
    SDL_RenderCopyExF(renderer, whole, nullptr, &dst, -c.rotationDegrees, nullptr, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_DestroyTexture(whole);
}

// A large picture's alpha, a byte a pixel: from its pixels, or drawn from its device copy into
// a picture of its own and read back; kept with it. Null when it cannot be had.
const std::vector<unsigned char>* SdlGraphicsDevice::MaskOf(const Texture& texture) {
    if (!texture.deviceMask.empty()) return &texture.deviceMask;
    const int w = texture.Width(), h = texture.Height();
    std::vector<unsigned char> mask(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_Surface* pixels = texture.Pixels();
    if (pixels && pixels->format->format == SDL_PIXELFORMAT_RGBA32) {
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const Uint8*>(pixels->pixels) + static_cast<size_t>(y) * pixels->pitch;
            for (int x = 0; x < w; ++x) mask[static_cast<size_t>(y) * w + x] = row[x * 4 + 3];
        }
        texture.deviceMask = std::move(mask);
        return &texture.deviceMask;
    }
    SDL_Texture* copy = DeviceTexture(texture, false);
    SDL_Texture* into = copy ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    if (!into) return nullptr;
    std::vector<Uint32> read(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, into);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);  // the alpha comes along as it is
    SDL_SetTextureColorMod(copy, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy, 255);
    SDL_RenderCopy(renderer, copy, nullptr, nullptr);
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(into);
    if (!ok) return nullptr;
    for (size_t i = 0; i < read.size(); ++i) mask[i] = static_cast<unsigned char>(read[i] >> 24);
    texture.deviceMask = std::move(mask);
    return &texture.deviceMask;
}

// A large picture's flash at rest, its top left at `dst`: its opaque inside filled with the
// flash colour and the rest laid over on the CPU as far as its alpha covers (a byte a pixel
// kept, where a silhouette was a picture's four). False, with nothing drawn, when its alpha
// cannot be had.
bool SdlGraphicsDevice::FlashFromMask(const Texture& texture, SDL_FRect dst, SDL_Color color) {
    const std::vector<unsigned char>* mask = MaskOf(texture);
    if (!mask) return false;
    const int w = texture.Width(), h = texture.Height();
    const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    const Texture::Core& k = texture.OpaqueCore();
    SDL_Rect parts[4] = {{0, 0, w, h}, {}, {}, {}};
    if (k.w > 0 && k.h > 0) {
        SoftwareBlits::Around({0, 0, w, h}, {k.x, k.y, k.w, k.h}, parts);
        const SDL_Rect inside{x0 + k.x, y0 + k.y, k.w, k.h};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, 255);
        SDL_RenderFillRect(renderer, &inside);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    const unsigned char rgb[3] = {color.r, color.g, color.b};
    for (const SDL_Rect& part : parts)
        if (part.w > 0 && part.h > 0)
            blits->BlendMask({x0 + part.x, y0 + part.y, part.w, part.h}, rgb, mask->data() + static_cast<size_t>(part.y) * w + part.x, w);
    return true;
}

// The tiles of a picture that are not all one colour, one after another in rows as wide as the
// picture's, uploaded; the device fills the others from the colours its texture found.
SDL_Texture* SdlGraphicsDevice::PackTiles(const Texture& texture) {
    const Texture::Tiles& tiles = texture.FlatTiles();
    SDL_Surface* source = texture.Pixels();
    if (!source || tiles.side <= 0 || source->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    const int side = tiles.side, rows = std::max(1, (tiles.detailed + tiles.across - 1) / tiles.across);
    SDL_Surface* packed = SDL_CreateRGBSurfaceWithFormat(0, tiles.across * side, rows * side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!packed) return nullptr;
    int k = 0;
    for (int ty = 0; ty < tiles.down; ++ty)
        for (int tx = 0; tx < tiles.across; ++tx) {
            if (tiles.flat[static_cast<size_t>(ty) * tiles.across + tx]) continue;
            const int x = tx * side, y = ty * side, tw = std::min(side, source->w - x), th = std::min(side, source->h - y);
            const int px = (k % tiles.across) * side, py = (k / tiles.across) * side;
            for (int r = 0; r < th; ++r)
                std::memcpy(static_cast<Uint8*>(packed->pixels) + static_cast<size_t>(py + r) * packed->pitch + static_cast<size_t>(px) * 4,
                            static_cast<const Uint8*>(source->pixels) + static_cast<size_t>(y + r) * source->pitch + static_cast<size_t>(x) * 4,
                            static_cast<size_t>(tw) * 4);
            ++k;
        }
    SDL_Texture* made = Upload(packed);
    SDL_FreeSurface(packed);
    return made;
}

// Its flat tiles filled and the others copied from the packed ones, a run of each at a time,
// with its top left at (x0, y0).
void SdlGraphicsDevice::FillTiles(const Texture& texture, int x0, int y0) {
    const Texture::Tiles& tiles = texture.FlatTiles();
    auto* packed = static_cast<SDL_Texture*>(texture.deviceTiles);
    const int w = texture.Width(), h = texture.Height(), side = tiles.side;
    SDL_SetTextureBlendMode(packed, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(packed, 255, 255, 255);
    SDL_SetTextureAlphaMod(packed, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    int k = 0;  // the packed tiles passed
    for (int ty = 0; ty < tiles.down; ++ty) {
        const int y = ty * side, th = std::min(side, h - y);
        const uint32_t* row = tiles.flat.data() + static_cast<size_t>(ty) * tiles.across;
        for (int tx = 0; tx < tiles.across;) {
            int run = 1;
            if (const uint32_t colour = row[tx]) {
                while (tx + run < tiles.across && row[tx + run] == colour) ++run;
                const SDL_Rect to{x0 + tx * side, y0 + y, std::min(run * side, w - tx * side), th};
                SDL_SetRenderDrawColor(renderer, colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff, 255);
                SDL_RenderFillRect(renderer, &to);
            } else {
                const int px = k % tiles.across, py = k / tiles.across;
                while (tx + run < tiles.across && !row[tx + run] && px + run < tiles.across) ++run;
                const int runW = std::min(run * side, w - tx * side);
                const SDL_Rect from{px * side, py * side, runW, th}, to{x0 + tx * side, y0 + y, runW, th};
                SDL_RenderCopy(renderer, packed, &from, &to);
                k += run;
            }
            tx += run;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlGraphicsDevice::WholeFromTiles(const Texture& texture) {
    SDL_Texture* whole = SDL_CreateTexture(renderer, textureFormat ? textureFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
                                           SDL_TEXTUREACCESS_TARGET, texture.Width(), texture.Height());
    if (!whole) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, whole);
    FillTiles(texture, 0, 0);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
    return whole;
}

// A picture kept as its tiles, drawn where a call puts it: at its size, untinted and upright,
// by its tiles; any other way (scaled while a new raster is made, tinted, turned), from the
// whole picture made again for the moment.
void SdlGraphicsDevice::DrawTiles(const Texture& texture, const FrameCache::Call& c, SDL_FRect dst, SDL_Color color, bool whole) {
    const bool untinted = color.r == 255 && color.g == 255 && color.b == 255;
    if (whole && untinted && color.a == 255 && c.rotationDegrees == 0 && !c.flipX) {
        FillTiles(texture, static_cast<int>(dst.x), static_cast<int>(dst.y));
        return;
    }
    SDL_Texture* made = WholeFromTiles(texture);
    if (!made) return;
    SDL_SetTextureColorMod(made, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(made, color.a);
    SDL_SetTextureBlendMode(made, color.a != 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (c.rotationDegrees == 0 && !c.flipX)
        Copy(made, texture, dst, ScreenSize(), color.a != 255 || !untinted);
    else
        SDL_RenderCopyExF(renderer, made, nullptr, &dst, -c.rotationDegrees, nullptr, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_DestroyTexture(made);
}

SDL_Texture* SdlGraphicsDevice::TintedTexture(const Texture& texture, SDL_Texture* picture, SDL_Color color) {
    const uint32_t key = (uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.b} << 8) | color.a;
    if (texture.deviceTinted && texture.deviceTint == key) return static_cast<SDL_Texture*>(texture.deviceTinted);
    // A fading picture changes its alpha every frame: its copy is made only once it is drawn
    // twice running at one alpha.
    if (color.a != 255 && texture.deviceTintAsked != key) {
        texture.deviceTintAsked = key;
        return nullptr;
    }
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(picture, &format, nullptr, &w, &h);
    SDL_Texture* made = static_cast<SDL_Texture*>(texture.deviceTinted);
    if (!made) made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, made);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);  // the alpha comes along as it is
    SDL_SetTextureColorMod(picture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(picture, color.a);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureColorMod(made, 255, 255, 255);
    SDL_SetTextureAlphaMod(made, 255);
    texture.deviceTinted = made;
    texture.deviceTint = key;
    return made;
}

// SDL blends every pixel of a copy it is asked to blend: the opaque inside of a panel or a
// button is copied as it is, and only its rim blended. Drawn scaled (a panel popping in), the
// scaled rows go through a strip whose inside is copied and rim blended.
void SdlGraphicsDevice::CopyAroundCore(SDL_Texture* t, const Texture& texture, SDL_FRect dst, bool whole, const SDL_Color* coreFill) {
    const Texture::Core& k = texture.OpaqueCore();
    const int w = texture.Width(), h = texture.Height();
    if (!whole) {
        const SDL_Rect from{0, 0, w, h}, inside{k.x, k.y, k.w, k.h};
        const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        blits->CopyScaled(t, from, to, &inside);
        return;
    }
    SDL_Rect rim[4];
    SoftwareBlits::Around({0, 0, w, h}, {k.x, k.y, k.w, k.h}, rim);
    for (const SDL_Rect& part : rim) {
        if (part.w <= 0 || part.h <= 0) continue;
        const SDL_FRect to{dst.x + static_cast<float>(part.x), dst.y + static_cast<float>(part.y), static_cast<float>(part.w),
                           static_cast<float>(part.h)};
        SDL_RenderCopyF(renderer, t, &part, &to);
    }
    const SDL_Rect inside{k.x, k.y, k.w, k.h};
    const SDL_FRect to{dst.x + static_cast<float>(k.x), dst.y + static_cast<float>(k.y), static_cast<float>(k.w), static_cast<float>(k.h)};
    if (coreFill) {  // a silhouette's inside is its colour
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, coreFill->r, coreFill->g, coreFill->b, 255);
        SDL_RenderFillRectF(renderer, &to);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer, t, &inside, &to);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

Vec2 SdlGraphicsDevice::MeasureText(const std::string& utf8, float fontSize) { return text->Measure(utf8, fontSize); }

void SdlGraphicsDevice::Flush() {
    FinishCalls();
    SDL_RenderFlush(renderer);
}

void SdlGraphicsDevice::Present() {
    FinishCalls();
    calls.EndFrame();
    SDL_RenderPresent(renderer);
    FitRasters();
    rasterWork = 0;
    prepareWork = 0;
    presented = true;
    ++frame;
}

SDL_Surface* SdlGraphicsDevice::ReadPixels() {
    Vec2 size = ScreenSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    if (!shot) return nullptr;
    Flush();
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool SdlGraphicsDevice::ReadScaled(int width, int height, unsigned char* rgba) {
    const Vec2 size = ScreenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return false;
    Flush();
    std::vector<Uint8> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < height; ++y) {
        const SDL_Rect line{0, static_cast<int>(static_cast<long long>(y) * h / height), w, 1};
        if (SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_RGBA32, row.data(), w * 4) != 0) return false;
        Uint8* to = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const Uint8* from = row.data() + static_cast<size_t>(static_cast<long long>(x) * w / width) * 4;
            std::copy(from, from + 4, to + static_cast<size_t>(x) * 4);
        }
    }
    return true;
}

bool SdlGraphicsDevice::Screenshot(const std::string& path) {
    SDL_Surface* shot = ReadPixels();
    if (!shot) {
        Log::Error("Could not read the frame for the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("Could not write the screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace engine
