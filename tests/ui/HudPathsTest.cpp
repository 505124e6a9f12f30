/*
 * Follows whole player paths through the HUD: gold lighting the upgrade button, a morale loss
 * starting its tutorial, pausing, picking a gadget and buying an upgrade. The fixture lays the
 * tutorial canvas over the shipped HUD, and most tests act through taps or manager calls and then
 * read the game state. Managers the base fixture lacks are created inside the test that needs
 * them, with their static instance set by hand where other code looks them up.
 */
#include "core/CharacterData.h"
#include "fx/IncreaseEffect.h"
#include "fx/ScoreEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/GadgetData.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "progression/MoraleManager.h"
#include "progression/ScoreManager.h"
#include "scenes/EffectsSetup.h"
#include "scenes/TutorialCanvas.h"
#include "ui/CastleHealthBar.h"
#include "ui/GadgetButton.h"
#include "ui/GadgetPanel.h"
#include "ui/HUDUpgradeButton.h"
#include "ui/HudFixture.h"
#include "ui/PauseButton.h"
#include "ui/SelectFirstButton.h"
#include "ui/TutorialManager.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"
#include "progression/UpgradeData.h"
#include "progression/UpgradeManager.h"

namespace {

// The shipped HUD with the tutorials over it, in play, past the tap tutorial (the HUD's own
// tutorials wait for it) with the others still to do.
class HudPathsTest : public HudTest {
protected:
    // The base constructor has already built the HUD and entered play, so the tutorials join a
    // running canvas. The extra tick lets them start.
    HudPathsTest() {
        Gm().hasCompletedTapTutorial = true;
        BuildTutorialCanvas(content, canvas);
        Tick();
    }
    // A tap at the middle of where the button is drawn.
    static bool TapOn(engine::GameObject* button) {
        // Clicks a point and not the button itself, which leaves it to the event system to find
        // what lies there.
        const engine::Vec2 at = engine::ui::RectTransform::Ensure(*button)->ScreenRect().Center();
        return engine::ui::EventSystem::Click(at);
    }
    // Gives false when no button has that name, so a wrong name fails the assertion around the
    // call and does not end in a null pointer.
    static bool Tap(const std::string& name) {
        engine::ui::Button* button = engine::ui::EventSystem::FindButtonNamed(name);
        return button && TapOn(button->gameObject);
    }
    HUDUpgradeButton* HudButton() { return Cm().upgradeButton; }
};

TEST_F(HudPathsTest, GoldHighlightsTheUpgradeButtonEveryTimeAndStartsTheUpgradeTutorialTheFirstTime) {
    HUDUpgradeButton* button = HudButton();
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->canAnimate);
    // The first gold does two things at once: it lights the button and, with the upgrade tutorial
    // still to do, moves the state to its first part and stops time.
    ResourcesManager::instance->IncreaseGoldAndPlayEffect(5);
    EXPECT_TRUE(button->canAnimate);
    EXPECT_EQ(button->buttonImage->sprite, button->buttonHighlightedSprite);
    EXPECT_EQ(Gm().gameState, GameState::UpgradeTutorialPart1);
    EXPECT_EQ(engine::Time::timeScale(), 0);

    Cm().EnableUpgradePanel(true);  // the first part is done once the screen is open
    Cm().EnableUpgradePanel(false);
    Gm().SetGameState(GameState::InGame);
    // The light is put out by hand so that the second gold has to switch it on itself. Without
    // this the check below would pass on the old highlight.
    button->SetHighlightState(false);
    ResourcesManager::instance->IncreaseGoldAndPlayEffect(5);
    EXPECT_TRUE(button->canAnimate) << "highlighted again";
    EXPECT_EQ(Gm().gameState, GameState::InGame) << "the tutorial comes only once";
    EXPECT_EQ(ResourcesManager::instance->GetCurrentGold(), 10);
}

// The light says gold came in since the upgrade screen was last looked at.
TEST_F(HudPathsTest, OpeningTheUpgradeScreenPutsTheLightOutAndTheNextCoinLightsItAgain) {
    Gm().hasCompletedUpgradeTutorial = true;
    HUDUpgradeButton& button = *HudButton();
    ResourcesManager::instance->IncreaseGoldAndPlayEffect(5);
    ASSERT_TRUE(button.canAnimate);
    // A third of a second moves the scale away from 1, so the later check for exactly 1 proves a
    // reset.
    for (int i = 0; i < 20; ++i) Tick();  // mid-pulse

    // A press the screen refuses (a panel is up; the tap of the same frame reaches the button)
    // leaves the light on.
    Cm().EnablePausePanel(true);
    engine::ui::EventSystem::FindButtonNamed("HUDUpgradeButton")->Press();
    EXPECT_TRUE(button.canAnimate);
    Cm().EnablePausePanel(false);

    ASSERT_TRUE(Tap("HUDUpgradeButton"));
    ASSERT_EQ(Gm().gameState, GameState::Upgrade);
    EXPECT_FALSE(button.canAnimate);
    EXPECT_EQ(button.buttonImage->sprite, button.buttonDefaultSprite);
    EXPECT_EQ(button.buttonImage->gameObject->transform.localScale.x, 1);
    Cm().EnableUpgradePanel(false);
    // Frames in play after the screen has closed must not bring the light back; only the next gold
    // does.
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_FALSE(button.canAnimate) << "out until gold comes in";
    ResourcesManager::instance->IncreaseGoldAndPlayEffect(5);
    EXPECT_TRUE(button.canAnimate);
    EXPECT_EQ(button.buttonImage->sprite, button.buttonHighlightedSprite);
}

TEST_F(HudPathsTest, OnlyANegativeMoraleChangeStartsTheMoraleTutorial) {
    auto* morale = rt.CreateObject("MoraleManager")->AddComponent<MoraleManager>();
    CharacterData c;
    struct Case {
        int amount;
        GameState after;
    };
    // The order matters, because the last case leaves play for the tutorial and the first two must
    // still find the state at InGame. The amounts add up on one manager: 3 + 0 - 2 = 1, the morale
    // checked at the end.
    for (Case k : {Case{3, GameState::InGame}, Case{0, GameState::InGame}, Case{-2, GameState::MoraleTutorial}}) {
        c.moraleAmountWhenKilled = k.amount;
        morale->ManageMorale(c, {0, 0}, false);
        EXPECT_EQ(Gm().gameState, k.after) << "a change of " << k.amount;
    }
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(morale->currentMorale, 1);
}

TEST_F(HudPathsTest, TheHealthBarFlashCountsOnlyInPlayEvenAtFullTimeScale) {
    CastleHealthBar* bar = Cm().castleHealthBar;
    bar->PlayEffect();
    // Writing the field skips the time scale change that comes with a real pause. Frames therefore
    // still carry time, and only the flash's own check of the state can hold it.
    Gm().gameState = GameState::Pause;  // the state alone, time still running
    ASSERT_EQ(engine::Time::timeScale(), 1);
    // A full second passes outside play without ending the flash, while the five ticks in play
    // below, a quarter of a second, are enough.
    for (int i = 0; i < 20; ++i) Tick(0.05);
    EXPECT_TRUE(bar->canPlayEffect) << "held outside play";
    Gm().gameState = GameState::InGame;
    for (int i = 0; i < 5; ++i) Tick(0.05);
    EXPECT_FALSE(bar->canPlayEffect);
}

TEST_F(HudPathsTest, ThePauseControlAndThePanelsFirstButton) {
    auto* pause = rt.CreateObject("PauseControl")->AddComponent<PauseButton>();
    pause->PauseGame(true);
    EXPECT_EQ(Gm().gameState, GameState::Pause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    pause->PauseGame(false);
    EXPECT_EQ(Gm().gameState, GameState::InGame);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // The pause panel gives the selection to its resume button each time it is shown.
    engine::ui::Button* resume = Cm().pausePanel->GetComponent<SelectFirstButton>()->primaryButton;
    ASSERT_NE(resume, nullptr);
    // Two rounds show that the selection is given on every showing and not just the first.
    // Clearing it before each round keeps the previous round's choice from passing the check.
    for (int i = 0; i < 2; ++i) {
        engine::ui::EventSystem::current->SetSelectedGameObject(nullptr);
        ASSERT_TRUE(Tap("PauseButton"));
        EXPECT_EQ(engine::ui::EventSystem::current->currentSelectedGameObject(), resume->gameObject) << "showing " << i;
        ASSERT_TRUE(Tap("ResumeButton"));
        EXPECT_EQ(Gm().gameState, GameState::InGame);
    }
}

TEST_F(HudPathsTest, APickWithoutATapGrantsTheFirstOfferedGadget) {
    auto* gadgets = rt.CreateObject("GadgetManager")->AddComponent<GadgetManager>();
    GadgetManager::instance = gadgets;
    GadgetData aid, sheep;
    aid.gadgetType = GadgetType::CallForAid;
    sheep.gadgetType = GadgetType::SheepMania;
    aid.cooldownDuration = sheep.cooldownDuration = aid.effectDuration = sheep.effectDuration = 5;
    // Two gadgets for two buttons, so each button gets a different one. Which comes first is not
    // assumed: the test reads it from the button and compares it with what the slot receives.
    gadgets->gadgetsPool = {&aid, &sheep};
    auto* slot = rt.CreateObject("Slot")->AddComponent<GadgetSlot>();
    gadgets->gadgetSlots = {slot};
    Cm().EnableGadgetPanel(true);
    Tick();
    auto* panel = Cm().gadgetPanel->GetComponent<GadgetPanel>();
    const GadgetData* first = panel->gadgetButtons[0]->GetGadgetData();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, panel->gadgetButtons[1]->GetGadgetData());
    // No gadget button has been tapped, so the pick has to fall back on the first offer.
    ASSERT_TRUE(Tap("PickButton"));
    EXPECT_EQ(slot->GetData(), first);
    EXPECT_EQ(Gm().gameState, GameState::InGame);
}

TEST_F(HudPathsTest, GoldAndScorePulseTheirCountersAndSnapBack) {
    auto* score = rt.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    ScoreManager::instance = score;
    ASSERT_NE(Find("ScoreText"), nullptr);
    ASSERT_NE(Find("GoldText"), nullptr);
    // Both counters need their text before AddHudPulses ties the effects to them.
    score->scoreText = Find("ScoreText")->GetComponent<engine::ui::Text>();
    ResourcesManager::instance->goldText = Find("GoldText")->GetComponent<engine::ui::Text>();
    AddHudPulses(content.effects.hudPulses, canvas, ResourcesManager::instance.Get(), score);
    Tick();
    IncreaseEffect* goldPulse = ResourcesManager::instance->increaseEffect;
    ScoreEffect* scorePulse = score->scoreEffect;
    ASSERT_NE(goldPulse, nullptr);
    ASSERT_NE(scorePulse, nullptr);
    ResourcesManager::instance->IncreaseGoldAndPlayEffect(1);
    Gm().SetGameState(GameState::InGame);  // past the upgrade tutorial the gold started
    score->IncreaseScore(3);
    EXPECT_TRUE(goldPulse->canPlayEffect);
    EXPECT_TRUE(scorePulse->canPlayEffect);
    // Takes the resting sizes the effects have stored, before a frame of the pulse has run; the
    // counters must come back to these.
    const float restSize = goldPulse->initialSize, restFont = scorePulse->initialFontSize;
    Tick(0.01);
    EXPECT_GT(goldPulse->targetRectTransform->transform().localScale.x, restSize);
    EXPECT_GT(scorePulse->scoreText->fontSize, restFont);
    // At most 500 frames of 0.01 s, or five seconds, so a pulse that never ends fails the checks
    // below and does not hang the run.
    for (int i = 0; i < 500 && (goldPulse->canPlayEffect || scorePulse->canPlayEffect); ++i) Tick(0.01);
    EXPECT_FALSE(goldPulse->canPlayEffect);
    EXPECT_FALSE(scorePulse->canPlayEffect);
    EXPECT_FLOAT_EQ(goldPulse->targetRectTransform->transform().localScale.x, restSize);
    EXPECT_FLOAT_EQ(scorePulse->scoreText->fontSize, restFont);
}

TEST_F(HudPathsTest, TheBuyButtonSpendsThePriceAndAppliesTheUpgrade) {
    auto* upgrades = rt.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    UpgradeManager::instance = upgrades;
    // Without this the tap would open the screen in the tutorial's state instead of the plain
    // upgrade screen.
    Gm().hasCompletedUpgradeTutorial = true;
    ASSERT_TRUE(Tap("HUDUpgradeButton"));
    Tick();  // the trees start and the first one fills the screen
    UpgradePanel& screen = *Cm().GetUpgradePanelComponent();
    UpgradeButton* first = screen.currentUpgradeButton;
    ASSERT_NE(first, nullptr);
    const UpgradeData* data = first->GetUpgradeData();
    // Seven more than the price, so the gold left after buying must be exactly 7. The screen was
    // filled before this gold came in, so the button has to be tapped again before the buy.
    ResourcesManager::instance->IncreaseGold(data->upgradePrice + 7);
    ASSERT_TRUE(TapOn(first->gameObject));  // reads the new gold
    // Converts the same base value of 10 before and after the purchase; a difference shows that
    // the upgrade reaches the calculation and not just the button.
    const float before = upgrades->GetUpgradeConvertedValue(data->upgradeType, 10);
    ASSERT_TRUE(Tap("BuyUpgradeButton"));
    EXPECT_EQ(ResourcesManager::instance->GetCurrentGold(), 7);
    EXPECT_EQ(first->GetButtonState(), UpgradeButtonState::Acquired);
    EXPECT_NE(upgrades->GetUpgradeConvertedValue(data->upgradeType, 10), before) << "the upgrade took effect";
}

} // namespace
