#pragma once
#include "fx/ShakeEffect.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

// The gameplay camera's designer settings (the "camera" object of content/battle/battlefield.json):
// the reference screen it fits, the shake of its object and the sky where no sprite is drawn.
struct CameraSettings : ShakeSettings {
    float baseScreenWidth = 1920;
    float baseScreenHeight = 1080;
    float baseCameraOrtographicSize = 5;
    engine::Color backgroundColor{0.55f, 0.78f, 0.95f, 1};

    // A killed ally jolts the view a little; the shake's ten units would throw it off the screen.
    CameraSettings() {
        shakeIntensity = 0.12f;
        shakeDuration = 0.25f;
    }

    static constexpr auto Fields() {
        using namespace settings;
        using S = CameraSettings;
        // The fit divides by the reference's height and scales by its aspect and the size.
        return Table(Key("baseScreenWidth", &S::baseScreenWidth).Optional().Above(0),
                     Key("baseScreenHeight", &S::baseScreenHeight).Optional().Above(0),
                     Key("baseCameraOrtographicSize", &S::baseCameraOrtographicSize).Optional().Above(0),
                     Key("shakeIntensity", &S::shakeIntensity).Optional(),
                     Key("shakeDuration", &S::shakeDuration).Optional().AtLeast(0),
                     Key("backgroundColor", &S::backgroundColor).Optional());
    }
};

// Fits the gameplay camera to the screen so the visible width stays that of the 1920 x 1080
// reference, and records the corners of the view.
class CameraBrain : public engine::Component {
public:
    static inline engine::Ref<CameraBrain> instance;

    const CameraSettings* settings = settings::Defaults<CameraSettings>();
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

    // Gives the camera of its object the settings' sky.
    void Awake() override;
    void OnEnable() override;
    // A window resized during a run fits the view again, so the battlefield keeps its width.
    void Update() override;

private:
    void InitCameraBounds();
    engine::Vec2 fittedScreen{0, 0};
};
