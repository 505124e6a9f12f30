#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// Score and high score, reached through `instance`.
class ScoreManager : public engine::Component {
public:
    static inline engine::Ref<ScoreManager> instance;
    void IncreaseScore(int /*amount*/) {}
    int GetCurrentScore() const { return 0; }
};
