/*
 * Carries a screen point from the queue through a hit test to a button press, and holds the
 * selection. DispatchQueued hands each point to Click, which gathers the hits of the active root
 * canvases, takes the first and lets ClickTop climb from it to a button. Hit tests share static
 * scratch lists, and the queue trades storage with a spare. The lookup by name and the button
 * listing walk the same canvases without a hit test.
 */
#include "platform/ui/EventSystem.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/StandaloneInputModule.h"

namespace engine::ui {

Ref<EventSystem> EventSystem::current;

namespace {
std::vector<Vec2>& Queue() {
    static std::vector<Vec2> queued;
    return queued;
}
std::vector<Vec2>& SpareQueue() {  // storage handed back and forth with the queue
    static std::vector<Vec2> spare;
    return spare;
}
// Scratch lists for hit tests. A hit test calls no game code, and a click reads the hits before
// a button's handlers run, so one list each does even when a handler clicks again.
std::vector<RaycastResult>& HitScratch() {
    static std::vector<RaycastResult> hits;
    return hits;
}
std::vector<Canvas*>& CanvasScratch() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// An inactive object ends the walk for its whole subtree. `found` is carried from canvas to
// canvas, so a match in a later canvas replaces one from an earlier canvas.
void FindButtons(GameObject& object, const std::string& name, Button*& found) {
    if (!object.activeInHierarchy()) return;
    if (object.name == name)
        if (auto* b = object.GetComponent<Button>(); b && b->IsActiveAndEnabled()) found = b;  // later is on top
    for (Transform* child : object.transform.Children()) FindButtons(*child->gameObject, name, found);
}
void CollectButtons(GameObject& object, std::vector<Button*>& out) {
    if (!object.activeInHierarchy()) return;
    if (auto* b = object.GetComponent<Button>(); b && b->IsActiveAndEnabled()) out.push_back(b);
    for (Transform* child : object.transform.Children()) CollectButtons(*child->gameObject, out);
}
} // namespace

std::vector<Button*> EventSystem::ActiveButtons() {
    std::vector<Button*> out;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) CollectButtons(*canvas->gameObject, out);
    return out;
}

void EventSystem::OnEnable() { current = this; }

void EventSystem::OnDisable() {
    // Another event system may have become current since; only the current one clears the
    // reference.
    if (current.Get() == this) current = nullptr;
}

bool EventSystem::DeselectOnBackgroundClick() const {
    const auto* module = gameObject->GetComponent<StandaloneInputModule>();
    // A disabled module counts as no module.
    return !module || !module->enabled() || module->deselectOnBackgroundClick;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> all;
    RaycastAll(screenPoint, all);
    return all;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    std::vector<Canvas*>& canvases = CanvasScratch();
    Canvas::ActiveRootCanvases(canvases);
    // The list is in draw order, so going backwards puts the top canvas's hits first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto* raycaster = (*it)->gameObject->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        raycaster->Raycast(screenPoint, out);
    }
}

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) {
    RaycastAll(screenPoint, HitScratch());
    return !HitScratch().empty();
}

bool EventSystem::Click(Vec2 screenPoint) {
    RaycastAll(screenPoint, HitScratch());
    return ClickTop(HitScratch().empty() ? nullptr : HitScratch().front().gameObject);
}

bool EventSystem::Tap(Vec2 screenPoint) {
    RaycastAll(screenPoint, HitScratch());
    // Must be read before ClickTop: a handler it runs may click again and overwrite the shared
    // list.
    const bool hitUI = !HitScratch().empty();
    ClickTop(hitUI ? HitScratch().front().gameObject : nullptr);
    return hitUI;
}

bool EventSystem::ClickTop(GameObject* top) {
    Button* button = nullptr;
    // Starts at the hit object itself, so a hit on a label below a button reaches that button.
    // Disabled buttons are climbed past, but one that is merely not interactable ends the search:
    // its Press returns false, no button above it is tried and the selection stays.
    for (Transform* t = top ? &top->transform : nullptr; t && !button; t = t->Parent())
        if (auto* b = t->gameObject->GetComponent<Button>(); b && b->IsActiveAndEnabled()) button = b;
    if (!button) {
        if (EventSystem* es = current.Get(); es && es->DeselectOnBackgroundClick()) es->SetSelectedGameObject(nullptr);
        return false;
    }
    return button->Press();
}

Button* EventSystem::FindButtonNamed(const std::string& name) {
    Button* found = nullptr;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) FindButtons(*canvas->gameObject, name, found);
    return found;
}

bool EventSystem::ClickButtonNamed(const std::string& name) {
    Button* b = FindButtonNamed(name);
    return b && b->Press();
}

void EventSystem::QueueClick(Vec2 screenPoint) { Queue().push_back(screenPoint); }

int EventSystem::DispatchQueued() {
    std::vector<Vec2> batch = std::move(SpareQueue());
    batch.clear();
    // Swapping the queue out first lets handlers queue clicks without growing the vector being
    // looped over. If a handler dispatches again, the spare has already been moved from and is
    // empty, so the inner call works on its own storage.
    batch.swap(Queue());
    int handled = 0;
    for (Vec2 p : batch)
        if (Click(p)) ++handled;
    batch.clear();
    SpareQueue() = std::move(batch);
    return handled;
}

size_t EventSystem::QueuedClickCount() { return Queue().size(); }
void EventSystem::ClearQueue() { Queue().clear(); }

} // namespace engine::ui
