#pragma once
#include "platform/runtime/Component.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
}
}
struct GadgetData;

// One HUD slot of a granted gadget. An empty slot keeps the look the scene gives it.
class GadgetSlot : public engine::Component {
public:
    const engine::Sprite* slotEmptySprite = nullptr;  // the scene's look; never read
    const engine::Sprite* slotFilledSprite = nullptr;
    engine::ui::Image* slotImage = nullptr;
    engine::ui::Image* slotIconImage = nullptr;  // its object is shown when the slot fills
    const GadgetData* gadgetData = nullptr;

    void SetData(const GadgetData* data);
    void UpdateSlot();
    const GadgetData* GetData() const { return gadgetData; }
};
