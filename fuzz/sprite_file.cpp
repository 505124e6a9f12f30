// A picture file of the sprite folder: an SVG or a PNG, loaded the way the sprite library loads
// it and rasterised at a few sizes as a device would draw it. No size a file claims is allocated
// before it is bounded: every picture comes out within the sprite cap, or as the placeholder.
//
// The input's first byte picks the file's kind (even: box.svg, odd: box.png) and the index's
// width for it; the second, the widths it is drawn at; the rest is the file.
#include <algorithm>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Files.h"

using engine::SpriteLibrary;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return -1;
    const bool svg = data[0] % 2 == 0;
    const int indexWidths[] = {0, 1, 110, SpriteLibrary::kMaxSpriteSize};
    const int indexWidth = indexWidths[(data[0] / 2) % 4];
    const std::filesystem::path dir = fuzz::FreshDir("sprites");
    const std::string file = svg ? "box.svg" : "box.png";
    engine::Files::WriteAll((dir / file).string(), std::string(fuzz::Text(data + 2, size - 2)));
    engine::Files::WriteAll((dir / "sprites.json").string(),
                            R"({"box": {"file": ")" + file + R"(", "width": )" + std::to_string(indexWidth) + "}}");
    SpriteLibrary sprites(dir.string());
    const auto sprite = sprites.Get("box");
    fuzz::Require(sprite && sprite->texture);
    auto within = [](const engine::Texture& t) {
        return t.Width() >= 1 && t.Height() >= 1 && t.Width() <= SpriteLibrary::kMaxSpriteSize &&
               t.Height() <= SpriteLibrary::kMaxSpriteSize;
    };
    fuzz::Require(within(*sprite->texture));
    // A scalable picture drawn small, at its size and (now and then) as large as a sprite may be.
    const int drawn[] = {1, 37, sprite->texture->Width(), SpriteLibrary::kMaxSpriteSize};
    const engine::Texture& texture = *sprite->texture;
    for (int i = 0; i < (data[1] % 8 == 0 ? 4 : 3); ++i) {
        const int height = std::max(1, static_cast<int>(static_cast<long long>(drawn[i]) * texture.Height() / texture.Width()));
        const engine::Texture* raster = texture.RasterAt(drawn[i], std::min(height, SpriteLibrary::kMaxSpriteSize));
        fuzz::Require(!texture.IsScalable() || (raster && within(*raster)));
        fuzz::Require(within(texture));
    }
    return 0;
}
