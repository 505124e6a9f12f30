#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// The tutorials, reached through `instance`.
class TutorialManager : public engine::Component {
public:
    static inline engine::Ref<TutorialManager> instance;
    bool HasCompletedTapTutorial() const;
    void StartTapTutorialQueue() {}
    void CompleteTapTutorialPart1() {}
    void CompleteTapTutorial() {}
};
