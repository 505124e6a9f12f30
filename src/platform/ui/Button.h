#pragma once
#include "platform/ui/LookupSlots.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

class Graphic;

enum class Transition { None, ColorTint };

// Tints of the target graphic per state; they multiply its colour when drawn.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A clickable control. A click does anything only while the button is interactable, the
// component enabled and its object active; it then selects the button and runs the bindings.
class Button : public Component {
public:
    static constexpr int kLookupSlot = kButtonSlot;
    using LookupBase = Button;

    bool interactable = true;
    UIEvent<> onClick;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;  // the graphic on the same object unless set

    void Awake() override;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Makes this the event system's selected object (navigation, "first button" of a panel).
    void Select();
    bool IsSelected() const;
    // The click as a tap would do it; false when the button cannot be clicked now.
    bool Press();
    // The tint the target graphic is drawn with now.
    Color CurrentTint() const;
};

} // namespace engine::ui
