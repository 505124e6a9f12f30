#pragma once
#include <memory>
#include <string>

#include "platform/render/SpriteLibrary.h"
#include "scenes/BattleContent.h"
#include "scenes/GameSettings.h"
#include "scenes/ProgressionContent.h"

// The content the scenes are built from, loaded once at start-up.
class GameContent {
public:
    GameSettings settings;
    engine::SpriteLibrary sprites;
    BattleContent battle;
    bool battleOk = false;  // false: the battlefield data was refused and no run can start
    ProgressionContent progression;
    bool progressionOk = false;  // false: refused; the managers run on their declared defaults
    // No other content of this process has it: caches of what a content loaded key on this, as
    // a new content may take the address of one that has gone.
    const unsigned long long serial = ++lastSerial;

    // A sprite by name (a visible placeholder when it is missing). The pointer lives as long as
    // the content.
    const engine::Sprite* Sprite(const std::string& name);
    std::shared_ptr<engine::Sprite> SharedSprite(const std::string& name) { return sprites.Get(name); }

    static GameContent* Current() { return current; }
    static void SetCurrent(GameContent* content) { current = content; }

private:
    static inline GameContent* current = nullptr;
    static inline unsigned long long lastSerial = 0;
};
