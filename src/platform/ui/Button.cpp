/*
 * A press that passes the interactable check stores the button's object in the current event
 * system and then runs onClick; CurrentTint reads that same selection back.
 */
#include "platform/ui/Button.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject->GetComponent<Graphic>();
}

void Button::Select() {
    if (EventSystem* es = EventSystem::current.Get()) es->SetSelectedGameObject(gameObject);
}

bool Button::IsSelected() const {
    const EventSystem* es = EventSystem::current.Get();
    return es && es->currentSelectedGameObject() == gameObject;
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    Select();
    // Selecting comes first, so a handler that selects another object has the last word.
    onClick.Invoke();
    return true;
}

Color Button::CurrentTint() const {
    if (transition != Transition::ColorTint) return {};
    // Tested before the selection, so a selected button that stops being interactable shows the
    // disabled tint.
    if (!interactable) return colors.disabledColor;
    if (IsSelected()) return colors.selectedColor;
    return colors.normalColor;
}

} // namespace engine::ui
