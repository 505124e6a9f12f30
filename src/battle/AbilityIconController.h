/*
 * Holds the two icon renderers, the sprites they choose from and the layout to update after a
 * change; a null renderer or layout is skipped.
 */
#pragma once
#include <memory>

#include "core/Enums.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"

namespace engine {
class SpriteRenderer;
}
class WorldLayoutGroup;

// The icons over a character: its attack type, and a boss mark.
class AbilityIconController : public engine::Component {
public:
    engine::SpriteRenderer* abilityIcon1 = nullptr;
    // Active only for a boss, and then shows bossIcon.
    engine::SpriteRenderer* abilityIcon2 = nullptr;
    std::shared_ptr<engine::Sprite> meleeIcon;
    std::shared_ptr<engine::Sprite> rangedIcon;
    std::shared_ptr<engine::Sprite> bossIcon;
    WorldLayoutGroup* worldLayoutGroup = nullptr;

    void SetIcons(AttackType attackType, bool isBoss);
    void DisableIcons();
};
