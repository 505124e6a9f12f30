#pragma once
#include <vector>

#include "platform/ui/LookupSlots.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Material.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

// A sprite (or a plain quad when there is none) stretched over the rectangle and tinted.
class Image : public Graphic {
public:
    static constexpr int kLookupSlot = kImageSlot;
    using LookupBase = Image;

    const Sprite* sprite = nullptr;  // owned by the content that loaded it
    Material material;
    bool preserveAspect = false;  // fit the sprite's aspect inside the rectangle, centred
    // The sprites it is given to show later in its place (a button's states): made ready with
    // its own when the scene prepares its pictures, so a change of state draws no stretched one.
    std::vector<const Sprite*> alsoShows;

    // The material the image is drawn with: a copy of `material`; under a Mask its stencil
    // comparison is Equal (drawn inside the mask) unless it already sets one. A cut-out
    // overlay overrides this to answer a copy with NotEqual.
    virtual Material materialForRendering() const;
    // A copy of the rendering material with the stencil comparison changed.
    Material MaterialWithStencil(CompareFunction comparison) const;

    Vec2 PreferredSize() const override;
};

} // namespace engine::ui
