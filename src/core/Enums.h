#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The game's shared enumerations. Their integer values are part of the design (designer data and
// logs use them), so each one is spelled out, once: every list below gives each value's name and
// number, and both the enumeration and its names (for designer data, logs and the replay tool's
// output) are made from it.

// The names of an enumeration's values, in the list's order; specialised by GATEHOLD_ENUM.
template <class E>
struct EnumNames;

#define GATEHOLD_ENUM_VALUE(name, value) name = value,
#define GATEHOLD_ENUM_ENTRY(name, value) std::pair<E, std::string_view>{E::name, #name},
#define GATEHOLD_ENUM(Type, LIST)                                            \
    enum class Type { LIST(GATEHOLD_ENUM_VALUE) };                           \
    template <>                                                              \
    struct EnumNames<Type> {                                                 \
        using E = Type;                                                      \
        static constexpr std::array values{LIST(GATEHOLD_ENUM_ENTRY)};       \
    };

#define GATEHOLD_GAME_STATES(X)                                                                          \
    X(MainMenu, 0) X(LoadingQueue, 1) X(InGame, 2) X(Pause, 3) X(Resume, 4) X(Restart, 5) X(GameOver, 6) \
    X(Upgrade, 7) X(Loading, 8) X(RewardedVideo, 9) X(MoraleSystem, 10) X(Gadget, 11) X(TapTutorial, 12) \
    X(TapTutorialPart1, 13) X(TapTutorialPart2, 14) X(MoraleTutorial, 15) X(UpgradeTutorialPart1, 16)    \
    X(UpgradeTutorialPart2, 17) X(Countdown, 18)
GATEHOLD_ENUM(GameState, GATEHOLD_GAME_STATES)

#define GATEHOLD_AUDIO_TYPES(X)                                                                            \
    X(Coin, 0) X(PositiveEnterCastle, 1) X(NegativeEnterCastle, 2) X(Hit, 3) X(AllyDeath, 4) X(EnemyDeath, 5) \
    X(Heal, 6) X(ButtonClick, 7) X(UpgradeButtonClick, 8) X(GameOver, 9) X(EnemyArrow, 10)                 \
    X(CastleGettingHit, 11) X(EnemySwordSwoosh, 12) X(BossDeath, 13) X(Sheep, 14) X(WarTrumpet, 15)        \
    X(AntiArrowShield, 16) X(Freeze, 17) X(Revive, 18)
GATEHOLD_ENUM(AudioType, GATEHOLD_AUDIO_TYPES)

#define GATEHOLD_OBJECT_IDS(X) \
    X(Bullet, 0) X(ArcBullet, 1) X(BossAttack, 2) X(MoralePopup, 3) X(GoldCoinPopup, 4) X(Cloud, 5) X(BloodSpray, 6) X(StarExplosion, 7)
GATEHOLD_ENUM(ObjectID, GATEHOLD_OBJECT_IDS)

#define GATEHOLD_CHARACTER_IDS(X) X(DefaultCharacter, 0)
GATEHOLD_ENUM(CharacterID, GATEHOLD_CHARACTER_IDS)

#define GATEHOLD_ATTACK_TYPES(X) X(None, 0) X(Melee, 1) X(Ranged, 2)
GATEHOLD_ENUM(AttackType, GATEHOLD_ATTACK_TYPES)

#define GATEHOLD_CHAR_TYPES(X) X(Ally, 0) X(Enemy, 1)
GATEHOLD_ENUM(CharType, GATEHOLD_CHAR_TYPES)

#define GATEHOLD_CHARACTER_ANIMATION_TYPES(X) X(Idle, 0) X(Move, 1) X(Hit, 2)
GATEHOLD_ENUM(CharacterAnimationType, GATEHOLD_CHARACTER_ANIMATION_TYPES)

#define GATEHOLD_UPGRADE_TYPES(X)                                                                     \
    X(WeaponDamage, 0) X(CastleDefense, 1) X(CastleHealth, 2) X(ResourceAmount, 3) X(ResourceDrop, 4) \
    X(MoraleLoss, 5) X(Healing, 6) X(CastleRepair, 7)
GATEHOLD_ENUM(UpgradeType, GATEHOLD_UPGRADE_TYPES)

#define GATEHOLD_GADGET_TYPES(X) X(CallForAid, 0) X(Bloodthirst, 1) X(SheepMania, 2) X(AntiArrowShield, 3) X(BelowZero, 4)
GATEHOLD_ENUM(GadgetType, GATEHOLD_GADGET_TYPES)

#define GATEHOLD_UPGRADE_BUTTON_STATES(X) X(Locked, 0) X(Available, 1) X(Acquired, 2)
GATEHOLD_ENUM(UpgradeButtonState, GATEHOLD_UPGRADE_BUTTON_STATES)

#define GATEHOLD_MORALE_STATES(X) X(Neutral, 0) X(Happy, 1) X(Bad, 2) X(ReallyBad, 3)
GATEHOLD_ENUM(MoraleState, GATEHOLD_MORALE_STATES)

template <class E>
concept NamedEnum = requires { EnumNames<E>::values; };

// A value's name as written in designer data, logs and the replay tool's output. A value with no
// name (a state outside the table, say) gives its number.
template <NamedEnum E>
std::string ToString(E v) {
    for (const auto& [value, name] : EnumNames<E>::values)
        if (value == v) return std::string(name);
    return std::to_string(static_cast<int>(v));
}

// Reads a name back; nothing when the text names no value.
template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view text) {
    for (const auto& [value, name] : EnumNames<E>::values)
        if (text == name) return value;
    return std::nullopt;
}

// Every name, for a message: "None, Melee or Ranged".
template <NamedEnum E>
std::string EnumNameList() {
    std::string out;
    const auto& values = EnumNames<E>::values;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += i + 1 == values.size() ? " or " : ", ";
        out += values[i].second;
    }
    return out;
}
