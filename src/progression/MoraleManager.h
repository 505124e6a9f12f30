#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

struct CharacterData;

// Morale, reached through `instance`.
class MoraleManager : public engine::Component {
public:
    static inline engine::Ref<MoraleManager> instance;
    void ManageMorale(const CharacterData& /*data*/, engine::Vec2 /*worldPosition*/, bool /*isMovingToCastle*/) {}
    float GetMoraleModifier() const { return 1.0f; }
};
