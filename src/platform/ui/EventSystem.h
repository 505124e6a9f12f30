#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/GraphicRaycaster.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Button;

// Holds the UI selection and dispatches pointer clicks to buttons. The enabled event system is
// `current`. The click helpers are static and work over every active root canvas with an
// enabled GraphicRaycaster, the top canvas (highest sortingOrder, then the later one) first;
// without a current event system they still click, but nothing is selected.
//
// Taps reach the UI once a frame: the integrator queues them as they arrive (QueueClick) and
// calls DispatchQueued in the runtime's event phase. Each queued click is hit-tested when it is
// dispatched, so a button hidden by an earlier click of the same dispatch gets nothing.
class EventSystem : public Component {
public:
    static Ref<EventSystem> current;

    void OnEnable() override;
    void OnDisable() override;

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected = object; }
    // From a StandaloneInputModule on the same object; true without one.
    bool DeselectOnBackgroundClick() const;

    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // The same into `out`, cleared first (a tap reuses one list).
    static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
    static bool IsPointerOverUI(Vec2 screenPoint);
    // The topmost hit's button (the nearest enabled Button on it or above it) is pressed:
    // selected, then its bindings run. True when a button handled the click. A click on nothing
    // selectable clears the selection when the input module allows it.
    static bool Click(Vec2 screenPoint);
    // A player's tap: clicks as above and answers whether it landed on UI at all (any hittable
    // graphic, button or not), judged before the click's handlers change what is shown.
    static bool Tap(Vec2 screenPoint);
    // Presses the topmost active, enabled button whose object has this name (replay scripts);
    // false when there is none or it is not interactable.
    static bool ClickButtonNamed(const std::string& name);
    static Button* FindButtonNamed(const std::string& name);
    // Every active, enabled button of the active root canvases, in drawing order.
    static std::vector<Button*> ActiveButtons();

    static void QueueClick(Vec2 screenPoint);
    // Dispatches the clicks queued so far, in order; returns how many a button handled. Clicks
    // queued by the handlers wait for the next dispatch.
    static int DispatchQueued();
    static size_t QueuedClickCount();
    static void ClearQueue();

private:
    // Presses for a click whose topmost hit is `top` (null: nothing was hit).
    static bool ClickTop(GameObject* top);
    Ref<GameObject> selected;
};

} // namespace engine::ui
