/*
 * Fits the main camera's orthographic size to the screen's aspect and records the world corners of
 * the view. Both happen on enabling and again when Update sees a new pixel size. The fit has to
 * come before the bounds, which are read through the resized camera.
 */
#include "battle/CameraBrain.h"

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"

void CameraBrain::Awake() {
    instance = this;
    if (auto* camera = gameObject->GetComponent<engine::Camera>()) camera->backgroundColor = settings->backgroundColor;
}

void CameraBrain::OnEnable() {
    CheckForScreenSize();
    InitCameraBounds();
}

void CameraBrain::Update() {
    engine::Camera* camera = engine::Camera::main.Get();
    if (!camera) return;
    const engine::Vec2 screen{static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    // Skips the work while the pixel size matches the one last fitted.
    if (screen == fittedScreen) return;
    CheckForScreenSize();
    InitCameraBounds();
}

void CameraBrain::CheckForScreenSize() {
    engine::Camera* camera = engine::Camera::main.Get();
    if (!camera) return;
    fittedScreen = {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    const float referenceAspect = settings->baseScreenWidth / settings->baseScreenHeight;
    const float screenAspect = static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight());
    // Keeps the visible width constant while the height varies. With a 16:9 reference and a base
    // size of 5, a 4:3 screen gets 5 * (1.778 / 1.333), about 6.67.
    camera->orthographicSize = settings->baseCameraOrtographicSize * (referenceAspect / screenAspect);
}

void CameraBrain::InitCameraBounds() {
    engine::Camera* camera = engine::Camera::main.Get();
    if (!camera) return;
    cameraBoundsBottomLeft = camera->ViewportToWorldPoint({0, 0, 0}).XY();
    cameraBoundsBottomRight = camera->ViewportToWorldPoint({1, 0, 0}).XY();
    cameraBoundsTopLeft = camera->ViewportToWorldPoint({0, 1, 0}).XY();
    cameraBoundsTopRight = camera->ViewportToWorldPoint({1, 1, 0}).XY();
    minBounds = cameraBoundsBottomLeft;
    maxBounds = cameraBoundsTopRight;
}
