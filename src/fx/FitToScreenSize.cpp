#include "fx/FitToScreenSize.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

void FitToScreenSize::Awake() { rectTransform = engine::ui::RectTransform::Ensure(*gameObject); }

void FitToScreenSize::OnEnable() {
    // Any scaler of the loaded scenes will do: only its reference resolution is read.
    auto* scaler = engine::Runtime::Current().FindObjectOfType<engine::ui::CanvasScaler>();
    if (!scaler) {
        engine::Log::Error("CanvasScaler not found. Make sure your Canvas has a CanvasScaler component.");
        return;
    }
    const engine::Vec2 ref = scaler->referenceResolution;
    const engine::Vec2 screen = engine::ui::Canvas::ScreenSize();
    rectTransform->sizeDelta = {ref.x * (screen.x / ref.x), ref.y * (screen.y / ref.y)};
}
