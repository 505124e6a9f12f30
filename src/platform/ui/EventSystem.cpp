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
    if (current.Get() == this) current = nullptr;
}

bool EventSystem::DeselectOnBackgroundClick() const {
    const auto* module = gameObject->GetComponent<StandaloneInputModule>();
    return !module || !module->enabled() || module->deselectOnBackgroundClick;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> all;
    const std::vector<Canvas*> canvases = Canvas::ActiveRootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto* raycaster = (*it)->gameObject->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        auto hits = raycaster->Raycast(screenPoint);
        all.insert(all.end(), hits.begin(), hits.end());
    }
    return all;
}

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

bool EventSystem::Click(Vec2 screenPoint) { return ClickHits(RaycastAll(screenPoint)); }

bool EventSystem::Tap(Vec2 screenPoint) {
    const auto hits = RaycastAll(screenPoint);
    ClickHits(hits);
    return !hits.empty();
}

bool EventSystem::ClickHits(const std::vector<RaycastResult>& hits) {
    Button* button = nullptr;
    if (!hits.empty())
        for (Transform* t = &hits.front().gameObject->transform; t && !button; t = t->Parent())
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
    std::vector<Vec2> batch;
    batch.swap(Queue());
    int handled = 0;
    for (Vec2 p : batch)
        if (Click(p)) ++handled;
    return handled;
}

size_t EventSystem::QueuedClickCount() { return Queue().size(); }
void EventSystem::ClearQueue() { Queue().clear(); }

} // namespace engine::ui
