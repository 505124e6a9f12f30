/*
 * Builds UI objects for the scene builders out of plain values. Canvas makes a root, Rect places a
 * child by its anchors, and Image and Text each add one graphic to an object that already exists.
 * Button chains these: a Rect, an Image on it, the button with its click sound, then a Text on a
 * child of its own. No state is kept between calls.
 */
#include "scenes/UiFactory.h"

#include "fx/PlaySound.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace uifactory {

engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::GameObject* parent) {
    engine::GameObject* o = engine::CreateObject(name, parent);
    engine::ui::RectTransform::Ensure(*o);
    o->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
    // Weighs width and height equally: a 360 x 640 screen gives the geometric mean of 360/1920 and
    // 640/1080, a third of a pixel per reference pixel.
    o->AddComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    o->AddComponent<engine::ui::GraphicRaycaster>();
    return o;
}

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, Anchors anchors, engine::Vec2 size,
                         engine::Vec2 position, bool active) {
    engine::GameObject* o = engine::CreateObject(name, parent, active);
    engine::ui::RectTransform* r = engine::ui::RectTransform::Ensure(*o);
    r->anchorMin = anchors.min;
    r->anchorMax = anchors.max;
    r->pivot = anchors.pivot;
    // Added to the span between the anchors: the whole size where they coincide, while {0, 0}
    // fills the parent under Stretch().
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return o;
}

engine::ui::Image* Image(engine::GameObject* object, const engine::Sprite* sprite, engine::Color color, bool raycastTarget) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::ui::Text* Text(engine::GameObject* object, const std::string& text, float fontSize, engine::Color color,
                       engine::TextAlign alignment) {
    auto* label = object->AddComponent<engine::ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    return label;
}

engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, Anchors anchors, engine::Vec2 size,
                           engine::Vec2 position, const engine::Sprite* sprite, const std::string& label,
                           float fontSize) {
    engine::GameObject* o = Rect(name, parent, anchors, size, position);
    Image(o, sprite, {1, 1, 1, 1}, true);
    auto* button = o->AddComponent<engine::ui::Button>();
    // Every button clicks audibly, as the designer binds it.
    auto* click = o->AddComponent<PlaySound>();
    button->onClick.AddListener([click] {
        if (click->IsAlive()) click->PlayAudio();
    });
    // An empty label makes no child; otherwise a button named "Play" gets "PlayLabel", stretched
    // over its whole area.
    if (!label.empty()) Text(Rect(name + "Label", o, Stretch(), {0, 0}), label, fontSize, {1, 1, 1, 1});
    return button;
}

} // namespace uifactory
