/*
 * Carries one queue character from its record to its leaving play. SetCharacterData copies the
 * stats and enabling turns them into a fresh life, so the record has to be set before the object
 * is switched on. StartMoving sets a waypoint and may start the attack coroutine, while Update
 * walks to the waypoint and tells the queue on arrival. A character ends either by MoveToCastle
 * and the walk in, or by TakeDamage and Die; both ways lead to DisableObject, which stops the
 * attacks and switches the object off.
 */
#include "battle/CharacterBrain.h"

#include "battle/AbilityIconController.h"
#include "battle/ArcBullet.h"
#include "battle/CameraBrain.h"
#include "battle/CastleController.h"
#include "battle/CharacterWeapon.h"
#include "battle/HealthBar.h"
#include "battle/ObjectPooler.h"
#include "battle/QueueController.h"
#include "battle/WaveManager.h"
#include "core/CharacterData.h"
#include "core/GameManager.h"
#include "fx/AudioManager.h"
#include "fx/HitEffect.h"
#include "fx/ShakeTransform.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "progression/GadgetManager.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "progression/UpgradeManager.h"
#include "ui/CanvasManager.h"
#include "ui/TutorialManager.h"

namespace {
// Without a game manager the state reads as MainMenu, which no check here looks for, so steps
// bound to InGame, such as the gold drop, are skipped.
GameState State() { return GameManager::instance ? GameManager::instance->gameState : GameState::MainMenu; }
void ShowBar(HealthBar* bar, bool shown) {
    if (bar) bar->gameObject->SetActive(shown);
}
} // namespace

void CharacterBrain::SetCharacterData(const CharacterData* data) {
    if (!data) return;
    characterData = data;
    attackSpeed = data->attackSpeed;
    if (spriteRenderer) spriteRenderer->sprite = data->sprite;
    attackType = data->attackType;
    isBoss = data->isBoss;
    if (data->isBoss) {
        // A spawn count of 1 makes k 0 and leaves the boss its record's values. With a count of 3,
        // health 100 and a modifier of 0.5, k is 2 and health becomes 100 + 0.5 * 200 = 200.
        const float k = static_cast<float>((WaveManager::instance ? WaveManager::instance->GetBossSpawnCount() : 0) - 1);
        health = data->health + settings->bossHealthIncreaseModifier * (data->health * k);
        // The increase comes from the attack damage alone and is added to both numbers: attack
        // damage 10, damage 30, k 2 and a modifier of 0.5 give 10 more to each, so 20 and 40.
        const float increase = (data->attackDamage * k) * settings->bossAttackDamageIncreaseModifier;
        damage = data->damage + increase;
        attackDamage = data->attackDamage + increase;
    } else {
        health = data->health;
        damage = data->damage;
        attackDamage = data->attackDamage;
    }
}

// Runs at each enabling, so a reused object starts with full health. Clearing isAttacking lets
// StartMoving launch a new attack loop; DisableObject has stopped the old one by then.
void CharacterBrain::InitProperties() {
    currentHealth = health;
    moveSpeed = QueueController::instance ? QueueController::instance->GetMoveSpeed() : 0;
    isAttacking = false;
    if (abilityIconController) abilityIconController->SetIcons(attackType, isBoss);
    if (characterWeapon) characterWeapon->SetAttackType(attackType);
}

void CharacterBrain::StartMoving(engine::GameObject* waypoint) {
    targetWaypoint = waypoint;
    if (attackType == AttackType::Ranged) {
        if (!isAttacking) {
            isAttacking = true;
            StartCoroutine(RangedAttack());
        }
    } else if (attackType == AttackType::Melee) {
        // Melee waits for the front of the queue. A call made further back starts nothing, so
        // StartMoving has to be called again once the character is first; isAttacking keeps later
        // calls from starting a second loop.
        if (QueueController::instance && QueueController::instance->IsFirstInQueue(this) && !isAttacking) {
            isAttacking = true;
            StartCoroutine(MeleeAttack());
        }
    }
}

void CharacterBrain::Move() {
    if (!targetWaypoint) return;
    const engine::Vec3 here = transform().Position();
    const engine::Vec3 there = targetWaypoint->transform.Position();
    const engine::Vec2 offset = there.XY() - here.XY();
    const float distance = offset.Magnitude();
    if (distance > distanceThreshold) {
        const float step = moveSpeed * engine::Time::deltaTime();
        // The last step lands exactly on the waypoint instead of overshooting: at speed 5 and 0.02
        // s a step is 0.1, so from 0.05 away it goes straight there. The arrival below then runs
        // on the next frame.
        const engine::Vec2 next = distance <= step ? there.XY() : here.XY() + offset * (step / distance);
        transform().SetPosition({next.x, next.y, 0});
        PlayAnimation(CharacterAnimationType::Move);
        return;
    }
    transform().SetPosition(there);
    // With the waypoint cleared, later updates return at the top and the arrival runs once.
    targetWaypoint = nullptr;
    PlayAnimation(CharacterAnimationType::Idle);
    if (QueueController::instance) QueueController::instance->SetQueueMoveState(false);
    if (isMovingToCastle) {
        // Just enemies act on arrival; an ally's heal was given when its walk began. The hit must
        // come before DisableObject, which checks whether the castle has fallen to choose a boss's
        // reward.
        if (characterData && characterData->charType == CharType::Enemy) {
            if (CastleController::instance) CastleController::instance->DamageCastle(damage, false);
            PlayGameSound(AudioType::NegativeEnterCastle);
        }
        DisableObject();
    }
}

void CharacterBrain::MoveToCastle(engine::GameObject* waypoint) {
    targetWaypoint = waypoint;
    isMovingToCastle = true;
    if (abilityIconController) abilityIconController->DisableIcons();
    ShowBar(healthBar, false);
    if (!characterData) return;
    const engine::Vec2 position = transform().Position().XY();
    if (characterData->charType == CharType::Ally) {
        // An ally sent to a fallen castle still walks in but gives no heal, score or morale.
        // HealCastle does not check for a fall itself, so without this test the ally would refill
        // a destroyed castle's bar.
        if (!CastleController::instance || CastleController::instance->GetCastleHealth() <= 0) return;
        CastleController::instance->HealCastle(damage);
        if (ScoreManager::instance) ScoreManager::instance->IncreaseScore(characterData->scoreAmount);
        if (characterData->isHealer) PlayGameSound(AudioType::Heal);
        PlayGameSound(AudioType::PositiveEnterCastle);
        CastleController::instance->PlayHitAnimation();
    }
    if (MoraleManager::instance) MoraleManager::instance->ManageMorale(*characterData, position, true);
    if (isLastTutorialCharacter) {
        if (TutorialManager::instance) TutorialManager::instance->CompleteTapTutorialPart1();
        isLastTutorialCharacter = false;
    }
}

void CharacterBrain::TakeDamage(float amount) {
    if (!QueueController::instance || !QueueController::instance->IsFirstInQueue(this)) return;
    currentHealth -= amount;
    if (healthBar) healthBar->UpdateHealthBar(health, currentHealth);
    PlayAnimation(CharacterAnimationType::Hit);
    if (currentHealth > 0) {
        ShowBar(healthBar, true);
        if (hitEffect) hitEffect->PlayHitEffect();
        return;
    }
    Die();
}

void CharacterBrain::Die() {
    currentHealth = 0;
    const engine::Vec2 position = transform().Position().XY();
    if (characterData && MoraleManager::instance) MoraleManager::instance->ManageMorale(*characterData, position, false);
    DropGold();
    if (characterData && characterData->charType == CharType::Enemy) {
        PlayGameSound(characterData->isBoss ? AudioType::BossDeath : AudioType::EnemyDeath);
        if (ScoreManager::instance) ScoreManager::instance->IncreaseScore(characterData->scoreAmount);
        if (GadgetManager::instance) GadgetManager::instance->UseBloodthirstGadget(position);
    } else {
        PlayGameSound(AudioType::AllyDeath);
        if (CameraBrain::instance)
            if (auto* shake = CameraBrain::instance->gameObject->GetComponent<ShakeTransform>()) shake->Shake();
    }
    if (QueueController::instance) {
        if (State() == GameState::TapTutorialPart2)
            QueueController::instance->MoveTutorialQueue(false, true);
        else
            QueueController::instance->MoveQueue(false, true);
    }
    if (isLastTutorialCharacter) {
        if (TutorialManager::instance) TutorialManager::instance->CompleteTapTutorial();
        isLastTutorialCharacter = false;
    }
    // The fade ends by leaving play; without one the character leaves at once.
    if (hitEffect)
        hitEffect->PlayDeathEffect();
    else
        DisableObject();
}

void CharacterBrain::DropGold() {
    if (!characterData || characterData->goldDropAmount == 0 || State() != GameState::InGame) return;
    const float r = engine::Random::Value();
    const float p = UpgradeManager::instance
                        ? UpgradeManager::instance->GetUpgradeConvertedValue(UpgradeType::ResourceDrop,
                                                                             characterData->goldDropProbability)
                        : characterData->goldDropProbability;
    // The upgrade changes the chance, not the amount. The test is strict: at a chance of 0.3 a
    // draw of 0.29 drops gold and 0.3 does not.
    if (r < p && ResourcesManager::instance)
        ResourcesManager::instance->ManageGold(characterData->goldDropAmount, transform().Position().XY());
}

void CharacterBrain::DisableObject() {
    isMovingToCastle = false;
    targetWaypoint = nullptr;
    PlayAnimation(CharacterAnimationType::Idle);
    StopAllCoroutines();
    ShowBar(healthBar, false);
    if (characterData && characterData->isBoss) {
        // A boss whose arrival brought the castle down drops its gold: the gadget choice would
        // set the run back in play over the revive or game-over panel.
        const bool runIsEnding = (CastleController::instance && CastleController::instance->IsCastleDestroyed()) ||
                                 State() == GameState::RewardedVideo || State() == GameState::GameOver ||
                                 State() == GameState::Countdown;
        // A boss pays out here whether it died or arrived: a gadget choice if a slot is free,
        // otherwise its gold, without DropGold's draw.
        if (!runIsEnding && GadgetManager::instance && GadgetManager::instance->HasEmptySlot()) {
            if (CanvasManager::instance) CanvasManager::instance->EnableGadgetPanel(true);
        } else if (ResourcesManager::instance) {
            ResourcesManager::instance->ManageGold(characterData->goldDropAmount, transform().Position().XY());
        }
    }
    gameObject->SetActive(false);
}

void CharacterBrain::EnableSheepMode(std::shared_ptr<engine::Sprite> sheepSprite) {
    if (!characterData || characterData->charType != CharType::Enemy || characterData->isBoss) return;
    if (spriteRenderer) spriteRenderer->sprite = std::move(sheepSprite);
    // Any hit of 1 or more now kills. The maximum and the record stay, so the death still counts
    // as an enemy's, and the sheep picture lasts until SetCharacterData sets another.
    currentHealth = 1;
}

void CharacterBrain::PlayAnimation(CharacterAnimationType type) {
    animationType = type;
    if (!animator) return;
    switch (type) {
    case CharacterAnimationType::Idle: animator->SetBool("isMoving", false); break;
    case CharacterAnimationType::Move: animator->SetBool("isMoving", true); break;
    case CharacterAnimationType::Hit: animator->SetTrigger("hit"); break;
    default: break;
    }
}

engine::Sequence CharacterBrain::RangedAttack() { return AttackLoop(AttackType::Ranged); }
engine::Sequence CharacterBrain::MeleeAttack() { return AttackLoop(AttackType::Melee); }

// Both attacks count down the same way: the timer runs on scaled time, is held full during the
// revive countdown, and an attack comes when a resume finds it run out.
engine::Sequence CharacterBrain::AttackLoop(AttackType type) {
    // attackSpeed is a wait in seconds, so a larger value means slower attacks. The first attack
    // waits for it too.
    float timer = attackSpeed;
    for (;;) {
        if (timer > 0) {
            timer -= engine::Time::deltaTime();
            if (State() == GameState::Countdown) timer = attackSpeed;
            co_await engine::NextFrame{};
            continue;
        }
        // Checked when the timer has run out, so a bow stays in hand until then. If the character
        // reaches the castle sooner, DisableObject stops this loop first.
        if (isMovingToCastle) {
            if (type == AttackType::Ranged && characterWeapon) characterWeapon->DisableWeapon();
            co_return;
        }
        if (type == AttackType::Ranged) {
            ShootArrow();
        } else if (engine::GameObject* slash = ShowSlash()) {
            auto* slashAnimator = slash->GetComponent<engine::Animator>();
            const engine::AnimationClip* clip =
                slashAnimator && slashAnimator->runtimeAnimatorController
                    ? slashAnimator->runtimeAnimatorController->FindClip("Slash")
                    : nullptr;
            // The clip's length times the blow: damage lands when the slash has played, and
            // without the clip there is none.
            if (clip) {
                co_await engine::WaitSeconds{clip->length};
                PlayGameSound(AudioType::CastleGettingHit);
                if (CastleController::instance) CastleController::instance->DamageCastle(attackDamage, false);
            }
        }
        // Refilled after the slash, so a melee round lasts both waits: 2 s of attackSpeed and a
        // 0.5 s clip give 2.5 s.
        timer = attackSpeed;
        co_await engine::NextFrame{};
    }
}

void CharacterBrain::ShootArrow() {
    engine::GameObject* arrow = ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(ObjectID::ArcBullet) : nullptr;
    if (!arrow) return;
    // Place and damage are set before the arrow is switched on, so whatever it does on enabling
    // can use them. Its start position is read back after that, for the weapon to aim by.
    arrow->transform.SetPosition(transform().Position());
    auto* bullet = arrow->GetComponent<ArcBullet>();
    if (bullet) bullet->SetProperties(attackDamage, characterWeapon);
    arrow->SetActive(true);
    if (bullet && characterWeapon) characterWeapon->SetInitialPosition(bullet->GetInitialPosition());
}

engine::GameObject* CharacterBrain::ShowSlash() {
    engine::GameObject* slash = ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(ObjectID::BossAttack) : nullptr;
    if (!slash) return nullptr;
    const engine::Vec3 p = transform().Position();
    // The slash appears 2 units to the right, and its z takes the character's y: from (3, 1) it
    // goes to (5, 1, 1).
    slash->transform.SetPosition({p.x + 2, p.y, p.y});
    slash->SetActive(true);
    PlayGameSound(AudioType::EnemySwordSwoosh);
    return slash;
}
