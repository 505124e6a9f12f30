#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/runtime/Math.h"

namespace engine {

// Sprites by name from the content's sprite folder, loaded once and shared.
//
// The folder's index, sprites.json, describes each sprite:
//   {"pointer": {"file": "pointer.svg", "width": 64, "pixelsPerUnit": 100, "pivot": [0.5, 0]}}
// `file` defaults to NAME.svg (or NAME.png when only that exists), `width` (pixels an SVG is
// rasterised at; 0 keeps its own size; ignored for PNG) to 0, `pixelsPerUnit` to 100 and
// `pivot` (fractions from the lower-left corner) to the centre. A name without an entry uses
// every default. A missing or broken file gives one logged error naming it and a magenta and
// black checker marked as a placeholder, so the mistake shows on screen.
//
// An SVG is rasterised only when it is drawn, at the size it is drawn (see SdlGraphicsDevice):
// `width` sets the sprite's size (what its size in world units and the UI's preferred size come
// from), not its pixels. `maxRasterWidth` (0, the default: no limit) caps the pixels of a picture
// without fine detail, such as a gradient drawn over a large area: it is rasterised at most that
// wide and scaled up when drawn larger.
class SpriteLibrary {
public:
    // No side of a sprite's texture is larger (a wider `width` is refused in the index); a
    // `file` must stay inside the sprite folder.
    static constexpr int kMaxSpriteSize = 4096;

    // An empty directory means Application::contentPath() + "/sprites".
    explicit SpriteLibrary(std::string directory = {});

    std::shared_ptr<Sprite> Get(const std::string& name);
    // Whether `name` has a picture file (listed or found by its default name).
    bool Has(const std::string& name) const;
    const std::string& Directory() const { return directory; }
    // Every picture of the folder by name, sorted: an index entry's name, or the name of a file
    // (SVG or PNG) no entry names.
    std::vector<std::string> PictureNames() const;

    // Loads a PNG or SVG file (SVG at `svgWidth` pixels, 0 for its own size) as RGBA; null
    // with a logged error naming the file when it cannot.
    static std::shared_ptr<Texture> LoadTexture(const std::string& path, int svgWidth = 0);
    // An SVG file as a scalable texture (no pixels until drawn or asked for) at the size the
    // loader would give it at `svgWidth` pixels; null when its size cannot be read from it.
    static std::shared_ptr<Texture> ScalableTexture(const std::string& path, int svgWidth = 0);
    static std::shared_ptr<Texture> PlaceholderTexture(const std::string& source);
    static std::shared_ptr<Texture> SolidTexture(int width, int height, Color color, const std::string& source = "solid");

private:
    struct Entry {
        std::string file;
        int width = 0;
        int maxRasterWidth = 0;
        float pixelsPerUnit = 100;
        float pivotX = 0.5f, pivotY = 0.5f;
    };
    void LoadIndex();
    Entry EntryFor(const std::string& name) const;

    std::string directory;
    std::map<std::string, Entry> index;
    std::map<std::string, std::shared_ptr<Sprite>> loaded;
};

} // namespace engine
