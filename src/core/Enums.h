#pragma once
#include <optional>
#include <string>
#include <string_view>

// The game's shared enumerations. Their integer values are part of the design (designer data and
// logs use them), so each one is spelled out.

enum class GameState {
    MainMenu = 0,
    LoadingQueue = 1,
    InGame = 2,
    Pause = 3,
    Resume = 4,
    Restart = 5,
    GameOver = 6,
    Upgrade = 7,
    Loading = 8,
    RewardedVideo = 9,
    MoraleSystem = 10,
    Gadget = 11,
    TapTutorial = 12,
    TapTutorialPart1 = 13,
    TapTutorialPart2 = 14,
    MoraleTutorial = 15,
    UpgradeTutorialPart1 = 16,
    UpgradeTutorialPart2 = 17,
    Countdown = 18,
};

enum class AudioType {
    Coin = 0,
    PositiveEnterCastle = 1,
    NegativeEnterCastle = 2,
    Hit = 3,
    AllyDeath = 4,
    EnemyDeath = 5,
    Heal = 6,
    ButtonClick = 7,
    UpgradeButtonClick = 8,
    GameOver = 9,
    EnemyArrow = 10,
    CastleGettingHit = 11,
    EnemySwordSwoosh = 12,
    BossDeath = 13,
    Sheep = 14,
    WarTrumpet = 15,
    AntiArrowShield = 16,
    Freeze = 17,
    Revive = 18,
};

enum class ObjectID {
    Bullet = 0,
    ArcBullet = 1,
    BossAttack = 2,
    MoralePopup = 3,
    GoldCoinPopup = 4,
    Cloud = 5,
    BloodSpray = 6,
    StarExplosion = 7,
};

enum class CharacterID { DefaultCharacter = 0 };

enum class AttackType { None = 0, Melee = 1, Ranged = 2 };

enum class CharType { Ally = 0, Enemy = 1 };

enum class CharacterAnimationType { Idle = 0, Move = 1, Hit = 2 };

enum class UpgradeType {
    WeaponDamage = 0,
    CastleDefense = 1,
    CastleHealth = 2,
    ResourceAmount = 3,
    ResourceDrop = 4,
    MoraleLoss = 5,
    Healing = 6,
    CastleRepair = 7,
};

enum class GadgetType { CallForAid = 0, Bloodthirst = 1, SheepMania = 2, AntiArrowShield = 3, BelowZero = 4 };

enum class UpgradeButtonState { Locked = 0, Available = 1, Acquired = 2 };

enum class MoraleState { Neutral = 0, Happy = 1, Bad = 2, ReallyBad = 3 };

// Names as written in designer data, logs and the replay tool's output. A value with no name
// (a state outside the table, say) gives its number.
std::string ToString(GameState v);
std::string ToString(AudioType v);
std::string ToString(ObjectID v);
std::string ToString(CharacterID v);
std::string ToString(AttackType v);
std::string ToString(CharType v);
std::string ToString(CharacterAnimationType v);
std::string ToString(UpgradeType v);
std::string ToString(GadgetType v);
std::string ToString(UpgradeButtonState v);
std::string ToString(MoraleState v);

// Reads a name back; nothing when the text names no value.
template <class E>
std::optional<E> EnumFromString(std::string_view name);
