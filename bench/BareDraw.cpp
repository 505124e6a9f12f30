// The floor for drawing a gameplay frame: a plain SDL program that draws the draw lists the game
// recorded (gatehold_bench --region draw N --record FILE), frame after frame, with SDL's
// software renderer at 1080p, every
// picture rasterised beforehand at exactly the size it is drawn (stretched to it when that is
// not the picture's aspect) and copied on whole pixels, unscaled; every text rendered once.
//
//   bare_draw FILE [FRAMES] [--scaled]
//
// --scaled draws as this program once did: each picture rasterised at its own aspect to fit the
// drawn size and drawn at the float size it is given, so SDL scales most of them on the way.
//
// scripts/bench counts the instructions of BareDrawFrames under callgrind and sets them beside
// the game's own frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// Replays recorded draw lists into a memory surface. Read parses the tab-separated file into a
// flat vector of Call, with frame marks kept among the draws. Prepare then walks that vector and
// hangs a texture on the calls that need one, and BareDrawFrames only reads the result, so no
// loading or text rendering happens while frames are drawn. The order is fixed: Read may change
// the screen size the target is made with, and Prepare needs both the renderer and a started
// SDL_ttf.
struct Call {
    char kind = 'q';  // f: a frame starts, c: clear, q: quad, t: text
    std::string source;
    // For a quad, x and y are its centre; for a text, the lower left corner of its box. Both count
    // y upwards from the bottom of the screen.
    float x = 0, y = 0, w = 0, h = 0, rotation = 0;
    SDL_Color color{255, 255, 255, 255};
    bool silhouette = false, flip = false;
    int point = 0, wrap = 0, align = 0;
    std::string text;
    // Null until Prepare, and still null when the picture or text could not be made. Calls with
    // the same key share one texture, so a call must not destroy its own.
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
};

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); }

// Leaves width and height as the caller set them unless a screen line is found. A file that cannot
// be opened gives an empty list.
std::vector<Call> Read(const char* path, int& width, int& height) {
    std::ifstream in(path);
    std::vector<Call> calls;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string kind;
        std::getline(f, kind, '\t');
        Call c;
        float r = 1, g = 1, b = 1, a = 1;
        // Each call takes the next field of the line, so the order of the reads below is the file
        // format. Past the end it yields an empty string, which number turns into 0.
        auto field = [&] {
            std::string s;
            std::getline(f, s, '\t');
            return s;
        };
        auto number = [&] { return std::strtof(field().c_str(), nullptr); };
        if (kind == "screen") {
            width = static_cast<int>(number());
            height = static_cast<int>(number());
            continue;
        }
        if (kind == "frame") {
            c.kind = 'f';
            calls.push_back(std::move(c));
            continue;
        }
        if (kind == "clear") {
            c.kind = 'c';
            // The comma operator runs the reads from left to right; as arguments of one function
            // call their order would not be guaranteed.
            r = number(), g = number(), b = number(), a = number();
        } else if (kind == "quad") {
            c.kind = 'q';
            c.source = field();
            c.x = number(), c.y = number(), c.w = number(), c.h = number(), c.rotation = number();
            r = number(), g = number(), b = number(), a = number();
            c.silhouette = number() != 0;
            c.flip = number() != 0;
        } else if (kind == "text") {
            c.kind = 't';
            const float size = number();
            r = number(), g = number(), b = number(), a = number();
            c.x = number(), c.y = number(), c.w = number(), c.h = number();
            c.align = static_cast<int>(number());
            c.text = field();
            for (char& ch : c.text)
                if (ch == '\x1f') ch = '\n';
            c.point = std::max(1, static_cast<int>(std::lround(size)));
            // Cut down rather than rounded, so the wrap width does not pass the box: 240.9 gives
            // 240. A box without width gives 0.
            c.wrap = c.w > 0 ? std::max(1, static_cast<int>(c.w)) : 0;
        } else {
            continue;
        }
        c.color = {Byte(r), Byte(g), Byte(b), Byte(a)};
        calls.push_back(std::move(c));
    }
    return calls;
}

bool Opaque(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // A failed conversion counts as not opaque, which leaves the picture blended.
    if (!rgba) return false;
    bool opaque = true;
    for (int y = 0; opaque && y < rgba->h; ++y) {
        // Rows are stepped by pitch, since they may be padded beyond w * 4 bytes. RGBA32 puts
        // alpha in the fourth byte on either byte order.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; opaque && x < rgba->w; ++x) opaque = row[x * 4 + 3] == 255;
    }
    SDL_FreeSurface(rgba);
    return opaque;
}

// The SVG stretched over exactly w x h: its root told that size, its view box mapped onto it
// without keeping the aspect (attributes given again later win).
SDL_Surface* LoadStretched(const std::string& path, int w, int h) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("<svg");
    // A missing tag carries npos through to end, so an unreadable file and one without a root both
    // return null below.
    const size_t end = at == std::string::npos ? at : text.find('>', at);
    if (end == std::string::npos) return nullptr;
    // For a root closed as "/>" the attributes must go in before the slash.
    const size_t close = text[end - 1] == '/' ? end - 1 : end;
    text.insert(close, " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"");
    // The stream reads text's own memory without copying it, so text must stay alive and unchanged
    // until the picture is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

// Pictures at their drawn size and texts, made once before the measured frames.
void Prepare(SDL_Renderer* renderer, std::vector<Call>& calls, const char* fontPath, bool scaled) {
    // Silhouette is part of the key because it changes the pixels. The colour is not, since
    // BareDrawFrames tints at draw time.
    std::map<std::tuple<std::string, int, int, bool>, SDL_Texture*> pictures;
    // Here the colour is in the key, because it is rendered into the text's pixels.
    std::map<std::tuple<std::string, int, int, Uint32>, std::tuple<SDL_Texture*, int, int>> texts;
    std::map<int, TTF_Font*> fonts;
    for (Call& c : calls) {
        if (c.kind == 'q' && c.source != "-") {
            // At least one pixel each way: a width of 0.4 rounds to 0 and becomes 1.
            const int w = std::max(1, static_cast<int>(std::lround(c.w))), h = std::max(1, static_cast<int>(std::lround(c.h)));
            auto key = std::make_tuple(c.source, w, h, c.silhouette);
            // Failed loads are kept as null too, so a bad file is tried once per key.
            if (auto it = pictures.find(key); it != pictures.end()) {
                c.texture = it->second;
                if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &c.textureW, &c.textureH);
                continue;
            }
            SDL_Surface* s = nullptr;
            if (scaled) {
                SDL_RWops* rw = SDL_RWFromFile(c.source.c_str(), "rb");
                s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
                if (rw) SDL_RWclose(rw);
            } else {
                s = LoadStretched(c.source, w, h);
            }
            if (s && c.silhouette) {
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
                s = rgba;
                for (int y = 0; s && y < s->h; ++y) {
                    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
                    // White in every pixel with alpha left alone: the colour modulation at draw
                    // time then fills the shape with the call's flat colour.
                    for (int x = 0; x < s->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                }
            }
            c.texture = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
            c.textureW = s ? s->w : 0;
            c.textureH = s ? s->h : 0;
            // An opaque picture is copied without blending.
            if (c.texture) SDL_SetTextureBlendMode(c.texture, s && Opaque(s) && c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (s) SDL_FreeSurface(s);
            pictures[key] = c.texture;
        } else if (c.kind == 't') {
            // One byte a channel, red highest: 255, 128, 0, 255 packs to 0xFF8000FF.
            const Uint32 rgba = (Uint32{c.color.r} << 24) | (Uint32{c.color.g} << 16) | (Uint32{c.color.b} << 8) | c.color.a;
            auto key = std::make_tuple(c.text, c.point, c.wrap, rgba);
            if (auto it = texts.find(key); it != texts.end()) {
                std::tie(c.texture, c.textureW, c.textureH) = it->second;
                continue;
            }
            // A reference into the map, so the font opened below is stored for later texts of the
            // same point size.
            TTF_Font*& font = fonts[c.point];
            if (!font) font = TTF_OpenFont(fontPath, c.point);
            SDL_Surface* s = font ? TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), c.color, static_cast<Uint32>(c.wrap)) : nullptr;
            if (s) {
                c.texture = SDL_CreateTextureFromSurface(renderer, s);
                c.textureW = s->w;
                c.textureH = s->h;
                SDL_FreeSurface(s);
            }
            texts[key] = {c.texture, c.textureW, c.textureH};
        }
    }
}
} // namespace

// Out of line and with an unmangled name, so a profiler can find it as one function.
extern "C" __attribute__((noinline)) void BareDrawFrames(SDL_Renderer* renderer, const std::vector<Call>& calls, int height,
                                                          int frames, bool scaled) {
    // The recorded frames in turn; a file without frame marks is one frame.
    std::vector<size_t> starts;
    // Each start is the index after its mark, so the mark itself is not drawn.
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == 'f') starts.push_back(i + 1);
    if (starts.empty()) starts.push_back(0);
    for (int i = 0; i < frames; ++i) {
        const size_t recorded = static_cast<size_t>(i) % starts.size();
        // The end is exclusive and stops at the next mark. With marks at 0, 5 and 9 among 12 calls
        // the starts are 1, 6 and 10: frame 0 draws 1 to 4, frame 2 draws 10 and 11, and frame 3
        // begins again at 1.
        const size_t end = recorded + 1 < starts.size() ? starts[recorded + 1] - 1 : calls.size();
        for (size_t k = starts[recorded]; k < end; ++k) {
            const Call& c = calls[k];
            if (c.kind == 'c') {
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(renderer);
            } else if (c.kind == 'q' && c.texture) {
                // Set for every draw, because another call sharing the texture may have left its
                // own tint on it.
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                // From a centre with y upwards to SDL's top left corner with y downwards: at
                // height 1080, y 100 and h 40 give a top of 960.
                SDL_FRect dst{c.x - c.w * 0.5f, static_cast<float>(height) - c.y - c.h * 0.5f, c.w, c.h};
                if (!scaled) {  // the picture's own pixels on whole pixels
                    // Takes the texture's size, not the recorded one, so nothing is scaled. A
                    // texture 101 wide centred on 300 would start at 249.5 and is moved to 250.
                    dst = {std::round(c.x - static_cast<float>(c.textureW) * 0.5f),
                           std::round(static_cast<float>(height) - c.y - static_cast<float>(c.textureH) * 0.5f),
                           static_cast<float>(c.textureW), static_cast<float>(c.textureH)};
                }
                // The plain copy serves the common upright case. SDL turns clockwise with y
                // downwards, hence the negated angle in the other branch.
                if (c.rotation == 0 && !c.flip)
                    SDL_RenderCopyF(renderer, c.texture, nullptr, &dst);
                else
                    SDL_RenderCopyExF(renderer, c.texture, nullptr, &dst, -c.rotation, nullptr,
                                      c.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            } else if (c.kind == 'q') {
                // Quads without a picture end here, and so do those whose picture failed to load.
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                const SDL_FRect r{c.x - c.w * 0.5f, static_cast<float>(height) - c.y - c.h * 0.5f, c.w, c.h};
                SDL_RenderFillRectF(renderer, &r);
            } else if (c.kind == 't' && c.texture) {
                const float w = static_cast<float>(c.textureW), h = static_cast<float>(c.textureH);
                // Column and row of a three by three grid: 5 gives column 2 and row 1, right and
                // middle.
                const int ha = c.align % 3, va = c.align / 3;
                const float x = c.x + (ha == 0 ? 0 : ha == 1 ? (c.w - w) * 0.5f : c.w - w);
                // The text's lower edge, counted from the bottom. At the top of a box with y 100
                // and h 60, a text 20 high gets 140, and the next line turns that into a top of
                // 920.
                const float yFromBottom = va == 0 ? c.y + c.h - h : va == 1 ? c.y + (c.h - h) * 0.5f : c.y;
                const SDL_FRect dst{x, static_cast<float>(height) - (yFromBottom + h), w, h};
                SDL_RenderCopyF(renderer, c.texture, nullptr, &dst);
            }
        }
        // SDL queues draw commands; flushing makes the frame's drawing happen inside this
        // function, where it is counted.
        SDL_RenderFlush(renderer);
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_draw FILE [FRAMES] [--scaled]\n");
        return 2;
    }
    const int frames = argc >= 3 ? std::atoi(argv[2]) : 60;
    // The flag is looked for only after a frame count.
    const bool scaled = argc >= 4 && std::strcmp(argv[3], "--scaled") == 0;
    const char* font = std::getenv("BARE_DRAW_FONT");
    if (!font) font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int width = 1920, height = 1080;
    std::vector<Call> calls = Read(argv[1], width, height);
    if (TTF_Init() != 0) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) return 1;
    // This mode governs filled rectangles; textures carry their own from Prepare. Without it
    // translucent quads would overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Prepare(renderer, calls, font, scaled);
    BareDrawFrames(renderer, calls, height, frames, scaled);
    std::printf("calls %zu frames %d\n", calls.size(), frames);  // frame marks among the calls
    // Destroying the renderer frees its textures as well. It goes before the surface it draws
    // into.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
    return 0;
}
