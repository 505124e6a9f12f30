#include "platform/sdl/FramePresenter.h"

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/WorldRenderer.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRenderer.h"

namespace engine {

void FramePresenter::Draw(GraphicsDevice& device) {
    Camera* camera = Camera::main.Get();
    // A scene's first frame: the pictures of every screen it holds are made before it draws, so
    // a panel's first opening costs what the next does. At a new screen size while it plays
    // (a window dragged wider), they are made a share a frame, so no frame stalls on all.
    const int scene = SceneManager::GetActiveScene().handle;
    const Vec2 screen = device.ScreenSize();
    const bool newScene = scene != device.preparedScene;
    if (newScene || screen.x != device.preparedScreen.x || screen.y != device.preparedScreen.y) {
        device.preparedScene = scene;
        device.preparedScreen = screen;
        device.prepareDue = newScene ? GraphicsDevice::PrepareDue::Whole : GraphicsDevice::PrepareDue::Shared;
        device.PreparingAnew(newScene);
    }
    if (device.prepareDue != GraphicsDevice::PrepareDue::None) {
        device.BeginPreparing(device.prepareDue == GraphicsDevice::PrepareDue::Shared);
        if (camera && camera->IsActiveAndEnabled()) WorldRenderer::Prepare(device, *camera);
        ui::UIRenderer::Prepare(device);
        if (!device.PrepareLeft()) {
            device.PreparedAll();
            device.prepareDue = GraphicsDevice::PrepareDue::None;
        }
    }
    if (camera && camera->IsActiveAndEnabled())
        WorldRenderer::Draw(device, *camera);
    else
        device.Clear({0.06f, 0.07f, 0.1f, 1});
    ui::UIRenderer::Draw(device);
}

void FramePresenter::LateUpdate() { ui::Canvas::ForceUpdateCanvases(); }

} // namespace engine
