#pragma once
#include <string>

#include "platform/runtime/Math.h"

namespace engine {

// How a sprite is drawn. Shaders are fixed built-ins compared by identity, so a designer field
// of type `const Shader*` can hold either and be swapped back and forth.
struct Shader {
    std::string name;
    bool silhouette = false;  // fills the sprite's visible shape with the material's flash colour

    static const Shader* Default();
    static const Shader* Flash();
    // Built-in by name ("Default", "Flash"); null when there is none.
    static const Shader* Find(const std::string& name);
};

// The per-renderer drawing state. Each sprite renderer owns a copy, so swapping its shader
// flashes that sprite alone.
struct Material {
    const Shader* shader = Shader::Default();
    Color flashColor{1, 1, 1, 1};

    // What every new sprite renderer copies.
    static const Material& SpriteDefault();
};

} // namespace engine
