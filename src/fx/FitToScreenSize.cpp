#include "fx/FitToScreenSize.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

void FitToScreenSize::Awake() { rectTransform = engine::ui::RectTransform::Ensure(*gameObject); }

void FitToScreenSize::Update() {
    if (engine::ui::Canvas::ScreenSize() != fittedScreen) Fit();
}

void FitToScreenSize::Fit() {
    const engine::Vec2 screen = engine::ui::Canvas::ScreenSize();
    fittedScreen = screen;
    // Any scaler of the loaded scenes will do: only its reference resolution is read.
    auto* scaler = engine::Runtime::Current().FindObjectOfType<engine::ui::CanvasScaler>();
    if (!scaler) {
        engine::Log::Error("CanvasScaler not found. Make sure your Canvas has a CanvasScaler component.");
        return;
    }
    const engine::Vec2 ref = scaler->referenceResolution;
    engine::Vec2 size{ref.x * (screen.x / ref.x), ref.y * (screen.y / ref.y)};
    // The screen in pixels, given in the units of the canvas the rectangle lies on.
    if (engine::ui::Canvas* canvas = rectTransform->RootCanvas()) {
        const float scale = canvas->ScaleFactor();
        if (scale > 0) size = size * (1 / scale);
    }
    rectTransform->sizeDelta = size;
}
