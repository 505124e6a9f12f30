#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"

namespace engine {

// Draws a sprite at its object's transform. Every renderer that exists is known to the
// WorldRenderer; only active and enabled ones are drawn.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;
    // Pictures it is given to show later in the scene (a shield's cracks as it wears): made
    // with the scene's, at its size, so the change costs its frame nothing.
    std::vector<const Sprite*> alsoShows;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // This renderer's own copy, made from Material::SpriteDefault() at creation.
    Material material;

    uint64_t CreationSerial() const { return serial; }
    static const std::vector<SpriteRenderer*>& All();

private:
    uint64_t serial;
};

} // namespace engine
