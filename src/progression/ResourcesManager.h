#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace engine::ui {
class Text;
}
class IncreaseEffect;

// The run's gold. It is earned only through flying coins, which credit it on arrival at the
// HUD gold icon; purchases spend it through IncreaseGold with the negated price.
class ResourcesManager : public engine::Component {
public:
    static inline engine::Ref<ResourcesManager> instance;

    engine::ui::Text* goldText = nullptr;
    int currentGold = 0;  // the scene's start value; no bounds
    IncreaseEffect* increaseEffect = nullptr;

    void Awake() override { instance = this; }

    // Launches a pooled coin carrying `amount` from a world point to the HUD gold icon.
    void ManageGold(int amount, engine::Vec2 worldPosition);
    // A coin's arrival: credit with the HUD feedback.
    void IncreaseGoldAndPlayEffect(int amount);
    void IncreaseGold(int amount);
    int GetCurrentGold() const { return currentGold; }

private:
    void UpdateGold();
};
