#pragma once
#include "platform/ui/LookupSlots.h"
#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };

// The root of a UI tree, drawn over the world. A root canvas (no canvas above it) covers the
// screen: its rectangle is the screen size divided by the scale factor (from a CanvasScaler on
// the same object, else `scaleFactor`), and its Transform maps canvas units to screen pixels.
// Keep root canvas objects at the top of the hierarchy. A canvas below another is part of that
// tree.
//
// The screen size is one value for every canvas (there is one screen): the integrator sets it at
// start-up and on every resize; UIRenderer::Draw also takes it from the device it draws on.
class Canvas : public Component {
public:
    static constexpr int kLookupSlot = kCanvasSlot;
    using LookupBase = Canvas;

    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;  // higher draws later, on top, and is hit first
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float scaleFactor = 1;  // used when there is no CanvasScaler

    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize();

    float ScaleFactor() const;
    bool IsRootCanvas() const;
    uint64_t CreationIndex() const { return creationIndex; }

    // Live, active and enabled root canvases in draw order: by sortingOrder, then creation.
    static std::vector<Canvas*> ActiveRootCanvases();
    // The same into a list the caller keeps, so a frame reuses its storage.
    static void ActiveRootCanvases(std::vector<Canvas*>& out);
    // Rebuilds every active canvas's layout groups and fitters, then brings each rectangle's
    // Transform up to date. The integrator calls it once a frame after the updates (the headless
    // run too); Draw calls it again.
    static void ForceUpdateCanvases();

private:
    friend class RectTransform;
    void ApplyScreen(RectTransform& rect) const;
    uint64_t creationIndex = 0;
    mutable uint64_t rootVersion = 0;  // the hierarchy version isRoot was found at
    mutable bool isRoot = false;
};

} // namespace engine::ui
