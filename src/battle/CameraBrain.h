#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

// Fits the gameplay camera to the screen so the visible width stays that of the 1920 x 1080
// reference, and records the corners of the view.
class CameraBrain : public engine::Component {
public:
    static inline engine::Ref<CameraBrain> instance;

    float baseScreenWidth = 1920;
    float baseScreenHeight = 1080;
    float baseCameraOrtographicSize = 5;
    engine::Vec2 cameraBoundsBottomLeft;
    engine::Vec2 cameraBoundsBottomRight;
    engine::Vec2 cameraBoundsTopLeft;
    engine::Vec2 cameraBoundsTopRight;
    engine::Vec2 minBounds;
    engine::Vec2 maxBounds;

    void CheckForScreenSize();
    float GetCameraWidth() const { return (cameraBoundsBottomRight - cameraBoundsBottomLeft).Magnitude(); }
    float GetCameraHeight() const { return (cameraBoundsTopLeft - cameraBoundsBottomLeft).Magnitude(); }
    engine::Vec2 GetCameraMinBounds() const { return minBounds; }
    engine::Vec2 GetCameraMaxBounds() const { return maxBounds; }

    void Awake() override { instance = this; }
    void OnEnable() override;
    // A window resized during a run fits the view again, so the battlefield keeps its width.
    void Update() override;

private:
    void InitCameraBounds();
    engine::Vec2 fittedScreen{0, 0};
};
