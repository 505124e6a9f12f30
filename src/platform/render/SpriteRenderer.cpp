/*
 * Keeps a list of the live sprite renderers: construction appends the object and destruction
 * removes it, leaving the rest in creation order. All() hands out that same list, not a copy.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/WorldRenderer.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> all;
    return all;
}
} // namespace

SpriteRenderer::SpriteRenderer() : material(Material::SpriteDefault()), serial(WorldRenderer::NextSerial()) {
    Registry().push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Registry(); }

} // namespace engine
