#include "platform/sdl/FramePresenter.h"

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRenderer.h"

namespace engine {

void FramePresenter::Draw(GraphicsDevice& device) {
    Camera* camera = Camera::main.Get();
    if (camera && camera->IsActiveAndEnabled())
        WorldRenderer::Draw(device, *camera);
    else
        device.Clear({0.06f, 0.07f, 0.1f, 1});
    ui::UIRenderer::Draw(device);
}

void FramePresenter::LateUpdate() { ui::Canvas::ForceUpdateCanvases(); }

} // namespace engine
