#include "platform/render/SdlGraphicsDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/SdlTextRenderer.h"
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
    device->SetKeepPixels(false);
    return device;
}

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::CreateHeadless(int width, int height, std::string fontPath) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        Log::Error(std::string("Could not create a headless renderer: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlGraphicsDevice>(new SdlGraphicsDevice(r, surface, std::move(fontPath)));
}

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* r, SDL_Surface* surface, std::string fontPath)
    : renderer(r), target(surface), text(std::make_unique<SdlTextRenderer>(r, std::move(fontPath))) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    text.reset();
    for (const Texture* t : std::unordered_set<const Texture*>(cached)) Forget(*t);
    for (const Texture* t : drawnScalable) t->drawn.listed = false;
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
}

Vec2 SdlGraphicsDevice::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlGraphicsDevice::Clear(Color color) {
    text->NewFrame();  // every frame, shown or only read back, starts with a clear
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(renderer);
}

void SdlGraphicsDevice::ReleaseFromOwner(const Texture& texture) {
    auto* owner = static_cast<const SdlGraphicsDevice*>(texture.deviceOwner);
    if (owner) const_cast<SdlGraphicsDevice*>(owner)->Forget(texture);
}

void SdlGraphicsDevice::Forget(const Texture& texture) {
    if (texture.deviceTexture) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.deviceTexture));
    if (texture.deviceSilhouette) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.deviceSilhouette));
    texture.deviceTexture = texture.deviceSilhouette = nullptr;
    texture.deviceOwner = nullptr;
    texture.releaseDevice = nullptr;
    cached.erase(&texture);
    if (texture.drawn.listed) {
        drawnScalable.erase(std::remove(drawnScalable.begin(), drawnScalable.end(), &texture), drawnScalable.end());
        texture.drawn.listed = false;
    }
}

// The raster width a quad of `size` wants: its width, or its height at the picture's aspect
// when that is the larger (a stretched picture is rasterised for its longer side).
float SdlGraphicsDevice::WantedWidth(const Texture& texture, Vec2 size) const {
    const float aspect = texture.Aspect();
    const float wanted = std::max(std::fabs(size.x), std::fabs(size.y) * aspect);
    // No side larger than the screen's: such a picture is never seen whole (a sky drawn large
    // from a small gradient), and more pixels than the screen has would only cost memory.
    const Vec2 screen = ScreenSize();
    const float limit = texture.maxRasterWidth > 0 ? static_cast<float>(texture.maxRasterWidth) : wanted;
    return std::min({wanted, limit, screen.x, screen.y * aspect, static_cast<float>(kMaxRasterSide)});
}

void SdlGraphicsDevice::NoteDrawn(const Texture& texture, Vec2 size) {
    const float wanted = WantedWidth(texture, size);
    if (!texture.IsRasterised()) {
        // The first draw decides the first raster; it cannot wait for the frame's end.
        texture.drawn.asked = std::max(1, static_cast<int>(std::lround(wanted)));
        texture.Rasterize(texture.drawn.asked, 0);
        texture.drawn.steady = wanted;
    }
    texture.drawn.frame = std::max(texture.drawn.frame, wanted);
}

void SdlGraphicsDevice::FitRasters() {
    std::swap(fitting, drawnScalable);  // a raster drops the texture from both lists' owner
    drawnScalable.clear();
    long budget = kRasterPixelsPerFrame;
    for (const Texture* t : fitting) {
        Texture::DrawnSize& d = t->drawn;
        d.listed = false;
        const float wanted = d.frame;
        d.frame = 0;
        if (std::fabs(wanted - d.steady) >= 0.5f) {
            d.steady = wanted;
            d.steadyFrames = 0;
        } else if (d.steadyFrames < kSettleDownFrames) {
            ++d.steadyFrames;
        }
        const float have = static_cast<float>(t->Width());
        const int steadyWidth = static_cast<int>(std::lround(d.steady));
        // Larger at once when past the margin (a blurred picture shows); to the exact size once
        // it has held, soon when larger, later when smaller, so a picture that pulses settles
        // at its largest instead of being rasterised on every swing.
        const bool grow = wanted > have * (1 + kGrowMargin);
        const bool up = d.steadyFrames >= kSteadyFrames && steadyWidth > t->Width();
        const bool down = d.steadyFrames >= kSettleDownFrames && steadyWidth < t->Width();
        if (!grow && !((up || down) && steadyWidth != d.asked)) continue;
        const int w = std::max(1, grow ? static_cast<int>(std::lround(wanted)) : steadyWidth);
        const long h = std::max(1L, std::lround(static_cast<float>(w) * static_cast<float>(t->Height()) / std::max(1.0f, have)));
        if (budget < w * h && budget < kRasterPixelsPerFrame) continue;  // next frame; one always goes
        budget -= w * h;
        d.asked = w;
        t->Rasterize(w, 0);
    }
    fitting.clear();
}

void SdlGraphicsDevice::SetKeepPixels(bool keep) { keepPixels = keep || !SDL_RenderTargetSupported(renderer); }

// White where the picture is, with its alpha: the picture copied as it is, then white added
// (which leaves alpha alone).
SDL_Texture* SdlGraphicsDevice::SilhouetteOnDevice(SDL_Texture* picture, int width, int height) {
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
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
    void*& slot = silhouette ? texture.deviceSilhouette : texture.deviceTexture;
    if (!slot && !texture.Pixels()) {
        // Only the device copy is left: the silhouette is made from it.
        if (silhouette && texture.deviceTexture)
            slot = SilhouetteOnDevice(static_cast<SDL_Texture*>(texture.deviceTexture), texture.Width(), texture.Height());
        if (slot) SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(slot), SDL_BLENDMODE_BLEND);
        return static_cast<SDL_Texture*>(slot);
    }
    if (!slot) {
        SDL_Surface* source = silhouette ? SilhouetteOf(texture.Pixels()) : texture.Pixels();
        SDL_Texture* made = source ? SDL_CreateTextureFromSurface(renderer, source) : nullptr;
        if (silhouette && source) SDL_FreeSurface(source);
        if (!made) {
            Log::Error("Could not upload the texture " + texture.Source() + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        slot = made;
        if (!keepPixels && !silhouette && texture.deviceTexture) texture.ReleasePixels();
    }
    return static_cast<SDL_Texture*>(slot);
}

// SDL's software renderer scales a copy that crosses the screen's edge whole into a picture of
// its own first; a large one mostly off screen (the ground below a wide screen) would cost its
// full size every frame. Only the part that shows is handed over, on whole source pixels.
void SdlGraphicsDevice::CopyClipped(SDL_Texture* t, const Texture& texture, SDL_FRect dst, Vec2 screen) {
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const bool scaled = dst.w != tw || dst.h != th;
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= screen.x && dst.y + dst.h <= screen.y;
    if (!scaled || inside || dst.w <= 0 || dst.h <= 0) {
        SDL_RenderCopyF(renderer, t, nullptr, &dst);
        return;
    }
    const float sx = tw / dst.w, sy = th / dst.h;  // source pixels per screen pixel
    const float x0 = std::floor(std::max(0.0f, -dst.x) * sx), y0 = std::floor(std::max(0.0f, -dst.y) * sy);
    const float x1 = std::ceil(std::min(dst.w, screen.x - dst.x) * sx), y1 = std::ceil(std::min(dst.h, screen.y - dst.y) * sy);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    const SDL_FRect part{dst.x + x0 / sx, dst.y + y0 / sy, (x1 - x0) / sx, (y1 - y0) / sy};
    SDL_RenderCopyF(renderer, t, &src, &part);
}

void SdlGraphicsDevice::DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint,
                                 bool silhouette, bool flipX) {
    if (!Reaches(center, size)) return;  // the last guard before SDL's integer coordinates
    const Vec2 screen = ScreenSize();
    // Unrotated, a quad is off screen when its rectangle is (a sky drawn above a wide screen):
    // not rasterised, not scaled only to be clipped away.
    if (rotationDegrees == 0 && (std::fabs(center.x - screen.x * 0.5f) >= 0.5f * (screen.x + std::fabs(size.x)) ||
                                 std::fabs(center.y - screen.y * 0.5f) >= 0.5f * (screen.y + std::fabs(size.y))))
        return;
    const float screenHeight = screen.y;
    SDL_Color color{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    if (texture) {
        bool whole = false;
        if (texture->IsScalable()) {
            NoteDrawn(*texture, size * (1.0f / AnimatedScale()));
            // Within a pixel of its raster, a picture is copied at the raster's size: SDL then
            // copies rows instead of scaling.
            const Vec2 raster{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
            whole = std::fabs(size.x - raster.x) <= 1 && std::fabs(size.y - raster.y) <= 1;
            if (whole) size = raster;
        }
        SDL_Texture* t = DeviceTexture(*texture, silhouette);
        if (!t) return;
        // Listed only once this device holds it: its Forget takes it off the list again.
        if (texture->IsScalable() && !texture->drawn.listed) {
            texture->drawn.listed = true;
            drawnScalable.push_back(texture);
        }
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, color.a);
        // The opaque background and its like are copied, not blended.
        SDL_SetTextureBlendMode(t, !silhouette && color.a == 255 && texture->IsOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_FRect dst{center.x - size.x * 0.5f, screenHeight - center.y - size.y * 0.5f, size.x, size.y};
        if (whole) {  // on whole pixels, so no renderer resamples it
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        if (rotationDegrees == 0 && !flipX)
            CopyClipped(t, *texture, dst, screen);
        else  // counter-clockwise with y up is clockwise-negative with SDL's y down
            SDL_RenderCopyExF(renderer, t, nullptr, &dst, -rotationDegrees, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    if (rotationDegrees == 0) {
        // A plain rectangle (a screen overlay, a plain-colour image) is filled where it lies:
        // geometry would be drawn into a picture of its own size first and blended from there.
        const SDL_FRect rect{center.x - std::fabs(size.x) * 0.5f, screenHeight - center.y - std::fabs(size.y) * 0.5f,
                             std::fabs(size.x), std::fabs(size.y)};
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0] * size.x, y = corners[i][1] * size.y;
        vertices[i].position = {center.x + x * c - y * s, screenHeight - (center.y + x * s + y * c)};
        vertices[i].color = color;
        vertices[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
}

void SdlGraphicsDevice::DrawText(const std::string& utf8, float fontSize, Color color, Rect box, TextAlign align) {
    text->Draw(utf8, fontSize, color, box, align, ScreenSize().y, AnimatedScale(), AnimatedFontScale());
}

Vec2 SdlGraphicsDevice::MeasureText(const std::string& utf8, float fontSize) { return text->Measure(utf8, fontSize); }

void SdlGraphicsDevice::Present() {
    SDL_RenderPresent(renderer);
    FitRasters();
}

SDL_Surface* SdlGraphicsDevice::ReadPixels() {
    Vec2 size = ScreenSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    if (!shot) return nullptr;
    SDL_RenderFlush(renderer);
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
    SDL_RenderFlush(renderer);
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
