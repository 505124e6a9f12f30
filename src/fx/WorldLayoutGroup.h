#pragma once
#include <vector>

#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"

namespace engine {
class GameObject;
}

// How a row is laid out: `spacing` apart around its middle, or spread evenly across
// `horizontalWidth` (autoDistribute); laid out again at every activation when updateOnEnable.
struct WorldLayoutSettings {
    float spacing = 0;
    float horizontalWidth = 0;
    bool autoDistribute = false;
    bool updateOnEnable = false;
};

// Lays the active objects of a list out in one horizontal row.
class WorldLayoutGroup : public engine::Component {
public:
    std::vector<engine::GameObject*> objects;
    const WorldLayoutSettings* settings = settings::Defaults<WorldLayoutSettings>();

    void UpdateObjectsPosition();
    void OnEnable() override {
        if (settings->updateOnEnable) UpdateObjectsPosition();
    }

private:
    std::vector<engine::GameObject*> shown;  // kept between calls: laying out allocates nothing
};
