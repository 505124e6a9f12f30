#include "platform/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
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
        if (value.contains("file")) {
            if (!value["file"].is_string())
                bad("file", "must be a string");
            else if (!InsideFolder(value["file"].get<std::string>()))
                bad("file", "must name a file inside the sprite folder");
            else
                entry.file = value["file"].get<std::string>();
        }
        if (value.contains("width")) {
            const auto& w = value["width"];
            if (w.is_number_unsigned() && w.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxSpriteSize))
                entry.width = w.get<int>();
            else
                bad("width", "must be a whole number of pixels from 0 to " + std::to_string(kMaxSpriteSize));
        }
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

bool SpriteLibrary::Has(const std::string& name) const {
    return !name.empty() && Files::IsRegularFile(Files::Combine(directory, EntryFor(name).file));
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& name) {
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    Entry entry = EntryFor(name);
    std::string path = Files::Combine(directory, entry.file);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = LoadTexture(path, entry.width);
    if (!sprite->texture) sprite->texture = PlaceholderTexture(path);
    sprite->pixelsPerUnit = entry.pixelsPerUnit;
    sprite->pivotX = entry.pivotX;
    sprite->pivotY = entry.pivotY;
    loaded[name] = sprite;
    return sprite;
}

std::shared_ptr<Texture> SpriteLibrary::LoadTexture(const std::string& path, int svgWidth) {
    SDL_RWops* rw = Files::IsRegularFile(path) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    if (!rw) {
        Log::Error("Missing sprite file " + path);
        return nullptr;
    }
    // The SVG loader is only handed what looks like SVG: it leaks on some other input.
    bool svg = EndsWith(path, ".svg");
    SDL_Surface* raw = nullptr;
    if (!svg)
        raw = IMG_Load_RW(rw, 0);
    else if (IMG_isSVG(rw))
        raw = IMG_LoadSizedSVG_RW(rw, svgWidth, 0);
    else
        SDL_SetError("not an SVG image");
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
    constexpr int side = 16, cell = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::make_shared<Texture>(nullptr, source);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = magenta ? 255 : 0;
            px[1] = 0;
            px[2] = magenta ? 255 : 0;
            px[3] = 255;
        }
    auto texture = std::make_shared<Texture>(s, source);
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
