#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace engine {

// An orthographic camera looking down the z axis from its transform's position. Screen points
// are pixels from the left and bottom edges; viewport points run 0..1 over the view; z is
// carried through as the distance along the view direction (world z minus the camera's z).
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first camera to be activated while no other is live.
    static Ref<Camera> main;

    // The size of the screen every camera draws to, set by whoever owns the window.
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize();
    // A camera can be given a size of its own (an off-screen view); zero falls back to the screen.
    Vec2 pixelSizeOverride;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 PixelSize() const;
};

} // namespace engine
