/*
 * Tests the upgrade screen at three levels: the text of an upgrade's value, the whole panel opened
 * inside a running HUD, and a single tree built by hand. The panel tests open the screen, give
 * gold, press an upgrade's control so the panel selects it and refreshes, then buy and read back
 * gold, button states, colours and sprites. Gold goes through the shared ResourcesManager
 * instance, and a gold change is followed by a press before the screen is checked. The tree tests
 * skip the HUD and vary the numbers of buttons, lines and records to pin down what happens when
 * they don't match.
 */
#include <algorithm>

#include "SpritePixels.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/UpgradeData.h"
#include "ui/HudFixture.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradeTree.h"

namespace {

TEST(UpgradeValueText, ShowsSignAndPercentage) {
    // Multiplicative amounts are fractions shown as whole percentages, so 0.15 reads "+15%";
    // additive ones are shown as they are, keeping a fraction only when there is one (5 gives
    // "+5", 2.5 gives "+2.5"). Zero takes a plus sign in both forms.
    struct Case {
        float amount;
        bool multiplicative;
        const char* text;
    } const cases[] = {{0.15f, true, "+15%"}, {0.25f, true, "+25%"}, {-0.05f, true, "-5%"}, {0, true, "+0%"},
                       {5, false, "+5"},      {2.5f, false, "+2.5"}, {0, false, "+0"},     {-3, false, "-3"}};
    for (const Case& c : cases) EXPECT_EQ(UpgradePanel::UpgradeValueText(c.amount, c.multiplicative), c.text) << c.amount;
}

class UpgradeScreenTest : public HudTest {
protected:
    UpgradePanel& Screen() { return *Cm().GetUpgradePanelComponent(); }
    UpgradeTree& FirstTree() { return *Screen().firstUpgradeTree; }
    void Open() {
        Gm().hasCompletedUpgradeTutorial = true;
        Cm().EnableUpgradePanel(true);
        Tick();  // the trees start and the first one tells the screen
    }
    // Finds the engine button on the same object as the upgrade button, so tests select an upgrade
    // through Press, as a click would, and can assert that the press was accepted.
    engine::ui::Button& Control(UpgradeButton* b) { return *b->gameObject->GetComponent<engine::ui::Button>(); }
};

TEST_F(UpgradeScreenTest, GoldEqualToThePriceBuysAndTheNextUpgradeBecomesAvailable) {
    Open();
    UpgradeButton* first = FirstTree().upgradeButtons[0];
    UpgradeButton* second = FirstTree().upgradeButtons[1];
    ASSERT_EQ(Screen().currentUpgradeButton, first);
    EXPECT_EQ(second->GetButtonState(), UpgradeButtonState::Locked);
    const int price = first->GetUpgradeData()->upgradePrice;
    // Exactly the price, so the purchase must accept equality. The later check for 0 gold also
    // relies on the test starting with none.
    ResourcesManager::instance->IncreaseGold(price);
    ASSERT_TRUE(Control(first).Press());  // refreshes the screen with the new gold
    EXPECT_EQ(Screen().upgradePriceValueText->color, Screen().defaultTextColor);
    ASSERT_TRUE(Screen().buyUpgradeButton->IsInteractable());
    ASSERT_TRUE(Screen().buyUpgradeButton->Press());
    EXPECT_EQ(ResourcesManager::instance->GetCurrentGold(), 0);
    EXPECT_EQ(first->GetButtonState(), UpgradeButtonState::Acquired);
    EXPECT_EQ(second->GetButtonState(), UpgradeButtonState::Available);
    EXPECT_EQ(Screen().upgradeYourCoinsValueText->text, "0");
    EXPECT_FALSE(Screen().buyUpgradeButton->gameObject->activeSelf());
    Screen().BuyUpgrade();  // already acquired: nothing
    EXPECT_EQ(ResourcesManager::instance->GetCurrentGold(), 0);
}

TEST_F(UpgradeScreenTest, GoldBelowThePriceOrALockedUpgradeIsRefused) {
    Open();
    UpgradeButton* first = FirstTree().upgradeButtons[0];
    UpgradeButton* second = FirstTree().upgradeButtons[1];
    // One coin short, the largest amount that must still be refused.
    ResourcesManager::instance->IncreaseGold(first->GetUpgradeData()->upgradePrice - 1);
    ASSERT_TRUE(Control(first).Press());
    EXPECT_EQ(Screen().upgradePriceValueText->color, Screen().negativeTextColor);
    EXPECT_FALSE(Screen().buyUpgradeButton->IsInteractable());
    // Called directly, past the disabled button, so the panel's own method has to refuse the
    // purchase too.
    Screen().BuyUpgrade();
    EXPECT_EQ(first->GetButtonState(), UpgradeButtonState::Available);

    // Now gold covers the second upgrade's price, as the default text colour below confirms, so
    // only its locked state can stop the purchase.
    ResourcesManager::instance->IncreaseGold(1000);
    ASSERT_TRUE(Control(second).Press());  // a locked upgrade can be selected and read
    EXPECT_TRUE(second->isSelected);
    EXPECT_FALSE(first->isSelected);
    // No tick runs between the press and this check, so the selected scale has to be applied
    // during the press itself.
    EXPECT_EQ(second->transform().localScale.x, 1.15f);
    EXPECT_EQ(Screen().upgradePriceValueText->color, Screen().defaultTextColor);
    Screen().BuyUpgrade();
    EXPECT_EQ(second->GetButtonState(), UpgradeButtonState::Locked);
}

// The average saturation of a picture's opaque pixels: a button that cannot be pressed is grey
// beside the screen's coloured ones.
double Saturation(const engine::Sprite* sprite) {
    if (!sprite) return -1;
    double sum = 0;
    const long count = ForEachOpaquePixel(*sprite, [&](Uint8 r, Uint8 g, Uint8 b) {
        const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
        sum += hi > 0 ? static_cast<double>(hi - lo) / hi : 0;
    });
    return count ? sum / static_cast<double>(count) : -1;
}

TEST_F(UpgradeScreenTest, ABuyThatCannotBuyHasALookOfItsOwn) {
    Open();
    engine::ui::Button& buy = *Screen().buyUpgradeButton;
    auto* image = buy.gameObject->GetComponent<engine::ui::Image>();
    ASSERT_FALSE(buy.IsInteractable()) << "no gold";
    const engine::Sprite* disabled = image->sprite;
    EXPECT_EQ(disabled, Screen().buyUpgradeButtonDisabledSprite);
    // Unlike every control of the screen that can be pressed, and grey.
    for (engine::ui::Button* other : rt.FindObjectsOfType<engine::ui::Button>()) {
        // Hidden controls and other disabled ones are skipped, since only a pressable control must
        // not share the disabled sprite.
        if (other == &buy || !other->gameObject->activeInHierarchy() || !other->IsInteractable()) continue;
        if (auto* look = other->gameObject->GetComponent<engine::ui::Image>()) {
            EXPECT_NE(look->sprite, disabled) << other->gameObject->name;
        }
    }
    EXPECT_LT(Saturation(disabled), 0.15);
    EXPECT_GT(Saturation(Screen().buyUpgradeButtonDefaultSprite), 0.4);

    ResourcesManager::instance->IncreaseGold(1000);
    ASSERT_TRUE(Control(FirstTree().upgradeButtons[0]).Press());
    EXPECT_TRUE(buy.IsInteractable());
    EXPECT_EQ(image->sprite, Screen().buyUpgradeButtonDefaultSprite);
}

TEST_F(UpgradeScreenTest, ReopeningShowsTheFirstUpgradeAgain) {
    Open();
    // Taken from another tree, so the selection has to move across trees and not just within one.
    UpgradeButton* other = Screen().upgradeTrees[1]->upgradeButtons[0];
    ASSERT_TRUE(Control(other).Press());
    EXPECT_EQ(Screen().currentUpgradeButton, other);
    Cm().EnableUpgradePanel(false);
    EXPECT_FALSE(other->isSelected);
    // Unlike the first opening, no tick follows: the trees have already started, so enabling the
    // panel must itself select the first upgrade again.
    Cm().EnableUpgradePanel(true);
    EXPECT_EQ(Screen().currentUpgradeButton, Screen().firstUpgradeButton);
    EXPECT_TRUE(Screen().firstUpgradeButton->isSelected);
}

// A tree built with fewer buttons or lines than records, and the designer example of a tree
// with spare buttons and lines.
class UpgradeTreeTest : public ::testing::Test {
protected:
    // Declared before the runtime and therefore destroyed after it, because the tree holds
    // pointers to these records.
    UpgradeData records[3];
    engine::Runtime rt;
    UpgradeTree* tree = nullptr;

    // The lists must be filled before the root is activated and ticked, since the tree reads them
    // when it starts. recordCount may be at most 3, the size of the records array.
    void Build(int buttons, int lines, int recordCount) {
        engine::GameObject* root = rt.CreateObject("Tree", nullptr, false);
        tree = root->AddComponent<UpgradeTree>();
        for (int i = 0; i < recordCount; ++i) tree->upgradesData.push_back(&records[i]);
        for (int i = 0; i < buttons; ++i) {
            engine::GameObject* b = rt.CreateObject("B" + std::to_string(i), root);
            b->AddComponent<engine::ui::Image>();
            auto* button = b->AddComponent<UpgradeButton>();
            button->isFirstButton = i == 0;
            button->upgradeTree = tree;
            tree->upgradeButtons.push_back(button);
        }
        for (int i = 0; i < lines; ++i)
            tree->upgradeLines.push_back(rt.CreateObject("L" + std::to_string(i), root)->AddComponent<engine::ui::Image>());
        root->SetActive(true);
        rt.Tick(0.02);
    }
};

TEST_F(UpgradeTreeTest, SpareButtonsAndLinesAreHidden) {
    engine::LogCapture log;
    Build(5, 4, 3);
    const bool shown[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tree->upgradeButtons[i]->gameObject->activeSelf(), shown[i]) << i;
    // Lines join neighbouring upgrades, so 3 records need 3 - 1 = 2 of them.
    const bool lineShown[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tree->upgradeLines[i]->gameObject->activeSelf(), lineShown[i]) << i;
    EXPECT_TRUE(log.Errors().empty());
    // Button 3 exists but has no record, so the end of the tree is set by the records, not by the
    // number of buttons.
    tree->EnableNextButton(tree->upgradeButtons[2]);  // the last upgrade: nothing more
    EXPECT_EQ(tree->upgradeButtons[3]->GetButtonState(), UpgradeButtonState::Locked);
}

TEST_F(UpgradeTreeTest, TooFewButtonsOrLinesShowWhatFitsWithOneError) {
    // Capture starts before Build, because the error is logged while the tree is built and
    // started.
    engine::LogCapture log;
    Build(2, 0, 3);
    // Both buttons and lines are short here, yet they share a single error. The same count at the
    // end shows that EnableNextButton adds none.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(tree->upgradeButtons[1]->GetUpgradeData(), &records[1]);
    tree->EnableNextButton(tree->upgradeButtons[0]);  // no line 0 to colour
    EXPECT_EQ(tree->upgradeButtons[1]->GetButtonState(), UpgradeButtonState::Available);
    tree->EnableNextButton(tree->upgradeButtons[1]);  // no button 2 to make available
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(UpgradeTreeTest, OneRecordShowsNoLineAndBuyingFreesNothing) {
    // One record needs 1 - 1 = 0 lines, and button 1 is a spare that stays locked.
    Build(3, 2, 1);
    EXPECT_FALSE(tree->upgradeLines[0]->gameObject->activeSelf());
    tree->EnableNextButton(tree->upgradeButtons[0]);
    EXPECT_EQ(tree->upgradeButtons[1]->GetButtonState(), UpgradeButtonState::Locked);
}

} // namespace
