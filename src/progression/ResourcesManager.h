#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace engine::ui {
class Text;
}
class IncreaseEffect;

// The gold a run starts with (the "gold" object of content/progression/progression.json).
struct ResourcesSettings {
    int startGold = 0;

    static constexpr auto Fields() {
        using namespace settings;
        // An int holds what a long run adds to it.
        return Table(Key("startGold", &ResourcesSettings::startGold).Optional().Between(-1e6, 1e6));
    }
};

// The run's gold. It is earned only through flying coins, which credit it on arrival at the
// HUD gold icon; purchases spend it through IncreaseGold with the negated price.
class ResourcesManager : public engine::Component {
public:
    static inline engine::Ref<ResourcesManager> instance;

    engine::ui::Text* goldText = nullptr;
    const ResourcesSettings* settings = settings::Defaults<ResourcesSettings>();
    int currentGold = 0;  // from the settings' start value; no bounds
    IncreaseEffect* increaseEffect = nullptr;

    void Awake() override {
        instance = this;
        currentGold = settings->startGold;
    }

    // Launches a pooled coin carrying `amount` from a world point to the HUD gold icon.
    void ManageGold(int amount, engine::Vec2 worldPosition);
    // A coin's arrival: credit with the HUD feedback.
    void IncreaseGoldAndPlayEffect(int amount);
    void IncreaseGold(int amount);
    int GetCurrentGold() const { return currentGold; }

private:
    void UpdateGold();
};
