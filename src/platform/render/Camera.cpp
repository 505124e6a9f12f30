/*
 * Converts points between world, viewport and screen pixels for an orthographic view. The viewport
 * runs from 0 to 1 with the camera at 0.5, and both world-screen conversions pass through it. Only
 * the camera's position counts, not its rotation. Sizes come from one screen size shared by all
 * cameras unless a camera overrides it.
 */
#include "platform/render/Camera.h"

#include "platform/runtime/GameObject.h"

namespace engine {

namespace {
Vec2& SharedScreenSize() {
    static Vec2 size{1920, 1080};
    return size;
}
} // namespace

Ref<Camera> Camera::main;

void Camera::SetScreenSize(Vec2 pixels) { SharedScreenSize() = pixels; }
Vec2 Camera::ScreenSize() { return SharedScreenSize(); }

Vec2 Camera::PixelSize() const {
    // Both sides must be positive, or the whole override is ignored.
    if (pixelSizeOverride.x > 0 && pixelSizeOverride.y > 0) return pixelSizeOverride;
    return SharedScreenSize();
}

int Camera::pixelWidth() const { return static_cast<int>(PixelSize().x); }
int Camera::pixelHeight() const { return static_cast<int>(PixelSize().y); }

float Camera::aspect() const {
    Vec2 size = PixelSize();
    // A zero height gives a square view instead of a division by zero.
    return size.y > 0 ? size.x / size.y : 1.0f;
}

// With orthographicSize 5 the view is 10 units high, so a point 5 above the camera gets y = 5 / 10
// + 0.5 = 1, the top edge.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 eye = transform().Position();
    float height = 2 * orthographicSize;
    float width = height * aspect();
    return {(world.x - eye.x) / width + 0.5f, (world.y - eye.y) / height + 0.5f, world.z - eye.z};
}

// Exact inverse of WorldToViewportPoint; z is the offset from the camera.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec3 eye = transform().Position();
    float height = 2 * orthographicSize;
    float width = height * aspect();
    return {eye.x + (viewport.x - 0.5f) * width, eye.y + (viewport.y - 0.5f) * height, eye.z + viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Vec2 size = PixelSize();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Vec2 size = PixelSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The first camera enabled keeps the role; later ones do not replace it.
void Camera::OnEnable() {
    if (!main) main = this;
}

// No other enabled camera takes over here; `main` stays empty until one is next enabled.
void Camera::OnDisable() {
    if (main == this) main.Reset();
}

} // namespace engine
