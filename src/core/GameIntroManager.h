#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// The intro scene's manager: when the intro ends it loads the main menu.
class GameIntroManager : public engine::Component {
public:
    static inline engine::Ref<GameIntroManager> instance;

    // Bound to the moment the intro ends.
    void StartLoadGameCoroutine();

    void Awake() override { instance = this; }
    void OnApplicationQuit() override { StopAllCoroutines(); }

private:
    engine::Sequence LoadGame();
};
