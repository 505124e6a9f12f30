/*
 * Shows a character's attack type and boss mark by switching two icon objects on or off and
 * choosing their sprites, then has the layout group update positions.
 */
#include "battle/AbilityIconController.h"

#include "fx/WorldLayoutGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"

void AbilityIconController::SetIcons(AttackType attackType, bool isBoss) {
    if (attackType == AttackType::None) {
        DisableIcons();
        return;
    }
    // Any other type leaves the icons exactly as they were.
    if (attackType != AttackType::Ranged && attackType != AttackType::Melee) return;
    if (abilityIcon1) {
        abilityIcon1->gameObject->SetActive(true);
        abilityIcon1->sprite = attackType == AttackType::Ranged ? rangedIcon : meleeIcon;
    }
    if (abilityIcon2) {
        // Switched off explicitly for a non-boss, so a mark shown by an earlier call does not
        // stay.
        abilityIcon2->gameObject->SetActive(isBoss);
        if (isBoss) abilityIcon2->sprite = bossIcon;
    }
    if (worldLayoutGroup) worldLayoutGroup->UpdateObjectsPosition();
}

void AbilityIconController::DisableIcons() {
    if (abilityIcon1) abilityIcon1->gameObject->SetActive(false);
    if (abilityIcon2) abilityIcon2->gameObject->SetActive(false);
}
