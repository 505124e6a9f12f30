#include "platform/ui/Image.h"

#include "platform/render/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Mask.h"

namespace engine::ui {

Material Image::materialForRendering() const {
    Material m = material;
    if (!m.HasProperty(Material::kStencilComp) && Mask::Above(*gameObject)) m.SetFloat(Material::kStencilComp, static_cast<float>(CompareFunction::Equal));
    return m;
}

Material Image::MaterialWithStencil(CompareFunction comparison) const {
    return materialForRendering().WithStencilComparison(comparison);
}

Vec2 Image::PreferredSize() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    // The UI counts 100 units per world unit: a 100-ppu sprite wants its pixel size.
    const float k = 100.0f / sprite->pixelsPerUnit;
    return {sprite->WidthPixels() * k, sprite->HeightPixels() * k};
}

} // namespace engine::ui
