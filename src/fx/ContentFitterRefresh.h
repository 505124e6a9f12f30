#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

// Settles the layout of its UI subtree at creation and each time it is shown again, children
// before parents, so a parent's fitter sizes itself from children already laid out and a panel
// never shows a frame of stale sizes.
class ContentFitterRefresh : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

private:
    bool shown = false;
    void RefreshContentFitters();
    void RefreshContentFitter(engine::ui::RectTransform* rect);
};
