/*
 * Runs the tap, morale and upgrade tutorials over the HUD and checks their states, time scale,
 * overlay and completion flags. A step is started through the tutorial manager, and opening the
 * matching panel through the canvas manager completes it or moves it on. Each step that points at
 * a HUD container also lifts it over the dimming overlay and later puts it below again, which the
 * tests follow by parent and sibling index. The morale and upgrade steps start only in plain play
 * with the tap tutorial done, so the fixture sets that up first.
 */
#include <functional>

#include "core/CharacterData.h"
#include "persistence/GameData.h"
#include "platform/ui/RectTransform.h"
#include "scenes/TutorialCanvas.h"
#include "ui/HudFixture.h"
#include "ui/TutorialManager.h"

namespace {

// The shipped HUD with the tutorials built over it, in play after the tap tutorial, with the
// morale and upgrade tutorials not done.
class TutorialTest : public HudTest {
protected:
    // The tutorial objects are built before the frame runs, so that they have had their first
    // frame when a test begins.
    TutorialTest() {
        BuildTutorialCanvas(content, canvas);
        Gm().hasCompletedTapTutorial = true;
        Tick();
    }
    TutorialManager& Tm() { return *TutorialManager::instance; }
    // A null object counts as not shown.
    bool Shown(engine::GameObject* o) { return o && o->activeSelf(); }
    bool OverlayShown() { return Shown(Cm().tutorialScreenOverlay); }
    engine::Transform* ParentOf(engine::ui::RectTransform* r) { return r->gameObject->transform.Parent(); }
    // The place among the siblings decides what covers what, as a later sibling is drawn over an
    // earlier one.
    int Index(engine::ui::RectTransform* r) { return r->gameObject->transform.GetSiblingIndex(); }
    // Uses the parent the container has at the time of the call, which matters for the morale
    // container because it changes parent. With five children the result is 4.
    int LastIndex(engine::ui::RectTransform* r) {
        return static_cast<int>(ParentOf(r)->Children().size()) - 1;
    }
};

TEST_F(TutorialTest, TheSceneGetsAManagerWithTheTutorialRecordsAndHiddenScreens) {
    ASSERT_TRUE(TutorialManager::instance);
    ASSERT_NE(Tm().allyTutorialCharacterData, nullptr);
    ASSERT_NE(Tm().enemyTutorialCharacterData, nullptr);
    EXPECT_EQ(Tm().allyTutorialCharacterData->charType, CharType::Ally);
    EXPECT_EQ(Tm().enemyTutorialCharacterData->charType, CharType::Enemy);
    // The record depends on progress: the ally's until part 1 is marked as done, the enemy's from
    // then on.
    EXPECT_EQ(Tm().GetTutorialCharacterData(), Tm().allyTutorialCharacterData);
    Tm().hasCompletedTapTutorialPart1 = true;
    EXPECT_EQ(Tm().GetTutorialCharacterData(), Tm().enemyTutorialCharacterData);
    for (engine::GameObject* o : {Tm().tapTutorialContainerPart1, Tm().tapTutorialContainerPart2, Tm().moraleNotificationArrow,
                                  Tm().upgradeNotificationArrow, Tm().upgradeTutorialContainerPart2}) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf()) << o->name;
    }
    // The upgrade container is lifted and sunk by sibling index, which can place it over or under
    // the overlay only if both have the same parent.
    EXPECT_EQ(ParentOf(Tm().upgradeContainer), Cm().tutorialScreenOverlay->transform.Parent())
        << "the overlay shares the upgrade container's parent";
}

// One tutorial step with what must hold right after its call, before any frame passes.
struct StepCase {
    const char* name;
    std::function<void(TutorialManager&)> step;
    GameState state;
    float timeScale;
    bool overlay;
};

// The tap parts need a moving battle, so they run at time scale 1 with no overlay. The other steps
// stop time and dim the screen.
TEST_F(TutorialTest, EachStepSetsItsStateTimeScaleAndOverlay) {
    const StepCase cases[] = {
        {"tap part 1", [](TutorialManager& t) { t.EnableTapTutorialPart1(); }, GameState::TapTutorialPart1, 1, false},
        {"tap part 2", [](TutorialManager& t) { t.EnableTapTutorialPart2(); }, GameState::TapTutorialPart2, 1, false},
        {"morale", [](TutorialManager& t) { t.EnableMoraleTutorial(); }, GameState::MoraleTutorial, 0, true},
        {"upgrade part 1", [](TutorialManager& t) { t.EnableUpgradeTutorialPart1(); }, GameState::UpgradeTutorialPart1, 0, true},
        {"upgrade part 2", [](TutorialManager& t) { t.EnableUpgradeTutorialPart2(); }, GameState::UpgradeTutorialPart2, 0, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No step is completed in this loop, so state and overlay are put back by hand. The morale
        // and upgrade part 1 steps would be refused from any state but InGame.
        Gm().SetGameState(GameState::InGame);
        Cm().EnableTutorialScreenOverlay(false);
        c.step(Tm());
        EXPECT_EQ(Gm().gameState, c.state);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
        EXPECT_EQ(OverlayShown(), c.overlay);
    }
}

// Both conditions are tested apart: the first three cases lack the finished tap tutorial, even in
// play, and the last two have it but are not in play.
TEST_F(TutorialTest, TheMoraleAndUpgradeStepsWaitForPlainPlayAfterTheTapTutorial) {
    struct Case {
        const char* name;
        bool tapTutorialDone;
        GameState state;
    };
    const Case cases[] = {
        {"tap tutorial part 2", false, GameState::TapTutorialPart2},
        {"between the tap tutorial's parts", false, GameState::TapTutorial},
        {"in play before the tap tutorial's end", false, GameState::InGame},
        {"gadget choice", true, GameState::Gadget},
        {"countdown", true, GameState::Countdown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gm().hasCompletedTapTutorial = c.tapTutorialDone;
        Gm().SetGameState(c.state);
        // Read after the state is set, so a change of time scale made by SetGameState is not taken
        // for one made by the steps.
        const float timeScale = engine::Time::timeScale();
        // Both calls must leave no trace: state, time scale, overlay, arrows and the morale
        // container's parent stay as they were.
        Tm().EnableMoraleTutorial();
        Tm().EnableUpgradeTutorialPart1();
        EXPECT_EQ(Gm().gameState, c.state);
        EXPECT_EQ(engine::Time::timeScale(), timeScale);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(Shown(Tm().moraleNotificationArrow));
        EXPECT_FALSE(Shown(Tm().upgradeNotificationArrow));
        EXPECT_EQ(ParentOf(Tm().moraleContainer), &Cm().hudContainerRectTransform->gameObject->transform);
    }
}

TEST_F(TutorialTest, CompletingTapPart1KeepsTheTimeScaleAndMarksThePart) {
    // The fixture marks the tap tutorial as done, so this is undone to play it from the start.
    Gm().hasCompletedTapTutorial = false;
    Tm().EnableTapTutorialPart1();
    EXPECT_TRUE(Shown(Tm().tapTutorialContainerPart1));
    // Neither 0 nor 1, so a step that wrote either of the usual values would be noticed.
    engine::Time::SetTimeScale(0.5f);
    Tm().CompleteTapTutorialPart1();
    EXPECT_FALSE(Shown(Tm().tapTutorialContainerPart1));
    EXPECT_EQ(Gm().gameState, GameState::TapTutorial);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // Two separate flags: finishing part 1 sets its own and leaves the one for the whole tap
    // tutorial unset.
    EXPECT_TRUE(Tm().HasCompletedTapTutorialPart1());
    EXPECT_FALSE(Tm().HasCompletedTapTutorial()) << "only the scene's part flag";
}

TEST_F(TutorialTest, CompletingTheTapTutorialShowsTheButtonsPlaysAndSavesTheFlag) {
    Gm().hasCompletedTapTutorial = false;
    // Hidden first, so that finding the buttons shown afterwards is the work of
    // CompleteTapTutorial.
    Cm().EnableInGameButtons(false);
    Tm().EnableTapTutorialPart2();
    Tm().CompleteTapTutorial();
    EXPECT_FALSE(Shown(Tm().tapTutorialContainerPart2));
    EXPECT_EQ(Gm().gameState, GameState::InGame);
    for (engine::GameObject* o : {Cm().pauseButtonObj, Cm().moraleButtonObj, Cm().moraleTextObj, Cm().upgradeContainer})
        EXPECT_TRUE(Shown(o)) << o->name;
    // A fresh record takes the flags from the game manager. The other two tutorials must stay
    // unset, so finishing one does not mark the rest.
    GameData data;
    Gm().SaveData(data);
    EXPECT_TRUE(data.hasCompletedTapTutorial) << "the flag reaches the next save";
    EXPECT_FALSE(data.hasCompletedMoraleTutorial);
    EXPECT_FALSE(data.hasCompletedUpgradeTutorial);
}

TEST_F(TutorialTest, TheMoraleContainerIsLiftedOverTheOverlayAndPutBackInItsPlaceWithoutAJump) {
    engine::ui::RectTransform* morale = Tm().moraleContainer;
    // Place and position are noted before the lift, as both have to be the same again at the end.
    const int home = Index(morale);
    // The layout is brought up to date first, so the position read next is the settled one.
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::Vec3 at = morale->gameObject->transform.Position();
    Tm().EnableMoraleTutorial();
    // The overlay would cover the container in its HUD place, so it becomes the last child of the
    // canvas and is drawn on top.
    EXPECT_EQ(ParentOf(morale), &canvas->transform);
    EXPECT_EQ(Index(morale), LastIndex(morale));
    EXPECT_TRUE(Shown(Tm().moraleNotificationArrow));
    // A frame lets the layout run under the new parent. A container anchored wrongly there would
    // jump by more than the 0.001 allowed.
    Tick();
    EXPECT_NEAR(morale->gameObject->transform.Position().x, at.x, 1e-3);
    EXPECT_NEAR(morale->gameObject->transform.Position().y, at.y, 1e-3);

    Cm().EnableMoralePanel(true);  // opening the panel completes the tutorial
    EXPECT_EQ(Gm().gameState, GameState::MoraleSystem);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Shown(Tm().moraleNotificationArrow));
    EXPECT_TRUE(Gm().hasCompletedMoraleTutorial);
    EXPECT_EQ(ParentOf(morale), &Cm().hudContainerRectTransform->gameObject->transform);
    // Back at the very index it had, so the order of the HUD's children is unchanged.
    EXPECT_EQ(Index(morale), home);
    EXPECT_LT(Index(morale), Cm().tutorialScreenOverlay->transform.GetSiblingIndex()) << "under the overlay again";
    Tick();
    EXPECT_NEAR(morale->gameObject->transform.Position().x, at.x, 1e-3);
    EXPECT_NEAR(morale->gameObject->transform.Position().y, at.y, 1e-3);
}

// Opening the panel without the step must set the flag and leave the container alone, since there
// is no lift to undo.
TEST_F(TutorialTest, OpeningTheMoralePanelFirstCompletesTheTutorialUnseen) {
    const int home = Index(Tm().moraleContainer);
    Cm().EnableMoralePanel(true);
    EXPECT_TRUE(Gm().hasCompletedMoraleTutorial);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(ParentOf(Tm().moraleContainer), &Cm().hudContainerRectTransform->gameObject->transform);
    EXPECT_EQ(Index(Tm().moraleContainer), home) << "never lifted, it has not moved";
}

// Follows the upgrade tutorial from part 1 through the opening of the panel to the confirmation of
// part 2, and then a plain reopening.
TEST_F(TutorialTest, UpgradeTutorialLiftsThenSinksTheContainerAndRunsPart2UntilConfirmed) {
    engine::ui::RectTransform* up = Tm().upgradeContainer;
    engine::Transform* parent = ParentOf(up);
    EXPECT_FALSE(Tm().HasCompletedUpgradeTutorialPart1());
    Tm().EnableUpgradeTutorialPart1();
    // Unlike the morale container, this one keeps its parent and changes only its place among the
    // siblings.
    EXPECT_EQ(ParentOf(up), parent);
    EXPECT_EQ(Index(up), LastIndex(up)) << "over the overlay";
    EXPECT_TRUE(Shown(Tm().upgradeNotificationArrow));
    EXPECT_FALSE(Tm().HasCompletedUpgradeTutorialPart1()) << "only opening the panel marks part 1";

    // While the tutorial is not done, opening the panel ends part 1 and starts part 2 in the same
    // call.
    Cm().EnableUpgradePanel(true);
    EXPECT_EQ(Gm().gameState, GameState::UpgradeTutorialPart2);
    EXPECT_TRUE(Tm().HasCompletedUpgradeTutorialPart1());
    EXPECT_FALSE(Shown(Tm().upgradeNotificationArrow));
    // It sinks to the first place, below all its siblings, and does not return to the index it
    // started from.
    EXPECT_EQ(Index(up), 0);
    EXPECT_TRUE(Shown(Tm().upgradeTutorialContainerPart2));

    Cm().EnableUpgradePanel(false);  // no control but the step's own acts before its confirmation
    EXPECT_EQ(Gm().gameState, GameState::UpgradeTutorialPart2);
    EXPECT_TRUE(Shown(Cm().upgradePanel));
    // The other controls are refused as well, so neither can take the state away from the
    // unconfirmed step.
    Cm().EnablePausePanel(true);
    Cm().EnableMoralePanel(true);
    EXPECT_EQ(Gm().gameState, GameState::UpgradeTutorialPart2);

    // Confirming removes the overlay and the part 2 screen and sets the flag, but leaves closing
    // the panel to the player, so the state does not change yet.
    Tm().CompleteUpgradeTutorialPart2();
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Shown(Tm().upgradeTutorialContainerPart2));
    EXPECT_TRUE(Gm().hasCompletedUpgradeTutorial);
    EXPECT_EQ(Gm().gameState, GameState::UpgradeTutorialPart2) << "the panel stays open";
    // The same call that was refused before the confirmation now works, and the next opening gives
    // the plain upgrade state.
    Cm().EnableUpgradePanel(false);
    Cm().EnableUpgradePanel(true);
    EXPECT_EQ(Gm().gameState, GameState::Upgrade);
    EXPECT_EQ(Index(up), 0) << "the container stays first";
}

TEST_F(TutorialTest, OpeningTheUpgradePanelBeforeAnyGoldSkipsPart1) {
    // Part 1 has not been started here. Opening the panel marks it as done anyway, so it cannot
    // come up later and point at a panel the player has already found.
    Cm().EnableUpgradePanel(true);
    EXPECT_EQ(Gm().gameState, GameState::UpgradeTutorialPart2);
    EXPECT_TRUE(Tm().HasCompletedUpgradeTutorialPart1());
}

} // namespace
