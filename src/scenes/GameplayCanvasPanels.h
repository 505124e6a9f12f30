#pragma once
#include <string>

#include "platform/runtime/Math.h"

class CanvasManager;
class GameContent;
class ScreenShapeLayout;

namespace engine {
class GameObject;
namespace ui {
class Button;
class StandaloneInputModule;
}
}

// Builds the panels of the gameplay canvas (all hidden) and hands them to its CanvasManager.
class GameplayCanvasPanels {
public:
    GameContent& content;
    engine::GameObject* canvas;
    CanvasManager& cm;
    engine::ui::StandaloneInputModule* inputModule;

    void BuildAll();

private:
    engine::GameObject* Panel(const std::string& name, engine::Vec2 size);
    engine::ui::Button* TextButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                   engine::Vec2 size, const std::string& textKey, const char* sprite = "ui_button");
    // The panel's layout for both screen shapes, with the panel's own size and frame in each.
    ScreenShapeLayout* ShapeLayout(engine::GameObject* panel, engine::Vec2 landscape, engine::Vec2 portrait);
    void BuildPausePanel();
    void BuildMoralePanel();
    void BuildUpgradePanel();
    void BuildGadgetPanel();
    void BuildGameOverPanel();
    void BuildRewardedVideoPanel();
};
