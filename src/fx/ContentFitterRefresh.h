#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

// Settles the layout of its UI subtree at creation, children before parents, so a parent's
// fitter sizes itself from children already laid out.
class ContentFitterRefresh : public engine::Component {
public:
    void Awake() override;

private:
    void RefreshContentFitters();
    void RefreshContentFitter(engine::ui::RectTransform* rect);
};
