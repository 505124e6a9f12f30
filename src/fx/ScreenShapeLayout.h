#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
class RectTransform;
}
}

// Moves UI elements between a landscape and a portrait arrangement as the screen turns or the
// window is resized: anchors alone cannot keep a HUD from running into itself on both shapes.
// Each element keeps its landscape placement while the screen is at least `portraitBelowAspect`
// wide for its height. Runs in every game state (a resize can come at any moment).
class ScreenShapeLayout : public engine::Component {
public:
    struct Placement {
        engine::Vec2 anchorMin{0.5f, 0.5f};
        engine::Vec2 anchorMax{0.5f, 0.5f};
        engine::Vec2 pivot{0.5f, 0.5f};
        engine::Vec2 size{100, 100};
        engine::Vec2 position{0, 0};
    };
    struct Entry {
        engine::ui::RectTransform* rect = nullptr;
        Placement landscape;
        Placement portrait;
    };
    // A picture that changes with the shape (a panel's frame drawn for its proportions).
    struct Look {
        engine::ui::Image* image = nullptr;
        const engine::Sprite* landscape = nullptr;
        const engine::Sprite* portrait = nullptr;
    };

    std::vector<Entry> entries;
    std::vector<Look> looks;
    // An element centred on its parent in both arrangements.
    void AddCentred(engine::ui::RectTransform* rect, engine::Vec2 landscapeSize, engine::Vec2 landscapePosition,
                    engine::Vec2 portraitSize, engine::Vec2 portraitPosition) {
        entries.push_back({rect, {.size = landscapeSize, .position = landscapePosition},
                           {.size = portraitSize, .position = portraitPosition}});
    }
    float portraitBelowAspect = 1.2f;

    void OnEnable() override { Apply(); }
    void Update() override;
    // Places every element for the current screen now.
    void Apply();
    static bool IsPortrait(engine::Vec2 screen, float portraitBelowAspect);

private:
    int applied = -1;  // -1 nothing yet, 0 landscape, 1 portrait
};
