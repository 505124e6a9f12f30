/*
 * Holds one static instance of each built-in shader and of the default material, built on first
 * use, so their addresses stay fixed and shaders can be compared by pointer.
 */
#include "platform/render/Material.h"

namespace engine {

const Shader* Shader::Default() {
    static const Shader shader{"Default", false};
    return &shader;
}

const Shader* Shader::Flash() {
    static const Shader shader{"Flash", true};
    return &shader;
}

const Shader* Shader::Find(const std::string& name) {
    if (name == Default()->name) return Default();
    if (name == Flash()->name) return Flash();
    return nullptr;
}

const Material& Material::SpriteDefault() {
    static const Material material;
    return material;
}

} // namespace engine
