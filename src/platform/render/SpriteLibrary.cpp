#include "platform/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>

#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/KnownKeys.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
// A finite pixels-per-unit or pivot value (checked before it is narrowed to float).
std::optional<float> FiniteFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) return std::nullopt;
    return static_cast<float>(d);
}

// A relative path that stays inside the folder once "." and ".." are resolved.
bool InsideFolder(const std::string& file) {
    if (file.empty() || file.find('\0') != std::string::npos) return false;
    const std::filesystem::path p = std::filesystem::path(file).lexically_normal();
    if (p.is_absolute() || p.has_root_name() || p.empty()) return false;
    const auto first = *p.begin();
    return first != ".." && first != ".";
}

// The size SDL_image's SVG loader gives for a request of `w` x `h` (0 leaves a side free): the
// largest uniform scale that fits, each side rounded up, in the loader's own float arithmetic.
struct Size {
    int w = 0, h = 0;
};
Size LoaderSize(float svgW, float svgH, int w, int h) {
    float scale = 1.0f;
    if (w > 0 && h > 0)
        scale = std::min(static_cast<float>(w) / svgW, static_cast<float>(h) / svgH);
    else if (w > 0)
        scale = static_cast<float>(w) / svgW;
    else if (h > 0)
        scale = static_cast<float>(h) / svgH;
    return {static_cast<int>(std::ceil(svgW * scale)), static_cast<int>(std::ceil(svgH * scale))};
}

// A request the loader answers with exactly `w` pixels across when one exists: a width alone
// can round up a pixel, a height beside it caps the scale. Both sides are always given, so the
// raster stays within them whatever size the file turns out to declare (a decoy root ahead of
// the real one could make a width-only request a picture of any height).
Size RequestFor(float svgW, float svgH, int w) {
    const int h = static_cast<int>(std::lround(static_cast<float>(w) * svgH / svgW));
    // A height one above the aspect's leaves the width to decide, as a width alone would.
    if (LoaderSize(svgW, svgH, w, h + 1).w == w) return {w, h + 1};
    for (int dh = -1; dh <= 0; ++dh)
        if (h + dh > 0 && LoaderSize(svgW, svgH, w, h + dh).w == w) return {w, h + dh};
    return {w, std::max(1, h + 1)};
}

// The size the SVG loader gives a file, read as its parser reads it: the text ends at its first
// NUL, every element is what lies between a '<' and the next '>', those that start with '!', '?'
// or '/' are passed over, and each element named svg sets the width and height it gives (a later
// one over an earlier one); an attribute's name runs to a space or '=', its value between the
// next quotes, and no more than 127 attributes of an element are read.
struct SvgRoot {
    bool found = false;
    std::string width, height, viewBox;
};

SvgRoot ReadSvgRoot(const std::string& path) {
    SvgRoot root;
    std::string text;
    try {
        text = Files::ReadAll(path);
    } catch (const std::exception&) {
        return root;
    }
    text.resize(std::min(text.size(), text.find('\0')));
    auto space = [](char c) { return c != '\0' && std::strchr(" \t\n\v\f\r", c) != nullptr; };
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const size_t close = text.find('>', open + 1);
        if (close == std::string::npos) break;
        const std::string element = text.substr(open + 1, close - open - 1);
        open = close;
        size_t i = 0;
        while (i < element.size() && space(element[i])) ++i;
        if (element.compare(i, 3, "svg") != 0 || (i + 3 < element.size() && !space(element[i + 3]))) continue;
        root.found = true;
        int attributes = 0;
        for (i += 3; i < element.size() && attributes < 127; ++attributes) {
            while (i < element.size() && space(element[i])) ++i;
            if (i >= element.size() || element[i] == '/') break;
            const size_t nameStart = i;
            while (i < element.size() && !space(element[i]) && element[i] != '=') ++i;
            const std::string name = element.substr(nameStart, i - nameStart);
            while (i < element.size() && element[i] != '"' && element[i] != '\'') ++i;
            if (i >= element.size()) break;
            const size_t valueEnd = element.find(element[i], i + 1);
            const std::string value = element.substr(i + 1, valueEnd == std::string::npos ? std::string::npos : valueEnd - i - 1);
            i = valueEnd == std::string::npos ? element.size() : valueEnd + 1;
            if (name == "width") root.width = value;
            if (name == "height") root.height = value;
            if (name == "viewBox") root.viewBox = value;
        }
    }
    return root;
}

// A plain size in pixels ("110" or "110px"), or none.
std::optional<float> PlainPixels(const std::string& value) {
    if (value.empty()) return std::nullopt;
    char* rest = nullptr;
    const float v = std::strtof(value.c_str(), &rest);
    const std::string unit = rest;
    if (!(v > 0) || v > 1e6f || (!unit.empty() && unit != "px")) return std::nullopt;
    return v;
}

// A length in a unit of its own (the loader's 96 pixels to the inch), or none for any other.
std::optional<float> Pixels(const std::string& value) {
    if (const auto plain = PlainPixels(value)) return plain;
    char* rest = nullptr;
    const float v = std::strtof(value.c_str(), &rest);
    const std::string unit = rest;
    const std::pair<const char*, float> units[] = {{"pt", 96.0f / 72}, {"pc", 96.0f / 6}, {"mm", 96.0f / 25.4f},
                                                   {"cm", 96.0f / 2.54f}, {"in", 96.0f}};
    for (const auto& [name, scale] : units)
        if (unit == name && v > 0 && v < 1e6f) return v * scale;
    return std::nullopt;
}

// The size the loader would give the picture in pixels, when it can be known before it is
// loaded: a width and a height it can read as lengths, or when both are left out, a viewBox of
// four numbers. None for anything else (the loader would take a size of 0 or less, or one that
// has to be drawn to be known).
std::optional<std::pair<float, float>> SvgPixels(const SvgRoot& root) {
    if (!root.found) return std::nullopt;
    if (!root.width.empty() || !root.height.empty()) {
        const auto w = Pixels(root.width), h = Pixels(root.height);
        if (!w || !h) return std::nullopt;
        return std::make_pair(*w, *h);
    }
    std::istringstream box(root.viewBox);
    float x = 0, y = 0, w = 0, h = 0;
    if (!(box >> x >> y >> w >> h) || !(w > 0) || !(h > 0) || w > 1e6f || h > 1e6f) return std::nullopt;
    return std::make_pair(w, h);
}

// The picture's size in pixels, when its root's width and height are both plain numbers (or
// "px"): what the loader takes as its size, to the pixel; and its view box (the whole picture
// when it has none), which a stretched raster maps onto the size it is drawn at.
struct SvgFrame {
    float width = 0, height = 0;
    float view[4] = {0, 0, 0, 0};
};
std::optional<SvgFrame> SvgSize(const std::string& path) {
    const SvgRoot root = ReadSvgRoot(path);
    const auto w = PlainPixels(root.width), h = PlainPixels(root.height);
    if (!w || !h) return std::nullopt;
    SvgFrame frame{*w, *h, {0, 0, *w, *h}};
    float v[4];
    if (!root.viewBox.empty() &&
        std::sscanf(root.viewBox.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &v[0], &v[1], &v[2], &v[3]) == 4 && v[2] > 0 &&
        v[3] > 0)
        std::copy(v, v + 4, frame.view);
    return frame;
}

// The width and height a PNG file's header gives, or none when it is no PNG.
std::optional<Size> PngSize(SDL_RWops* rw) {
    unsigned char head[24];
    const Sint64 start = SDL_RWtell(rw);
    const size_t got = SDL_RWread(rw, head, 1, sizeof head);
    SDL_RWseek(rw, start, RW_SEEK_SET);
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < sizeof head || !std::equal(std::begin(signature), std::end(signature), head) ||
        std::string(reinterpret_cast<const char*>(head + 12), 4) != "IHDR")
        return std::nullopt;
    auto big = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
               std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = big(16), h = big(20);
    constexpr std::uint32_t most = SpriteLibrary::kMaxSpriteSize;
    return Size{static_cast<int>(std::min(w, most + 1)), static_cast<int>(std::min(h, most + 1))};
}

SDL_Surface* LoadSvg(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return raw;
}

// Rows `first` to `first + rows` of the picture stretched over exactly `w` x `h`: its root told
// the strip's size, with the strip's part of its view box mapped onto it without keeping the
// aspect. Attributes given again later win, so they are added at the end of the root's tag.
SDL_Surface* LoadStretchedSvg(const std::string& path, const SvgFrame& svg, int w, int h, int first, int rows) {
    std::string text;
    try {
        text = Files::ReadAll(path);
    } catch (const std::exception&) {
        return nullptr;
    }
    const size_t at = text.find("<svg");
    const size_t end = at == std::string::npos ? at : text.find('>', at);
    if (end == std::string::npos) return nullptr;
    const size_t close = end > at && text[end - 1] == '/' ? end - 1 : end;
    const float unitsPerRow = svg.view[3] / static_cast<float>(h);
    char extra[256];
    std::snprintf(extra, sizeof extra, " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"", w,
                  rows, svg.view[0], svg.view[1] + unitsPerRow * static_cast<float>(first), svg.view[2],
                  unitsPerRow * static_cast<float>(rows));
    text.insert(close, extra);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, rows) : nullptr;
    if (rw) SDL_RWclose(rw);
    return raw;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                                                  [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}
} // namespace

SpriteLibrary::SpriteLibrary(std::string dir)
    : directory(dir.empty() ? Files::Combine(Application::contentPath(), "sprites") : std::move(dir)) {
    LoadIndex();
}

void SpriteLibrary::LoadIndex() {
    std::string path = Files::Combine(directory, "sprites.json");
    if (!Files::IsRegularFile(path)) return;  // no index: every sprite takes the defaults
    nlohmann::json doc;
    std::string error;
    try {
        if (!JsonText::ParseObject(Files::ReadAll(path), doc, error)) {
            Log::Error("The sprite index " + path + ": " + error + "; every sprite takes the defaults");
            return;
        }
    } catch (const std::exception& e) {
        Log::Error("Could not read the sprite index " + path + ":\n" + e.what());
        return;
    }
    for (const auto& item : doc.items()) {
        // Named, not a structured binding: the lambda below captures it.
        const std::string& name = item.key();
        const auto& value = item.value();
        Entry entry;
        auto bad = [&](const std::string& field, const std::string& why) {
            Log::Error("Sprite index " + path + ": \"" + name + "\"." + field + " " + why + "; using the default");
        };
        if (!value.is_object()) {
            bad("(entry)", "must be an object");
            continue;
        }
        const std::vector<std::string_view> known{"file", "width", "maxRasterWidth", "pixelsPerUnit", "pivot"};
        for (const auto& field : value.items())
            if (std::find(known.begin(), known.end(), field.key()) == known.end())
                Log::Error("Sprite index " + path + ": \"" + name + "\"." + field.key().substr(0, 200) + " " +
                           UnknownKeyReason(field.key(), known) + "; it is left out");
        if (value.contains("file")) {
            if (!value["file"].is_string())
                bad("file", "must be a string");
            else if (!InsideFolder(value["file"].get<std::string>()))
                bad("file", "must name a file inside the sprite folder");
            else
                entry.file = value["file"].get<std::string>();
        }
        auto pixels = [&](const char* field, int& out) {
            if (!value.contains(field)) return;
            const auto& w = value[field];
            if (w.is_number_unsigned() && w.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxSpriteSize))
                out = w.get<int>();
            else
                bad(field, "must be a whole number of pixels from 0 to " + std::to_string(kMaxSpriteSize));
        };
        pixels("width", entry.width);
        pixels("maxRasterWidth", entry.maxRasterWidth);
        if (value.contains("pixelsPerUnit")) {
            const auto ppu = FiniteFloat(value["pixelsPerUnit"]);
            if (ppu && *ppu > 0)
                entry.pixelsPerUnit = *ppu;
            else
                bad("pixelsPerUnit", "must be a number above 0");
        }
        if (value.contains("pivot")) {
            const auto& p = value["pivot"];
            const auto x = p.is_array() && p.size() == 2 ? FiniteFloat(p[0]) : std::nullopt;
            const auto y = p.is_array() && p.size() == 2 ? FiniteFloat(p[1]) : std::nullopt;
            if (x && y) {
                entry.pivotX = *x;
                entry.pivotY = *y;
            } else {
                bad("pivot", "must be [x, y]");
            }
        }
        index[name] = entry;
    }
}

SpriteLibrary::Entry SpriteLibrary::EntryFor(const std::string& name) const {
    auto it = index.find(name);
    Entry entry = it != index.end() ? it->second : Entry{};
    if (entry.file.empty()) {
        entry.file = name + ".svg";
        if (!Files::IsRegularFile(Files::Combine(directory, entry.file)) &&
            Files::IsRegularFile(Files::Combine(directory, name + ".png")))
            entry.file = name + ".png";
    }
    return entry;
}

std::vector<std::string> SpriteLibrary::PictureNames() const {
    namespace fs = std::filesystem;
    std::set<std::string> names, filesOfEntries;
    for (const auto& [name, entry] : index) {
        names.insert(name);
        if (!entry.file.empty()) filesOfEntries.insert(entry.file);
    }
    std::error_code failed;
    for (const auto& file : fs::directory_iterator(directory, failed)) {
        const std::string fileName = file.path().filename().string();
        if ((EndsWith(fileName, ".svg") || EndsWith(fileName, ".png")) && file.is_regular_file(failed) &&
            !filesOfEntries.count(fileName))
            names.insert(file.path().stem().string());
    }
    return {names.begin(), names.end()};
}

bool SpriteLibrary::Has(const std::string& name) const {
    return !name.empty() && Files::IsRegularFile(Files::Combine(directory, EntryFor(name).file));
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& name) {
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    Entry entry = EntryFor(name);
    std::string path = Files::Combine(directory, entry.file);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = ScalableTexture(path, entry.width);
    if (!sprite->texture) sprite->texture = LoadTexture(path, entry.width);
    if (!sprite->texture) sprite->texture = PlaceholderTexture(path);
    sprite->width = static_cast<float>(sprite->texture->Width());
    sprite->height = static_cast<float>(sprite->texture->Height());
    sprite->texture->maxRasterWidth = entry.maxRasterWidth;
    sprite->pixelsPerUnit = entry.pixelsPerUnit;
    sprite->pivotX = entry.pivotX;
    sprite->pivotY = entry.pivotY;
    loaded[name] = sprite;
    return sprite;
}

std::shared_ptr<Texture> SpriteLibrary::ScalableTexture(const std::string& path, int svgWidth) {
    if (!EndsWith(path, ".svg") || !Files::IsRegularFile(path)) return nullptr;
    const auto root = SvgSize(path);
    if (!root) return nullptr;  // loaded whole, the old way, which also reports what is wrong
    // Named, not a structured binding: the rasteriser below captures them.
    const SvgFrame svg = *root;
    const float svgW = svg.width, svgH = svg.height;
    const Size design = LoaderSize(svgW, svgH, svgWidth, 0);
    if (design.w <= 0 || design.h <= 0 || design.w > kMaxSpriteSize || design.h > kMaxSpriteSize) return nullptr;
    auto rasterize = [path, svg, svgW, svgH](int w, int h, int first, int rows) -> SDL_Surface* {
        // At the picture's aspect the width asked for decides, within the size limit; a height
        // more than a pixel off that aspect stretches it, and a part of the rows is always a
        // strip of the stretched picture.
        const float most = static_cast<float>(kMaxSpriteSize) / std::max(svgW, svgH);
        const int width = std::clamp(w > 0 ? w : static_cast<int>(std::lround(static_cast<float>(h) * svgW / svgH)), 1,
                                     std::max(1, static_cast<int>(svgW * most)));
        const float aspectHeight = static_cast<float>(width) * svgH / svgW;
        const int height = std::clamp(h > 0 ? h : static_cast<int>(std::ceil(aspectHeight)), 1, kMaxSpriteSize);
        const bool whole = first <= 0 && (rows <= 0 || rows >= height);
        const bool stretched = w > 0 && h > 0 && std::fabs(static_cast<float>(h) - aspectHeight) > 1.0f;
        const Size request = RequestFor(svgW, svgH, width);
        SDL_Surface* raw = whole && !stretched ? LoadSvg(path, request.w, std::min(request.h, kMaxSpriteSize))
                           : whole             ? LoadStretchedSvg(path, svg, width, height, 0, height)
                                               : LoadStretchedSvg(path, svg, width, height, std::clamp(first, 0, height - 1),
                                                                  std::clamp(rows, 1, height - std::clamp(first, 0, height - 1)));
        if (raw && raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;  // as the loader makes it: no copy
        SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (!rgba) Log::Error("Could not rasterise the sprite file " + path + ": " + (raw ? SDL_GetError() : IMG_GetError()));
        if (raw) SDL_FreeSurface(raw);
        return rgba;
    };
    return std::make_shared<Texture>(std::move(rasterize), design.w, design.h, path);
}

std::shared_ptr<Texture> SpriteLibrary::LoadTexture(const std::string& path, int svgWidth) {
    SDL_RWops* rw = Files::IsRegularFile(path) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    if (!rw) {
        Log::Error("Missing sprite file " + path);
        return nullptr;
    }
    const std::string tooLarge = "larger than " + std::to_string(kMaxSpriteSize) + " pixels a side";
    auto refuse = [&](const std::string& why) -> std::shared_ptr<Texture> {
        SDL_RWclose(rw);
        Log::Error("Could not load the sprite file " + path + ": " + why);
        return nullptr;
    };
    // Every size is bounded before a loader allocates its pixels: the loaders allocate what a
    // file claims (a PNG header of 10^6 a side, an SVG a million pixels tall).
    SDL_Surface* raw = nullptr;
    if (!EndsWith(path, ".svg")) {
        const std::optional<Size> png = PngSize(rw);
        if (!png) return refuse("not a PNG picture");
        if (png->w <= 0 || png->h <= 0) return refuse("empty image");
        if (png->w > kMaxSpriteSize || png->h > kMaxSpriteSize) return refuse(tooLarge);
        raw = IMG_LoadPNG_RW(rw);
    } else {
        // The SVG loader is only handed what looks like SVG with a size it can draw: it leaks on
        // other input, and on a size of 0 or less.
        if (!IMG_isSVG(rw)) return refuse("not an SVG image");
        const auto size = SvgPixels(ReadSvgRoot(path));
        if (!size)
            return refuse("its size cannot be read: give its svg root a width and a height above 0 (in px, pt, pc, mm, cm "
                          "or in), or a viewBox");
        const Size made = LoaderSize(size->first, size->second, svgWidth, 0);
        if (made.w <= 0 || made.h <= 0) return refuse("empty image");
        if (made.w > kMaxSpriteSize || made.h > kMaxSpriteSize) return refuse(tooLarge);
        // Both sides given: the raster fits inside them, whatever the loader makes of the file.
        raw = IMG_LoadSizedSVG_RW(rw, std::max(made.w, 1), std::max(made.h, 1));
    }
    SDL_RWclose(rw);
    if (!raw || raw->w <= 0 || raw->h <= 0 || raw->w > kMaxSpriteSize || raw->h > kMaxSpriteSize) {
        const std::string why = !raw ? IMG_GetError()
                                : raw->w <= 0 || raw->h <= 0
                                    ? "empty image"
                                    : "larger than " + std::to_string(kMaxSpriteSize) + " pixels a side";
        Log::Error("Could not load the sprite file " + path + ": " + why);
        if (raw) SDL_FreeSurface(raw);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        Log::Error("Could not convert the sprite file " + path + ": " + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(rgba, path);
}

std::shared_ptr<Texture> SpriteLibrary::PlaceholderTexture(const std::string& source) {
    auto texture = std::make_shared<Texture>(Texture::CheckerSurface(), source);
    texture->MarkPlaceholder();
    return texture;
}

std::shared_ptr<Texture> SpriteLibrary::SolidTexture(int width, int height, Color color, const std::string& source) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return PlaceholderTexture(source);
    auto channel = [](float v) { return static_cast<Uint8>(ChannelByte(v)); };
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, channel(color.r), channel(color.g), channel(color.b), channel(color.a)));
    return std::make_shared<Texture>(s, source);
}

} // namespace engine
