/*
 * Checks how bought upgrade amounts build up in UpgradeManager, how they convert a base value, and
 * how a purchase reaches the castle, the gold label and the captions. Amounts go in through
 * IncreaseUpgradeModifier, directly or by way of UpgradeData::ExecuteUpgrade, and come out through
 * GetUpgradeConvertedValue or the castle's getters. Some types add the modifier to the value and
 * others multiply by it, so the expected numbers depend on the type. The caption test needs no
 * manager, as it reads a plain UpgradeData.
 */
#include <climits>
#include <cmath>
#include <vector>

#include "ProgressionFixture.h"
#include "battle/CastleController.h"
#include "platform/ui/Text.h"
#include "progression/ResourcesManager.h"
#include "progression/UpgradeData.h"
#include "progression/UpgradeManager.h"

namespace {

// The amounts in `bought` are applied one by one to a new manager, then `value` is converted and
// compared with `expected`. Two weapon purchases of 1 and 2 turn 5 into 8, because that type adds.
// Two healing purchases of 0.25 turn 10 into 15, because that type multiplies by 1 plus the sum.
struct ModifierCase {
    UpgradeType type;
    std::vector<float> bought;
    float value;
    float expected;
};

class UpgradeManagerTest : public ProgressionTest {};

TEST_F(UpgradeManagerTest, BoughtAmountsAccumulateAndConvertByType) {
    const ModifierCase cases[] = {
        {UpgradeType::WeaponDamage, {1, 2}, 5, 8},
        {UpgradeType::CastleDefense, {0.5f}, 1, 1.5f},
        {UpgradeType::CastleHealth, {25, 25}, 100, 150},
        {UpgradeType::CastleRepair, {0.1f}, 0.2f, 0.3f},
        {UpgradeType::ResourceDrop, {0.5f}, 0.2f, 0.3f},
        {UpgradeType::Healing, {0.25f, 0.25f}, 10, 15},
        // The two integer modifiers drop the fraction toward zero, of the amount and the value.
        {UpgradeType::ResourceAmount, {2.7f}, 0, 2},
        {UpgradeType::ResourceAmount, {-1.5f}, 0, -1},
        {UpgradeType::ResourceAmount, {0.9f}, 0, 0},
        {UpgradeType::ResourceAmount, {2}, 3.9f, 5},
        {UpgradeType::ResourceAmount, {2}, -3.9f, -1},
        {UpgradeType::MoraleLoss, {2}, 3.9f, 6},
        {UpgradeType::MoraleLoss, {2.9f}, -2.9f, -4},
        {UpgradeType::MoraleLoss, {}, 7, 0},  // a modifier of 0 converts everything to 0
        {UpgradeType::Healing, {-0.5f}, 10, 5},
        {static_cast<UpgradeType>(42), {3}, 7.5f, 7.5f},
    };
    for (const ModifierCase& c : cases) {
        // A new manager for each row keeps the amounts of one row out of the next, so the rows can
        // stand in any order.
        auto* upgrades = Make<UpgradeManager>("UpgradeManager");
        for (float a : c.bought) upgrades->IncreaseUpgradeModifier(c.type, a);
        EXPECT_FLOAT_EQ(upgrades->GetUpgradeConvertedValue(c.type, c.value), c.expected)
            << ToString(c.type) << " of " << c.value;
        // An unknown type changes no modifier.
        if (c.type == static_cast<UpgradeType>(42)) {
            // Converting 1 shows both kinds of neutral modifier at once: the additive types must
            // still add 0 and healing must still multiply by 1.
            for (UpgradeType t : {UpgradeType::WeaponDamage, UpgradeType::CastleHealth, UpgradeType::Healing}) {
                EXPECT_FLOAT_EQ(upgrades->GetUpgradeConvertedValue(t, 1), 1) << ToString(t);
            }
        }
        engine::Runtime::Current().Destroy(upgrades->gameObject);
        Frames(1);
    }
}

TEST_F(UpgradeManagerTest, TruncationClampsIntoTheIntRangeFirst) {
    // 2147483520 is the largest float below 2^31, since floats there lie 128 apart. It must pass
    // through unchanged, while 3e9 is beyond the range and is clamped. NaN has no nearest int and
    // gives 0.
    const std::pair<float, int> rows[] = {{2.9f, 2},          {-2.9f, -2},      {0.9f, 0},
                                          {3e9f, INT_MAX},    {-3e9f, INT_MIN}, {INFINITY, INT_MAX},
                                          {-INFINITY, INT_MIN}, {NAN, 0},       {2147483520.0f, 2147483520}};
    for (auto [value, expected] : rows) EXPECT_EQ(UpgradeManager::Truncate(value), expected) << value;

    // A huge purchase saturates instead of wrapping round.
    auto* upgrades = Make<UpgradeManager>("UpgradeManager");
    upgrades->IncreaseUpgradeModifier(UpgradeType::ResourceAmount, 3e9f);
    // The first purchase already clamps to INT_MAX, so the second checks the sum as well as the
    // conversion: adding in plain int would overflow.
    upgrades->IncreaseUpgradeModifier(UpgradeType::ResourceAmount, 3e9f);
    EXPECT_EQ(upgrades->resourceAmountModifier, INT_MAX);
    upgrades->IncreaseUpgradeModifier(UpgradeType::MoraleLoss, 3e9f);
    // The product is clamped too. A modifier of INT_MAX times -5 is about -1.07e10, far below
    // INT_MIN, so the result stops at INT_MIN.
    EXPECT_FLOAT_EQ(upgrades->GetUpgradeConvertedValue(UpgradeType::MoraleLoss, -5), static_cast<float>(INT_MIN));
}

TEST_F(UpgradeManagerTest, CastleStatsFollowAPurchaseAtOnce) {
    auto* upgrades = Make<UpgradeManager>("UpgradeManager");
    // The base values are set before MakeCastle, so the castle starts from them and the sums below
    // can be read as base plus purchase.
    castleSettings.baseDamage = 10;
    castleSettings.baseDefense = 1;
    castleSettings.baseRepairModifier = 0.1f;
    CastleController* castle = MakeCastle();
    Frames(1);
    castle->DamageCastle(20, true);
    ASSERT_FLOAT_EQ(castle->GetCastleHealth(), 80);

    // A health purchase raises the maximum and the current health by the same 50: 100 becomes 150
    // and the damaged 80 becomes 130, so the 20 already lost stay lost.
    upgrades->IncreaseUpgradeModifier(UpgradeType::CastleHealth, 50);
    EXPECT_FLOAT_EQ(castle->GetMaxHealth(), 150);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 130);
    upgrades->IncreaseUpgradeModifier(UpgradeType::WeaponDamage, 2);
    EXPECT_FLOAT_EQ(castle->GetCastleDamage(), 12);
    upgrades->IncreaseUpgradeModifier(UpgradeType::CastleDefense, 1.5f);
    EXPECT_FLOAT_EQ(castle->GetDefense(), 2.5f);
    upgrades->IncreaseUpgradeModifier(UpgradeType::CastleRepair, 0.15f);
    EXPECT_FLOAT_EQ(castle->GetRepairModifier(), 0.25f);

    // Healing changes no stat at once; the next heal uses it.
    upgrades->IncreaseUpgradeModifier(UpgradeType::Healing, 0.5f);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 130);
    // The heal of 10 is multiplied by 1.5, which gives 15 and takes 130 to 145. That stays under
    // the maximum of 150, so the cap does not hide the result.
    castle->HealCastle(10);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 145);
}

TEST_F(UpgradeManagerTest, BuyingWithExactlyThePriceSpendsItAllAndAppliesTheUpgrade) {
    auto* upgrades = Make<UpgradeManager>("UpgradeManager");
    auto* gold = Make<ResourcesManager>("ResourcesManager");
    engine::ui::Text* label = Make<engine::ui::Text>("GoldText");
    // A text that is no number, so the later check for "0" passes only if the gold change has
    // rewritten the label.
    label->text = "scene value";
    gold->goldText = label;
    gold->currentGold = 30;

    UpgradeData data;
    data.upgradePrice = 30;
    data.modifierAmount = 0.25f;
    data.upgradeType = UpgradeType::Healing;
    ASSERT_GE(gold->GetCurrentGold(), data.upgradePrice);
    // Paying and applying are two steps, and the test does both: ExecuteUpgrade leaves the gold at
    // the 0 that this payment made. The upgrade then turns a heal of 4 into 5.
    gold->IncreaseGold(-data.upgradePrice);
    data.ExecuteUpgrade();
    EXPECT_EQ(gold->GetCurrentGold(), 0);
    EXPECT_EQ(label->text, "0");
    EXPECT_FLOAT_EQ(upgrades->GetUpgradeConvertedValue(UpgradeType::Healing, 4), 5);

    // Paying 30 out of 50 leaves 20, shown at once.
    gold->IncreaseGold(50);
    gold->IncreaseGold(-30);
    EXPECT_EQ(label->text, "20");
}

TEST(UpgradeDataTest, ValueCaptions) {
    struct Row {
        float amount;
        bool isMultiplicative;
        const char* shown;
    };
    // Multiplicative amounts show as percentages and the others as plain numbers, with a plus sign
    // for zero as well. 0.35f is stored slightly below 0.35, so cutting off its fraction would
    // show 34; rounding must still keep the half in 12.5.
    const Row rows[] = {{0.15f, true, "+15%"}, {0.1f, true, "+10%"},  {0.35f, true, "+35%"},  {1.5f, true, "+150%"},
                        {-0.15f, true, "-15%"}, {0.125f, true, "+12.5%"}, {1, false, "+1"},  {25, false, "+25"},
                        {0.5f, false, "+0.5"},  {0, false, "+0"},      {-2, false, "-2"}};
    for (const Row& r : rows) {
        UpgradeData data;
        data.modifierAmount = r.amount;
        data.isMultiplicative = r.isMultiplicative;
        EXPECT_EQ(data.GetDisplayedValue(), r.shown) << r.amount;
    }
}

} // namespace
