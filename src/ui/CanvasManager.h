#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine::ui {
class RectTransform;
}
class CastleHealthBar;
class HUDUpgradeButton;

// The gameplay canvas and its panels, reached through `instance`.
class CanvasManager : public engine::Component {
public:
    static inline engine::Ref<CanvasManager> instance;
    CastleHealthBar* castleHealthBar = nullptr;
    engine::ui::RectTransform* goldCoinRectTransform = nullptr;
    HUDUpgradeButton* upgradeButton = nullptr;
    void EnableGadgetPanel(bool /*enable*/) {}
    void EnableGameOverPanel(bool /*enable*/) {}
    void EnableRewardedVideoPanel(bool /*enable*/, bool /*isReviving*/) {}
};
