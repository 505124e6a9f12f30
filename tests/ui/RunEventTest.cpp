// The castle's fall and a boss's reward open their panels from the battlefield, also in the frame
// a player's panel or a tutorial step came up: one panel at a time, and play resumes plain.
#include <functional>

#include "battle/CastleController.h"
#include "platform/runtime/Log.h"
#include "platform/ui/RectTransform.h"
#include "scenes/TutorialCanvas.h"
#include "ui/Countdown.h"
#include "ui/HudFixture.h"
#include "ui/TutorialManager.h"

namespace {

// Builds the tutorial screens over the HUD so that panels, tutorial steps and battle events can
// compete for the screen in one scene.
class RunEventTest : public HudTest {
protected:
    engine::LogCapture log;
    CastleSettings castleSettings;  // a castle of 200 health

    // The tap tutorial is marked as done because the morale and upgrade steps refuse to start
    // before that.
    RunEventTest() {
        castleSettings.baseHealth = 200;
        BuildTutorialCanvas(content, canvas);
        Gm().hasCompletedTapTutorial = true;
        Tick();
    }
    TutorialManager& Tm() { return *TutorialManager::instance; }
    // The screen overlay and the countdown are not in this list, so Shown is empty during a
    // countdown and the overlay needs its own check.
    std::vector<engine::GameObject*> Panels() {
        return {Cm().pausePanel, Cm().moralePanel, Cm().upgradePanel, Cm().gadgetPanel, Cm().rewardedVideoPanel,
                Cm().gameOverPanel};
    }
    // Gives the names in the order of Panels. Comparing it with a list of one name proves both
    // that this panel is up and that no other is.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (engine::GameObject* panel : Panels())
            if (panel->activeSelf()) names.push_back(panel->name);
        return names;
    }
    // Nothing of a tutorial step is left over play.
    void ExpectNoStepShown() {
        for (engine::GameObject* o : {Cm().tutorialScreenOverlay, Tm().moraleNotificationArrow, Tm().upgradeNotificationArrow,
                                      Tm().upgradeTutorialContainerPart2})
            EXPECT_FALSE(o->activeSelf()) << o->name;
        // The morale step moves its container out of the HUD to the canvas, so the parent tells
        // whether it was put back.
        EXPECT_EQ(Tm().moraleContainer->gameObject->transform.Parent(), &Cm().hudContainerRectTransform->gameObject->transform)
            << "the morale face is back in the HUD";
        // Later siblings are drawn over earlier ones, so a lower index than the overlay's means
        // the button is covered again.
        EXPECT_LT(Tm().upgradeContainer->gameObject->transform.GetSiblingIndex(),
                  Cm().tutorialScreenOverlay->transform.GetSiblingIndex())
            << "the upgrade button is under the overlay again";
    }
    void Seconds(double s) {
        // Rounded to the nearest frame: 4 seconds gives 80 frames of 0.05.
        for (int i = 0; i < static_cast<int>(s * 20 + 0.5); ++i) Tick(0.05);
    }
};

// One thing that can hold the screen when an event arrives, with the call that brings it up and
// the state that proves it is up.
struct UpCase {
    const char* name;
    // The managers come in as arguments, so the table's lambdas capture nothing.
    std::function<void(GameManager&, CanvasManager&, TutorialManager&)> open;
    GameState state;
};

// Seven things on screen meet two events, less the one pair that is skipped, which makes 13
// passes. Each must end in plain play, because the next pass starts from there.
TEST_F(RunEventTest, TheFallOrABossRewardTakesTheScreenFromWhateverWasUpAndPlayResumesPlain) {
    const UpCase ups[] = {
        {"pause", [](GameManager&, CanvasManager& c, TutorialManager&) { c.EnablePausePanel(true); }, GameState::Pause},
        {"morale panel",
         [](GameManager& g, CanvasManager& c, TutorialManager&) {
             // Unset, opening the panel would also complete the morale tutorial, and this case is
             // about the plain panel.
             g.hasCompletedMoraleTutorial = true;
             c.EnableMoralePanel(true);
         },
         GameState::MoraleSystem},
        {"upgrade screen",
         [](GameManager& g, CanvasManager& c, TutorialManager&) {
             // Without this flag the same call would start part 2 of the upgrade tutorial, which
             // is the last case of the table.
             g.hasCompletedUpgradeTutorial = true;
             c.EnableUpgradePanel(true);
         },
         GameState::Upgrade},
        {"gadget choice", [](GameManager&, CanvasManager& c, TutorialManager&) { c.EnableGadgetPanel(true); }, GameState::Gadget},
        {"morale tutorial", [](GameManager&, CanvasManager&, TutorialManager& t) { t.EnableMoraleTutorial(); },
         GameState::MoraleTutorial},
        {"upgrade tutorial, part 1", [](GameManager&, CanvasManager&, TutorialManager& t) { t.EnableUpgradeTutorialPart1(); },
         GameState::UpgradeTutorialPart1},
        {"upgrade tutorial, part 2", [](GameManager&, CanvasManager& c, TutorialManager&) { c.EnableUpgradePanel(true); },
         GameState::UpgradeTutorialPart2},
    };
    struct Event {
        const char* name;
        // Chooses both what triggers the event and which panel, state and way back to play are
        // expected.
        bool fall;
    };
    for (const UpCase& up : ups) {
        for (const Event event : {Event{"the fall", true}, Event{"a boss's reward", false}}) {
            if (!event.fall && up.state == GameState::Gadget) continue;  // one boss at a time
            SCOPED_TRACE(std::string(event.name) + " over the " + up.name);
            // Reset before open runs, because earlier passes set these flags and the tutorial
            // steps need them unset. The cases for the plain panels set their own again.
            Gm().hasCompletedMoraleTutorial = Gm().hasCompletedUpgradeTutorial = false;
            auto* castle = rt.CreateObject("Castle")->AddComponent<CastleController>();  // one not yet revived
            castle->settings = &castleSettings;
            Tick();
            // Stops here if the pass before left a panel up, which would otherwise be blamed on
            // this one.
            ASSERT_TRUE(Shown().empty());
            up.open(Gm(), Cm(), Tm());
            // Confirms the starting point, since an event over an empty screen would prove nothing
            // about taking it over.
            ASSERT_EQ(Gm().gameState, up.state);
            if (event.fall)
                castle->DamageCastle(10000, false);
            else
                Cm().EnableGadgetPanel(true);

            const char* eventPanel = event.fall ? "RewardedVideoPanel" : "GadgetPanel";
            EXPECT_EQ(Shown(), std::vector<std::string>{eventPanel});
            EXPECT_EQ(Gm().gameState, event.fall ? GameState::RewardedVideo : GameState::Gadget);
            EXPECT_TRUE(Cm().screenOverlay->activeSelf());
            ExpectNoStepShown();
            // The flags are checked only for the three tutorial states, as the plain morale and
            // upgrade cases set one themselves.
            const bool step = up.state == GameState::MoraleTutorial || up.state == GameState::UpgradeTutorialPart1 ||
                              up.state == GameState::UpgradeTutorialPart2;
            if (step) {
                EXPECT_FALSE(Gm().hasCompletedMoraleTutorial || Gm().hasCompletedUpgradeTutorial)
                    << "a withdrawn step is not completed: it comes again at its next cue";
            }

            if (event.fall) {
                // Closes the offer as accepted, so the countdown runs and play comes back.
                Cm().EnableRewardedVideoPanel(false, true);
                EXPECT_EQ(Gm().gameState, GameState::Countdown);
                EXPECT_TRUE(Shown().empty());
                // Long enough for the countdown to end and for a postponed gadget choice to open
                // again.
                Seconds(4);
                if (up.state == GameState::Gadget) {
                    // The choice the fall put off comes back once play has resumed.
                    EXPECT_EQ(Shown(), std::vector<std::string>{"GadgetPanel"});
                    EXPECT_EQ(Gm().gameState, GameState::Gadget);
                    // Closing the returned choice brings this pass to the same end as the others,
                    // so the checks below hold for all of them.
                    Cm().EnableGadgetPanel(false);
                }
            } else {
                Cm().EnableGadgetPanel(false);
            }
            EXPECT_EQ(Gm().gameState, GameState::InGame);
            EXPECT_EQ(engine::Time::timeScale(), 1);
            EXPECT_TRUE(Shown().empty());
            EXPECT_FALSE(Cm().screenOverlay->activeSelf());
            ExpectNoStepShown();
        }
    }
}

// A player's control in the same frame as the event, after it: refused while the event's panel
// or the countdown is up, opening and closing alike.
TEST_F(RunEventTest, NoPlayerPanelOpensOrClosesOverTheOfferTheCountdownTheChoiceOrGameOver) {
    // One castle serves all four moments: its first fall brings the offer and, once revived, its
    // second brings game over.
    auto* castle = rt.CreateObject("Castle")->AddComponent<CastleController>();
    castle->settings = &castleSettings;
    Tick();
    // With the tutorials done, the morale and upgrade controls stand for plain panels, so a
    // refusal comes from the event and not from a tutorial step.
    Gm().hasCompletedMoraleTutorial = Gm().hasCompletedUpgradeTutorial = true;
    const std::function<void(bool)> controls[] = {[this](bool on) { Cm().EnablePausePanel(on); },
                                                  [this](bool on) { Cm().EnableMoralePanel(on); },
                                                  [this](bool on) { Cm().EnableUpgradePanel(on); }};
    // A point in the run where the player's controls must be refused; reach goes there from the
    // moment before it.
    struct Moment {
        const char* name;
        std::function<void()> reach;
        GameState state;
    };
    // The order matters, since each moment starts where the last one ended: choice, offer,
    // countdown, game over.
    const Moment moments[] = {
        {"gadget choice", [this] { Cm().EnableGadgetPanel(true); }, GameState::Gadget},
        {"revive offer",
         [this, castle] {
             // The choice is closed first so that the fall comes in plain play. Left open, it
             // would be put off and come back after the countdown.
             Cm().EnableGadgetPanel(false);
             castle->DamageCastle(10000, false);
         },
         GameState::RewardedVideo},
        {"countdown", [this] { Cm().EnableRewardedVideoPanel(false, true); }, GameState::Countdown},
        {"game over",
         [this, castle] {
             // The countdown has to finish before the second fall. The castle has been revived by
             // then, so no new offer comes.
             Seconds(4);
             castle->DamageCastle(10000, false);
         },
         GameState::GameOver},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        m.reach();
        ASSERT_EQ(Gm().gameState, m.state);
        // Taken after the moment is reached, so it also covers the countdown, where the list is
        // empty.
        const std::vector<std::string> before = Shown();
        // Each control is tried both ways: opening must not cover the event's panel, and closing
        // must not hand play back early.
        for (const auto& control : controls) {
            control(true);
            control(false);
        }
        EXPECT_EQ(Gm().gameState, m.state);
        EXPECT_EQ(Shown(), before);
    }
}

} // namespace
