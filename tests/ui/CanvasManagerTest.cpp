/*
 * Drives the canvas manager's panels and HUD buttons on the shipped gameplay canvas and reads back
 * the game state, the time scale and which objects are active. A table covers opening and closing
 * the panels, and the tests after it cover the paths where a tutorial or a declined revive leads
 * to another state. The last ones check the castle health bar's wiring and the upgrade button's
 * pulse, frame by frame.
 */
#include <functional>

#include "platform/runtime/Log.h"
#include "fx/ShakeRectTransform.h"
#include "ui/HudFixture.h"
#include "ui/CastleHealthBar.h"
#include "ui/HUDUpgradeButton.h"
#include "ui/TutorialManager.h"

namespace {

// One panel operation and what must hold after it. The enable flag is both the argument passed to
// the operation and the expected visibility of the panel and the overlay.
struct PanelCase {
    const char* name;
    std::function<void(CanvasManager&, bool)> operation;
    std::function<engine::GameObject*(CanvasManager&)> panel;
    bool enable;
    GameState state;
    float timeScale;
};

TEST_F(HudTest, PanelOperationsSetOverlayPanelStateAndTimeScale) {
    // With the upgrade tutorial still to do, opening its panel would give UpgradeTutorialPart2
    // instead of the plain Upgrade state this table expects.
    Gm().hasCompletedUpgradeTutorial = true;
    Gm().hasCompletedMoraleTutorial = true;
    engine::LogCapture log;  // game over without a save manager says so
    // The rows share one canvas and run in order, so a close row undoes the open row before it.
    // The revive offer has no close row: closing it ends in game over, which a separate test
    // follows, so the game over panel here opens straight from the offer.
    const PanelCase cases[] = {
        {"pause", [](CanvasManager& c, bool e) { c.EnablePausePanel(e); }, [](CanvasManager& c) { return c.pausePanel; }, true, GameState::Pause, 0},
        {"pause", [](CanvasManager& c, bool e) { c.EnablePausePanel(e); }, [](CanvasManager& c) { return c.pausePanel; }, false, GameState::InGame, 1},
        {"upgrade", [](CanvasManager& c, bool e) { c.EnableUpgradePanel(e); }, [](CanvasManager& c) { return c.upgradePanel; }, true, GameState::Upgrade, 0},
        {"upgrade", [](CanvasManager& c, bool e) { c.EnableUpgradePanel(e); }, [](CanvasManager& c) { return c.upgradePanel; }, false, GameState::InGame, 1},
        {"gadget", [](CanvasManager& c, bool e) { c.EnableGadgetPanel(e); }, [](CanvasManager& c) { return c.gadgetPanel; }, true, GameState::Gadget, 0},
        {"gadget", [](CanvasManager& c, bool e) { c.EnableGadgetPanel(e); }, [](CanvasManager& c) { return c.gadgetPanel; }, false, GameState::InGame, 1},
        {"morale", [](CanvasManager& c, bool e) { c.EnableMoralePanel(e); }, [](CanvasManager& c) { return c.moralePanel; }, true, GameState::MoraleSystem, 0},
        {"morale", [](CanvasManager& c, bool e) { c.EnableMoralePanel(e); }, [](CanvasManager& c) { return c.moralePanel; }, false, GameState::InGame, 1},
        {"revive offer", [](CanvasManager& c, bool e) { c.EnableRewardedVideoPanel(e, true); }, [](CanvasManager& c) { return c.rewardedVideoPanel; }, true, GameState::RewardedVideo, 0},
        {"game over", [](CanvasManager& c, bool e) { c.EnableGameOverPanel(e); }, [](CanvasManager& c) { return c.gameOverPanel; }, true, GameState::GameOver, 0},
        {"game over", [](CanvasManager& c, bool e) { c.EnableGameOverPanel(e); }, [](CanvasManager& c) { return c.gameOverPanel; }, false, GameState::InGame, 1},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.enable ? " open" : " close"));
        c.operation(Cm(), c.enable);
        EXPECT_EQ(Gm().gameState, c.state);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
        EXPECT_EQ(Cm().screenOverlay->activeSelf(), c.enable);
        EXPECT_EQ(c.panel(Cm())->activeSelf(), c.enable);
    }
}

// With the tutorial flag unset the panel opens and time stops as usual, but the state becomes
// UpgradeTutorialPart2. Closing still leads back to play.
TEST_F(HudTest, UpgradeScreenBeforeTheTutorialLeavesTheStateToIt) {
    Gm().hasCompletedUpgradeTutorial = false;
    // The instance has to be set before the panel opens, as that is the moment the state passes to
    // the tutorial.
    TutorialManager::instance = rt.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    Cm().EnableUpgradePanel(true);
    EXPECT_TRUE(Cm().upgradePanel->activeSelf());
    EXPECT_EQ(Gm().gameState, GameState::UpgradeTutorialPart2);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Cm().EnableUpgradePanel(false);
    EXPECT_EQ(Gm().gameState, GameState::InGame);
}

TEST_F(HudTest, DecliningTheReviveEndsInGameOverWithTheOverlayShown) {
    engine::LogCapture log;
    Cm().EnableRewardedVideoPanel(true, false);
    // Closing the offer is the decline. It swaps one panel for another, so the overlay must stay
    // on for the game over panel and not go out with the offer.
    Cm().EnableRewardedVideoPanel(false, false);
    EXPECT_FALSE(Cm().rewardedVideoPanel->activeSelf());
    EXPECT_TRUE(Cm().gameOverPanel->activeSelf());
    EXPECT_TRUE(Cm().screenOverlay->activeSelf());
    EXPECT_EQ(Gm().gameState, GameState::GameOver);
}

TEST_F(HudTest, InGameButtonsHideAndShowTogether) {
    Cm().EnableInGameButtons(false);
    // Four separate objects stand for the HUD here, and the message names the one that stayed
    // visible.
    for (auto* o : {Cm().pauseButtonObj, Cm().moraleButtonObj, Cm().moraleTextObj, Cm().upgradeContainer})
        EXPECT_FALSE(o->activeSelf()) << o->name;
    Cm().EnableInGameButtons(true);
    EXPECT_TRUE(Cm().upgradeContainer->activeSelf());
}

TEST_F(HudTest, HudButtonsOpenTheirPanels) {
    Gm().hasCompletedUpgradeTutorial = true;
    ASSERT_TRUE(engine::ui::EventSystem::ClickButtonNamed("PauseButton"));
    EXPECT_EQ(Gm().gameState, GameState::Pause);
    // The pause panel has to go first: the upgrade screen refuses to open while another panel is
    // up.
    ASSERT_TRUE(engine::ui::EventSystem::ClickButtonNamed("ResumeButton"));
    EXPECT_EQ(Gm().gameState, GameState::InGame);
    EXPECT_FALSE(Cm().pausePanel->activeSelf());
    ASSERT_TRUE(engine::ui::EventSystem::ClickButtonNamed("HUDUpgradeButton"));
    EXPECT_EQ(Gm().gameState, GameState::Upgrade);
}

TEST_F(HudTest, TheCastleFindsTheHealthBarWithItsShake) {
    ASSERT_NE(Cm().castleHealthBar, nullptr);
    // 36.5 lies halfway between two whole numbers and goes to the even one, 36. Plain rounding up
    // at the half would show 37/120.
    Cm().castleHealthBar->UpdateHealthSlider(36.5f, 120);
    EXPECT_EQ(Cm().castleHealthBar->healthText->text, "36/120");
    EXPECT_NE(Cm().castleHealthBar->gameObject->GetComponent<ShakeRectTransform>(), nullptr);
    EXPECT_NE(Cm().goldCoinRectTransform, nullptr);
    EXPECT_NE(Cm().upgradeButton, nullptr);
    EXPECT_NE(Cm().countdown, nullptr);
}

// The pulse of the HUD upgrade button: 0.4 per second with a peak of 1.2 over one second.
TEST_F(HudTest, UpgradeButtonPulseTurnsAtItsPeakAndHoldsOutsidePlay) {
    HUDUpgradeButton& b = *Cm().upgradeButton;
    // From 1 up to 1.2 and back is a distance of 0.4, covered in one second, hence the speed of
    // 0.4 checked below. The button keeps only a pointer, so these settings must live as long as
    // it is ticked.
    const HUDUpgradeButtonSettings pulse{1.2f, 1};
    b.settings = &pulse;
    b.SetHighlightState(true);
    EXPECT_FLOAT_EQ(b.animationSpeed, 0.4f);
    EXPECT_EQ(b.buttonImage->sprite, b.buttonHighlightedSprite);
    auto scale = [&] { return b.buttonImage->gameObject->transform.localScale.x; };
    Tick(0.1);  // the first step goes down from 1, then it grows
    EXPECT_LT(scale(), 1.0f);
    EXPECT_TRUE(b.isScalingUp);
    // At 0.04 a tick the first step leaves the scale at 0.96. Six more steps reach 1.2, and the
    // seventh leaves room for float rounding at the peak, so the direction has turned by then in
    // either case.
    for (int i = 0; i < 7; ++i) Tick(0.1);
    EXPECT_FALSE(b.isScalingUp);
    const float held = scale();
    Gm().SetGameState(GameState::Pause);
    Tick(0.1);
    // Compared without a tolerance: outside play the step must not run at all, so not even a tiny
    // change is accepted.
    EXPECT_EQ(scale(), held);
    // The state is still Pause here, so the return to a scale of exactly 1 comes from the call
    // itself and not from a later frame.
    b.SetHighlightState(false);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(b.canAnimate);
}

} // namespace
