/*
 * Walks the active root canvases and turns their images and texts into device calls. Draw settles
 * the screen size and layout, then gathers a canvas's button tints before drawing its tree, since
 * a button can tint a graphic that comes earlier in the walk. Prepare makes a similar walk with
 * the device in preparing mode. Both carry an animation factor down the tree and set the device
 * back to 1 at the end.
 */
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

float Distance(Vec2 a, Vec2 b) { return (b - a).Magnitude(); }

// The parts of `outer` not covered by `hole`: below, above, left and right of it.
struct Parts {
    std::array<Rect, 4> rects;
    size_t count = 0;
    void Add(Rect r) {
        // A hole that reaches past an edge leaves a strip of zero size there, which is dropped.
        if (r.width > 0 && r.height > 0) rects[count++] = r;
    }
};
// Cuts the outer into strips around its overlap with the hole. An outer of 10 by 10 at the origin
// with a 2 by 2 hole at (4, 4) gives 10 by 4 below, 10 by 4 above, and 4 by 2 on either side.
Parts Subtract(Rect outer, Rect hole) {
    Parts parts;
    const float x0 = std::max(outer.x, hole.x), x1 = std::min(outer.x + outer.width, hole.x + hole.width);
    const float y0 = std::max(outer.y, hole.y), y1 = std::min(outer.y + outer.height, hole.y + hole.height);
    if (x0 >= x1 || y0 >= y1) {
        parts.rects[parts.count++] = outer;
        return parts;
    }
    // The strips below and above take the full width, the side ones only the overlap's height, so
    // no two pieces share an area and a translucent colour is not blended twice.
    parts.Add({outer.x, outer.y, outer.width, y0 - outer.y});
    parts.Add({outer.x, y1, outer.width, outer.y + outer.height - y1});
    parts.Add({outer.x, y0, x0 - outer.x, y1 - y0});
    parts.Add({x1, y0, outer.x + outer.width - x1, y1 - y0});
    return parts;
}

// Walks an active object's subtree, stepping only into active children.
void CollectTints(GameObject& object, UIRenderer::Tints& tints) {
    if (object.GetComponent<Button>())
        for (const auto& c : object.Components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->enabled() && b->targetGraphic && b->transition == Transition::ColorTint)
                tints.push_back({b->targetGraphic, b->CurrentTint()});
    for (Transform* child : object.transform.Children())
        if (child->gameObject->activeSelf()) CollectTints(*child->gameObject, tints);
}

// The tint of the last button naming this graphic, as the buttons are met in draw order.
const Color* FindTint(const UIRenderer::Tints& tints, const Graphic* g) {
    for (auto it = tints.rbegin(); it != tints.rend(); ++it)
        if (it->first == g) return &it->second;
    return nullptr;
}
} // namespace

void UIRenderer::Draw(GraphicsDevice& device) {
    const Vec2 screen = device.ScreenSize();
    // With no size reported, the canvases keep the one set before.
    if (screen.x > 0 && screen.y > 0) Canvas::SetScreenSize(screen);
    // Comes after the screen size, which the layout depends on, and before the walk, which reads
    // the rectangles.
    Canvas::ForceUpdateCanvases();
    static std::vector<Canvas*> canvases;  // kept between frames
    Canvas::ActiveRootCanvases(canvases);
    for (Canvas* canvas : canvases) DrawCanvas(device, *canvas);
    device.SetAnimatedScale(1);
}

void UIRenderer::Prepare(GraphicsDevice& device) {
    const Vec2 screen = device.ScreenSize();
    if (screen.x > 0 && screen.y > 0) Canvas::SetScreenSize(screen);
    Canvas::ForceUpdateCanvases();
    static std::vector<Canvas*> canvases;
    Canvas::ActiveRootCanvases(canvases);
    device.SetPreparing(true);
    for (Canvas* canvas : canvases) PrepareObject(device, *canvas->gameObject, 1);
    device.SetPreparing(false);
    device.SetAnimatedScale(1);
}

// As DrawObject, into every child: a hidden one is drawn when it is shown, at its size then.
void UIRenderer::PrepareObject(GraphicsDevice& device, GameObject& object, float animated) {
    const Transform& t = object.transform;
    // Factors of nested animations multiply. A scale of 1.5 on a picture made for 0.5 triples the
    // factor; the absolute value lets a flipped object count by its size, and a pictureScale of 0
    // leaves the factor alone.
    if (t.pictureScale > 0) animated *= std::fabs(t.localScale.y) / t.pictureScale;
    for (const auto& c : object.Components())
        if (auto* image = dynamic_cast<Image*>(c.get())) {
            device.SetAnimatedScale(animated);
            DrawImage(device, *image, image->color);
            const Sprite* own = image->sprite;
            // DrawImage reads the sprite from the image, and the aspect fit depends on it, so each
            // alternative is put in place in turn and the image's own one restored afterwards.
            for (const Sprite* other : image->alsoShows) {
                image->sprite = other;
                DrawImage(device, *image, image->color);
            }
            image->sprite = own;
        } else if (auto* text = dynamic_cast<Text*>(c.get())) {
            // With a pictureFontSize of 20 and a fontSize of 30 the second factor is 1.5.
            device.SetAnimatedScale(animated, text->pictureFontSize > 0 ? text->fontSize / text->pictureFontSize : 1);
            DrawText(device, *text, text->color);
        }
    for (Transform* child : object.transform.Children()) PrepareObject(device, *child->gameObject, animated);
}

void UIRenderer::DrawCanvas(GraphicsDevice& device, Canvas& canvas) {
    // Covers the ancestors too; the walks below test only each child's own flag.
    if (!canvas.gameObject->activeInHierarchy()) return;
    static Tints tints;  // kept between frames; a canvas is drawn whole before the next
    tints.clear();
    CollectTints(*canvas.gameObject, tints);
    DrawObject(device, *canvas.gameObject, tints, 1);
}

// Called on active objects only; children are stepped into when active themselves.
void UIRenderer::DrawObject(GraphicsDevice& device, GameObject& object, const Tints& tints, float animated) {
    const Transform& t = object.transform;
    if (t.pictureScale > 0) animated *= std::fabs(t.localScale.y) / t.pictureScale;
    const Mask* ownMask = object.GetComponent<Mask>();
    // Only a mask in force hides the graphics on its own object; the children are drawn either
    // way.
    const bool hideOwnGraphic = ownMask && ownMask->IsActiveAndEnabled() && !ownMask->showMaskGraphic;
    for (const auto& c : object.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled() || hideOwnGraphic) continue;
        Color color = g->color;
        if (const Color* tint = FindTint(tints, g)) color = Multiply(color, *tint);
        device.SetAnimatedScale(animated);
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(device, *image, color);
        else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->pictureFontSize > 0) device.SetAnimatedScale(animated, text->fontSize / text->pictureFontSize);
            DrawText(device, *text, color);
        }
    }
    for (Transform* child : object.transform.Children())
        if (child->gameObject->activeSelf()) DrawObject(device, *child->gameObject, tints, animated);
}

void UIRenderer::DrawImage(GraphicsDevice& device, const Image& image, Color color) {
    const RectTransform* rect = image.rectTransform();
    if (!rect) return;
    const Texture* texture = image.sprite ? image.sprite->texture.get() : nullptr;

    if (const Mask* mask = Mask::Above(*image.gameObject); mask && image.materialForRendering().StencilComparison() == CompareFunction::NotEqual) {
        const auto* maskRect = mask->gameObject->GetComponent<RectTransform>();
        const Rect outer = rect->ScreenRect();
        Parts parts;
        if (maskRect)
            parts = Subtract(outer, maskRect->ScreenRect());
        else
            parts.rects[parts.count++] = outer;
        for (size_t i = 0; i < parts.count; ++i) {
            const Rect& r = parts.rects[i];
            if (device.Reaches(r.Center(), {r.width, r.height})) device.DrawQuad(texture, r.Center(), {r.width, r.height}, 0, color);
        }
        return;
    }

    // Distances between corners stay right when the rectangle is rotated, where its extent along
    // the axes would change; the rotation goes to the device separately.
    const auto corners = rect->GetWorldCorners();
    Vec2 size{Distance(corners[0], corners[3]), Distance(corners[0], corners[1])};
    const Vec2 center = (corners[0] + corners[2]) * 0.5f;
    // Shrinks one side about the unchanged centre: a square sprite in 200 by 100 is drawn 100 by
    // 100. The height tests keep the two aspect ratios from dividing by zero.
    if (image.preserveAspect && image.sprite && image.sprite->HeightPixels() > 0 && size.y > 0) {
        const float spriteAspect = image.sprite->WidthPixels() / image.sprite->HeightPixels();
        if (size.x / size.y > spriteAspect)
            size.x = size.y * spriteAspect;
        else
            size.y = size.x / spriteAspect;
    }
    if (size.x <= 0 || size.y <= 0 || !device.Reaches(center, size)) return;
    device.DrawQuad(texture, center, size, rect->ScreenRotation(), color);
}

void UIRenderer::DrawText(GraphicsDevice& device, const Text& text, Color color) {
    const RectTransform* rect = text.rectTransform();
    if (!rect || text.text.empty()) return;
    // The rectangle is in screen pixels, so the font size is brought there as well: 14 at a scale
    // of 2 is drawn at 28, and a flip does not make it negative.
    const float scale = std::abs(rect->ScreenScale().y);
    device.DrawText(text.text, text.fontSize * scale, color, rect->ScreenRect(), text.alignment);
}

} // namespace engine::ui
