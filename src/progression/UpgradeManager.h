#pragma once
#include "core/Enums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// Upgrade modifiers, reached through `instance`.
class UpgradeManager : public engine::Component {
public:
    static inline engine::Ref<UpgradeManager> instance;
    void IncreaseUpgradeModifier(UpgradeType /*upgradeType*/, float /*amount*/) {}
    float GetUpgradeConvertedValue(UpgradeType /*type*/, float value) const { return value; }
};
