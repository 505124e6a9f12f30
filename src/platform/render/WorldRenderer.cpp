/*
 * Turns sprite renderers and particle systems into quads on a graphics device. Draw collects what
 * is drawable into one list, sorts it and passes each entry to DrawSprite or DrawParticles, which
 * map world positions to the screen through a View built for that call. Prepare sends sprites down
 * the same DrawSprite path with the device in its preparing mode, so textures are asked for at the
 * very sizes and tints that drawing would use.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"

namespace engine {

struct WorldRenderer::View {
    Vec2 eye;
    Vec2 screenCenter;
    float pixelsPerUnit = 1;
    // The eye lands on the screen's centre and y keeps its direction. With the eye at (2, 1), 100
    // pixels per unit and a centre of (400, 300), the world point (3, 1) gives (500, 300).
    Vec2 ToScreen(Vec2 world) const { return (world - eye) * pixelsPerUnit + screenCenter; }
};

uint64_t WorldRenderer::NextSerial() {
    // A plain counter without a lock, so the objects that take a serial must be created on one
    // thread.
    static uint64_t next = 1;
    return next++;
}

namespace {
struct Item {
    int layer;
    int order;
    uint64_t serial;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
};

// The object is tested first because IsActiveAndEnabled reads through it.
bool Drawable(const Component& c) { return c.gameObject && c.IsActiveAndEnabled(); }
} // namespace

void WorldRenderer::Draw(GraphicsDevice& device, const Camera& camera) {
    Vec2 screen = device.ScreenSize();
    device.Clear(camera.backgroundColor);
    // The screen is cleared even when nothing can be drawn. A size of zero would divide by zero
    // below.
    if (screen.y <= 0 || camera.orthographicSize <= 0) return;
    // orthographicSize is half the view's height in world units: a screen 1080 high with a size of
    // 5 gives 1080 / 10 = 108 pixels per unit.
    View view{camera.transform().Position().XY(), screen * 0.5f, screen.y / (2 * camera.orthographicSize)};

    static std::vector<Item> items;  // kept between frames: the draw list costs no allocation
    // The pointers left from the last frame may be stale, so the list is emptied before anything
    // reads it.
    items.clear();
    for (const SpriteRenderer* r : SpriteRenderer::All())
        if (Drawable(*r) && r->sprite && r->sprite->texture)
            items.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, r->CreationSerial(), r, nullptr});
    for (const ParticleSystem* p : ParticleSystem::All())
        if (Drawable(*p) && !p->Particles().empty())
            items.push_back({SortingLayers::IndexOf(p->sortingLayerName), p->sortingOrder, p->CreationSerial(), nullptr, p});
    // std::sort does not keep equal items in place; the serial settles ties, so overlapping
    // sprites of one layer and order do not swap between frames.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.serial < b.serial;
    });
    for (const Item& item : items) {
        if (item.sprite)
            DrawSprite(device, view, *item.sprite, *item.sprite->sprite);
        else
            DrawParticles(device, view, *item.particles);
    }
}

void WorldRenderer::Prepare(GraphicsDevice& device, const Camera& camera) {
    const Vec2 screen = device.ScreenSize();
    if (screen.y <= 0 || camera.orthographicSize <= 0) return;
    const View view{camera.transform().Position().XY(), screen * 0.5f, screen.y / (2 * camera.orthographicSize)};
    device.SetPreparing(true);
    for (const SpriteRenderer* r : SpriteRenderer::All()) {
        // Only an object is required, for its transform; whether it is active is deliberately not
        // asked.
        if (!r->gameObject) continue;
        if (r->sprite && r->sprite->texture) DrawSprite(device, view, *r, *r->sprite);
        // These use the renderer's own transform, colour and material, as they would once shown by
        // it.
        for (const Sprite* other : r->alsoShows)
            if (other && other->texture) DrawSprite(device, view, *r, *other);
    }
    device.SetPreparing(false);
}

void WorldRenderer::DrawSprite(GraphicsDevice& device, const View& view, const SpriteRenderer& renderer, const Sprite& sprite) {
    const Transform& t = renderer.transform();
    Vec3 scale = t.LossyScale();
    float rotation = t.RotationZ();
    // A negative scale stays in the sign here, so the pivot offset below is mirrored too; the sign
    // is dropped only for the quad's size.
    float width = sprite.WidthUnits() * scale.x;
    float height = sprite.HeightUnits() * scale.y;
    // The pivot sits on the transform's position; the quad's centre is offset from it in the
    // object's rotated frame. flipX mirrors the picture about the pivot.
    float offsetX = (0.5f - sprite.pivotX) * width * (renderer.flipX ? -1.0f : 1.0f);
    float offsetY = (0.5f - sprite.pivotY) * height;
    float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    // The offset is turned by the rotation before it is added. A pivotY of 0 with a height of 2
    // gives the offset (0, 1), which at 90 degrees becomes (-1, 0).
    Vec2 center = t.Position().XY() + Vec2{offsetX * c - offsetY * s, offsetX * s + offsetY * c};

    // Two mirrors cancel out: flipX together with a negative width draws the picture unflipped.
    bool flip = renderer.flipX != (width < 0);
    if (height < 0) {  // a mirror in y is a half turn and a mirror in x
        rotation += 180;
        flip = !flip;
    }
    Vec2 size{std::fabs(width) * view.pixelsPerUnit, std::fabs(height) * view.pixelsPerUnit};
    const Material& material = renderer.material;
    bool silhouette = material.shader && material.shader->silhouette;
    Color tint = renderer.color;
    // A silhouette takes its colour from the material but still fades with the renderer: a flash
    // alpha of 0.5 and a renderer alpha of 0.5 give 0.25.
    if (silhouette) tint = {material.flashColor.r, material.flashColor.g, material.flashColor.b, material.flashColor.a * tint.a};
    const Vec2 screenCenter = view.ToScreen(center);
    // This test also holds while preparing, so a picture the device does not reach is not made
    // ahead.
    if (!device.Reaches(screenCenter, size)) return;
    device.DrawQuad(sprite.texture.get(), screenCenter, size, rotation, tint, silhouette, flip);
}

void WorldRenderer::DrawParticles(GraphicsDevice& device, const View& view, const ParticleSystem& system) {
    float side = system.settings->startSize * view.pixelsPerUnit;
    for (const auto& p : system.Particles()) {
        Color tint = system.settings->startColor;
        // The fade is linear: at age 1.5 of a lifetime of 2 a quarter of the alpha is left. The
        // clamp stops a particle past its lifetime from getting a negative alpha, and a lifetime
        // of zero skips the division.
        if (system.settings->fadeOut && p.lifetime > 0) tint.a *= std::max(0.0f, 1.0f - p.age / p.lifetime);
        const Vec2 at = view.ToScreen(p.position);
        if (device.Reaches(at, {side, side})) device.DrawQuad(nullptr, at, {side, side}, 0, tint);
    }
}

} // namespace engine
