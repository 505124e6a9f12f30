#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

// Gold. The battlefield reaches it through `instance`; until a manager is in the scene the
// calls are skipped.
class ResourcesManager : public engine::Component {
public:
    static inline engine::Ref<ResourcesManager> instance;
    void ManageGold(int /*amount*/, engine::Vec2 /*worldPosition*/) {}
    void IncreaseGold(int amount) { currentGold += amount; }
    int GetCurrentGold() const { return currentGold; }

private:
    int currentGold = 0;
};
