#pragma once
#include <vector>

#include "platform/runtime/Component.h"

namespace engine {
class GameObject;
}

// Lays the active objects of a list out in one horizontal row.
class WorldLayoutGroup : public engine::Component {
public:
    std::vector<engine::GameObject*> objects;
    float spacing = 0;
    float horizontalWidth = 0;
    bool autoDistribute = false;
    bool updateOnEnable = false;

    void UpdateObjectsPosition();
    void OnEnable() override {
        if (updateOnEnable) UpdateObjectsPosition();
    }

private:
    std::vector<engine::GameObject*> shown;  // kept between calls: laying out allocates nothing
};
