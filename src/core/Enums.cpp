/*
 * Turns the game's enumerations into text and back by searching one constant table for each
 * enumeration. Two templates hold the search: NameOf looks for a value and ValueOf looks for a
 * name, while the functions at the end only choose which table to pass. Nothing is stored between
 * calls, so they can come in any order. A listed value turned into text and read back with the
 * same type gives the same value.
 */
#include "core/Enums.h"

#include <array>
#include <utility>

namespace {

// N must equal the number of pairs listed. One pair too many does not compile, but an N that is
// too large fills the rest with value 0 and a null name, and ValueOf would then compare its text
// with a null pointer.
template <class E, size_t N>
using Names = std::array<std::pair<E, const char*>, N>;

// Scans from the front and returns the first match, so a value listed twice would give its earlier
// name. GameState::Pause, for example, is found at the fourth pair and gives "Pause".
template <class E, size_t N>
std::string NameOf(const Names<E, N>& names, E v) {
    for (const auto& [value, name] : names)
        if (value == v) return name;
    // A value outside the table still gives usable text: 42 cast to GameState becomes "42".
    // ValueOf does not read such a number back.
    return std::to_string(static_cast<int>(v));
}

// The comparison is exact, including case and spaces: "Pause" gives GameState::Pause, while
// "pause", "Pause " and "3" give nothing. Empty text matches no entry either, so the caller has to
// handle the empty result.
template <class E, size_t N>
std::optional<E> ValueOf(const Names<E, N>& names, std::string_view text) {
    for (const auto& [value, name] : names)
        if (text == name) return value;
    return std::nullopt;
}

// The search compares values, not positions, so the order of the pairs does not affect the result.
// A new state needs its pair here and a larger count; without the pair its text is just its
// number.
const Names<GameState, 19> kGameStates{{
    {GameState::MainMenu, "MainMenu"},
    {GameState::LoadingQueue, "LoadingQueue"},
    {GameState::InGame, "InGame"},
    {GameState::Pause, "Pause"},
    {GameState::Resume, "Resume"},
    {GameState::Restart, "Restart"},
    {GameState::GameOver, "GameOver"},
    {GameState::Upgrade, "Upgrade"},
    {GameState::Loading, "Loading"},
    {GameState::RewardedVideo, "RewardedVideo"},
    {GameState::MoraleSystem, "MoraleSystem"},
    {GameState::Gadget, "Gadget"},
    {GameState::TapTutorial, "TapTutorial"},
    {GameState::TapTutorialPart1, "TapTutorialPart1"},
    {GameState::TapTutorialPart2, "TapTutorialPart2"},
    {GameState::MoraleTutorial, "MoraleTutorial"},
    {GameState::UpgradeTutorialPart1, "UpgradeTutorialPart1"},
    {GameState::UpgradeTutorialPart2, "UpgradeTutorialPart2"},
    {GameState::Countdown, "Countdown"},
}};

// Some names also stand in other tables: "GameOver" is 9 here and 6 as a GameState, and "Hit" is 3
// here and 2 as a CharacterAnimationType. The type asked for decides which one is meant.
const Names<AudioType, 19> kAudioTypes{{
    {AudioType::Coin, "Coin"},
    {AudioType::PositiveEnterCastle, "PositiveEnterCastle"},
    {AudioType::NegativeEnterCastle, "NegativeEnterCastle"},
    {AudioType::Hit, "Hit"},
    {AudioType::AllyDeath, "AllyDeath"},
    {AudioType::EnemyDeath, "EnemyDeath"},
    {AudioType::Heal, "Heal"},
    {AudioType::ButtonClick, "ButtonClick"},
    {AudioType::UpgradeButtonClick, "UpgradeButtonClick"},
    {AudioType::GameOver, "GameOver"},
    {AudioType::EnemyArrow, "EnemyArrow"},
    {AudioType::CastleGettingHit, "CastleGettingHit"},
    {AudioType::EnemySwordSwoosh, "EnemySwordSwoosh"},
    {AudioType::BossDeath, "BossDeath"},
    {AudioType::Sheep, "Sheep"},
    {AudioType::WarTrumpet, "WarTrumpet"},
    {AudioType::AntiArrowShield, "AntiArrowShield"},
    {AudioType::Freeze, "Freeze"},
    {AudioType::Revive, "Revive"},
}};

const Names<ObjectID, 8> kObjectIds{{
    {ObjectID::Bullet, "Bullet"},
    {ObjectID::ArcBullet, "ArcBullet"},
    {ObjectID::BossAttack, "BossAttack"},
    {ObjectID::MoralePopup, "MoralePopup"},
    {ObjectID::GoldCoinPopup, "GoldCoinPopup"},
    {ObjectID::Cloud, "Cloud"},
    {ObjectID::BloodSpray, "BloodSpray"},
    {ObjectID::StarExplosion, "StarExplosion"},
}};

// The outermost braces belong to std::array, the next to the plain array inside it and the
// innermost to the single pair.
const Names<CharacterID, 1> kCharacterIds{{{CharacterID::DefaultCharacter, "DefaultCharacter"}}};
const Names<AttackType, 3> kAttackTypes{{{AttackType::None, "None"}, {AttackType::Melee, "Melee"}, {AttackType::Ranged, "Ranged"}}};
const Names<CharType, 2> kCharTypes{{{CharType::Ally, "Ally"}, {CharType::Enemy, "Enemy"}}};
const Names<CharacterAnimationType, 3> kAnimationTypes{{{CharacterAnimationType::Idle, "Idle"},
                                                         {CharacterAnimationType::Move, "Move"},
                                                         {CharacterAnimationType::Hit, "Hit"}}};
const Names<UpgradeType, 8> kUpgradeTypes{{
    {UpgradeType::WeaponDamage, "WeaponDamage"},
    {UpgradeType::CastleDefense, "CastleDefense"},
    {UpgradeType::CastleHealth, "CastleHealth"},
    {UpgradeType::ResourceAmount, "ResourceAmount"},
    {UpgradeType::ResourceDrop, "ResourceDrop"},
    {UpgradeType::MoraleLoss, "MoraleLoss"},
    {UpgradeType::Healing, "Healing"},
    {UpgradeType::CastleRepair, "CastleRepair"},
}};
// "AntiArrowShield" is 3 here but 16 as an AudioType, so a number taken from one type must not be
// used for the other.
const Names<GadgetType, 5> kGadgetTypes{{
    {GadgetType::CallForAid, "CallForAid"},
    {GadgetType::Bloodthirst, "Bloodthirst"},
    {GadgetType::SheepMania, "SheepMania"},
    {GadgetType::AntiArrowShield, "AntiArrowShield"},
    {GadgetType::BelowZero, "BelowZero"},
}};
const Names<UpgradeButtonState, 3> kButtonStates{{{UpgradeButtonState::Locked, "Locked"},
                                                  {UpgradeButtonState::Available, "Available"},
                                                  {UpgradeButtonState::Acquired, "Acquired"}}};
const Names<MoraleState, 4> kMoraleStates{{{MoraleState::Neutral, "Neutral"},
                                           {MoraleState::Happy, "Happy"},
                                           {MoraleState::Bad, "Bad"},
                                           {MoraleState::ReallyBad, "ReallyBad"}}};

} // namespace

// The argument's type picks the overload and with it the table.
std::string ToString(GameState v) { return NameOf(kGameStates, v); }
std::string ToString(AudioType v) { return NameOf(kAudioTypes, v); }
std::string ToString(ObjectID v) { return NameOf(kObjectIds, v); }
std::string ToString(CharacterID v) { return NameOf(kCharacterIds, v); }
std::string ToString(AttackType v) { return NameOf(kAttackTypes, v); }
std::string ToString(CharType v) { return NameOf(kCharTypes, v); }
std::string ToString(CharacterAnimationType v) { return NameOf(kAnimationTypes, v); }
std::string ToString(UpgradeType v) { return NameOf(kUpgradeTypes, v); }
std::string ToString(GadgetType v) { return NameOf(kGadgetTypes, v); }
std::string ToString(UpgradeButtonState v) { return NameOf(kButtonStates, v); }
std::string ToString(MoraleState v) { return NameOf(kMoraleStates, v); }

// The enumeration appears only in the return type, so a caller has to name it, as in
// EnumFromString<GameState>("Pause").
template <> std::optional<GameState> EnumFromString(std::string_view n) { return ValueOf(kGameStates, n); }
template <> std::optional<AudioType> EnumFromString(std::string_view n) { return ValueOf(kAudioTypes, n); }
template <> std::optional<ObjectID> EnumFromString(std::string_view n) { return ValueOf(kObjectIds, n); }
template <> std::optional<CharacterID> EnumFromString(std::string_view n) { return ValueOf(kCharacterIds, n); }
template <> std::optional<AttackType> EnumFromString(std::string_view n) { return ValueOf(kAttackTypes, n); }
template <> std::optional<CharType> EnumFromString(std::string_view n) { return ValueOf(kCharTypes, n); }
template <> std::optional<CharacterAnimationType> EnumFromString(std::string_view n) { return ValueOf(kAnimationTypes, n); }
template <> std::optional<UpgradeType> EnumFromString(std::string_view n) { return ValueOf(kUpgradeTypes, n); }
template <> std::optional<GadgetType> EnumFromString(std::string_view n) { return ValueOf(kGadgetTypes, n); }
template <> std::optional<UpgradeButtonState> EnumFromString(std::string_view n) { return ValueOf(kButtonStates, n); }
template <> std::optional<MoraleState> EnumFromString(std::string_view n) { return ValueOf(kMoraleStates, n); }
