// Taps on buttons go where the player's taps go: the tool locates the button as drawn, the tap
// is handed to the UI and then to the battlefield. No tap that a button takes is also a command
// to the queue, and no path through the tutorials, panels or the revive leaves a run stuck.
#include <functional>

#include "app/GameSession.h"
#include "battle/CastleController.h"
#include "fx/AudioManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "ui/MainMenuUIManager.h"
#include "platform/runtime/Log.h"
#include "progression/ResourcesManager.h"
#include "ui/CanvasManager.h"

namespace {

using nlohmann::json;

// What a tap on the battlefield would change: the line (each character's number and health),
// the score and morale.
json Battlefield(const json& state) { return {state["queue"], state["score"], state["morale"]}; }

GameSession::Setup From(const char* save, uint64_t seed = 1, int width = 1920, int height = 1080,
                        const std::string& contentDir = "") {
    GameSession::Setup setup;
    setup.save = save;
    setup.seed = seed;
    setup.width = width;
    setup.height = height;
    setup.contentDir = contentDir;
    return setup;
}

void FellCastle() {
    ASSERT_TRUE(CastleController::instance);
    CastleController::instance->DamageCastle(1.0e6f, false);
}

struct ScreenCase {
    int width, height;
};
const ScreenCase kScreens[] = {{1920, 1080}, {1080, 1920}, {2400, 1080}};

// Each button that closes what it is on, with what opens it and the state after the close.
struct CloseCase {
    const char* name;
    std::function<void(GameSession&)> open;
    const char* button;
    const char* stateAfter;
};

TEST(TapPathTest, ATapOnAButtonThatClosesItsPanelNeverCommandsTheQueue) {
    const CloseCase cases[] = {
        {"pause", [](GameSession& s) { s.TapOn("PauseButton"); }, "ResumeButton", "InGame"},
        {"morale", [](GameSession& s) { s.TapOn("MoraleButton"); }, "MoralePanel/CloseButton", "InGame"},
        // The upgrade tutorial is not done: the screen opens with its second part over it.
        {"upgrade tutorial", [](GameSession& s) { s.TapOn("HUDUpgradeButton"); }, "UpgradeTutorialOkButton",
         "UpgradeTutorialPart2"},
        {"upgrade screen", [](GameSession&) {}, "UpgradePanel/CloseButton", "InGame"},
        {"gadget choice", [](GameSession&) { CanvasManager::instance->EnableGadgetPanel(true); }, "PickButton", "InGame"},
    };
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        GameSession s(From("tap", 7, screen.width, screen.height, ""));
        ASSERT_TRUE(s.Run("until MainMenu\nplay"));
        ASSERT_TRUE(s.Until("InGame", 900));
        s.Run("frames 30");  // past the input cool-down
        for (const CloseCase& c : cases) {
            SCOPED_TRACE(c.name);
            c.open(s);
            s.Run("frames 40");  // the panel has grown to its size
            const json before = s.State();
            ASSERT_NE(before["gameState"], "InGame") << "the panel opened";
            ASSERT_TRUE(s.TapOn(c.button));
            s.Run("frames 40");  // a shot would have landed by now
            const json after = s.State();
            EXPECT_EQ(after["gameState"], c.stateAfter);
            EXPECT_EQ(Battlefield(after), Battlefield(before));
        }
    }
}

TEST(TapPathTest, TheLocateLineGivesTheDrawnRectangleAndRefusesUnknownNames) {
    GameSession s(From("all", 1, 1920, 1080, ""));
    ASSERT_TRUE(s.Run("until MainMenu\nplay"));
    ASSERT_TRUE(s.Until("InGame", 900));
    const json hidden = s.Locate("PausePanel/ResumeButton");
    EXPECT_EQ(hidden["active"], false) << "it exists but is not shown";
    EXPECT_GT(hidden["w"].get<double>(), 0);

    const json pause = s.Locate("PauseButton");
    EXPECT_EQ(pause["locate"], "PauseButton");
    EXPECT_EQ(pause["active"], true);
    const double x = pause["x"].get<double>(), y = pause["y"].get<double>();
    const double w = pause["w"].get<double>(), h = pause["h"].get<double>();
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 10);
    // The rectangle is the button's on screen: just outside it a tap misses, just inside it hits.
    auto tap = [&](double tx, double ty) { s.Run("tap " + std::to_string(tx) + " " + std::to_string(ty) + "\nframes 1"); };
    tap(x + w / 2, y - 2);
    EXPECT_EQ(s.StateName(), "InGame");
    tap(x + 2, y + 2);
    EXPECT_EQ(s.StateName(), "Pause");
    ASSERT_TRUE(s.TapOn("ResumeButton"));
    s.Run("frames 1");
    tap(x + w - 2, y + h - 2);
    EXPECT_EQ(s.StateName(), "Pause");

    EXPECT_NE(s.Try("locate NoSuchButton").find("no element is named 'NoSuchButton'"), std::string::npos);
    EXPECT_NE(s.Try("locate PausePanel/NoSuchButton").find("no element"), std::string::npos);
    EXPECT_NE(s.Try("locate").find("locate needs the name"), std::string::npos);
}

TEST(TapPathTest, AfterTheMoraleTutorialItsButtonLiesUnderTheOverlayAgain) {
    GameSession s(From("tap", 7, 1920, 1080, ""));
    ASSERT_TRUE(s.Run("until MainMenu\nplay"));
    ASSERT_TRUE(s.Until("InGame", 900));
    s.Run("frames 30");
    // Shots until a killed ally lowers morale (or a let-in enemy, on the right).
    for (int i = 0; i < 60 && s.StateName() == "InGame"; ++i) {
        const json front = s.State()["queue"][0];
        s.Run(front["charType"] == "Ally" ? "tap 300 540\nframes 20" : "tap 1600 540\nframes 20");
    }
    ASSERT_EQ(s.StateName(), "MoraleTutorial");
    ASSERT_TRUE(s.TapOn("MoraleButton"));
    s.Run("frames 40");
    ASSERT_TRUE(s.TapOn("MoralePanel/CloseButton"));
    s.Run("frames 2");
    ASSERT_EQ(s.StateName(), "InGame");

    // Gold arrives: the upgrade tutorial points at its button; the morale face must not answer.
    ResourcesManager::instance->IncreaseGoldAndPlayEffect(5);
    ASSERT_EQ(s.StateName(), "UpgradeTutorialPart1");
    ASSERT_TRUE(s.TapOn("MoraleButton"));
    s.Run("frames 40");
    EXPECT_EQ(s.StateName(), "UpgradeTutorialPart1") << "the face is under the overlay";
    ASSERT_TRUE(s.TapOn("HUDUpgradeButton"));
    s.Run("frames 40");
    ASSERT_TRUE(s.TapOn("UpgradeTutorialOkButton"));
    ASSERT_TRUE(s.TapOn("UpgradePanel/CloseButton"));
    s.Run("frames 2");
    EXPECT_EQ(s.StateName(), "InGame");
    EXPECT_EQ(s.Locate("TutorialScreenOverlay")["active"], false);
}

TEST(TapPathTest, NoPanelOpensDuringTheCountdownAndPlayResumesWithNothingUp) {
    GameSession s(From("all", 7, 1920, 1080, ""));
    ASSERT_TRUE(s.Run("until MainMenu\nplay"));
    ASSERT_TRUE(s.Until("InGame", 900));
    FellCastle();
    ASSERT_EQ(s.StateName(), "RewardedVideo");
    s.Run("frames 40");
    ASSERT_TRUE(s.TapOn("ReviveButton"));
    s.Run("frames 2");
    ASSERT_EQ(s.StateName(), "Countdown");
    // The HUD is under the countdown's overlay; the panels refuse to open in any case.
    s.TapOn("MoraleButton");
    s.TapOn("PauseButton");
    s.Run("frames 2");
    EXPECT_EQ(s.StateName(), "Countdown");
    CanvasManager::instance->EnableMoralePanel(true);
    CanvasManager::instance->EnablePausePanel(true);
    EXPECT_EQ(s.StateName(), "Countdown");
    ASSERT_TRUE(s.Until("InGame", 600));
    const json state = s.State();
    EXPECT_EQ(state["timeScale"], 1);
    for (const json& panel : state["panels"]) EXPECT_EQ(panel["shown"], false) << panel["name"];
    EXPECT_EQ(s.Locate("TutorialScreenOverlay")["active"], false);
    EXPECT_EQ(s.Locate("ScreenOverlay")["active"], false);
}

TEST(TapPathTest, TheUpgradeScreenIsInertUntilTheTutorialStepIsConfirmed) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        GameSession s(From("tap", 7, screen.width, screen.height, ""));
        ASSERT_TRUE(s.Run("until MainMenu\nplay"));
        ASSERT_TRUE(s.Until("InGame", 900));
        ASSERT_TRUE(s.TapOn("HUDUpgradeButton"));
        s.Run("frames 40");
        ASSERT_EQ(s.StateName(), "UpgradeTutorialPart2");
        // Where the screen's own buttons are drawn clear of the step's box (whose own button
        // may lie over one of them).
        const json box = s.Locate("UpgradeTutorialPart2/Box");
        auto inBox = [&](double x, double y) {
            return x >= box["x"].get<double>() && x <= box["x"].get<double>() + box["w"].get<double>() &&
                   y >= box["y"].get<double>() && y <= box["y"].get<double>() + box["h"].get<double>();
        };
        int tapped = 0;
        for (const char* control : {"UpgradePanel/CloseButton", "BuyUpgradeButton", "Tree_WeaponDamage/UpgradeButton1"}) {
            const json at = s.Locate(control);
            const double x0 = at["x"].get<double>(), y0 = at["y"].get<double>();
            const double w = at["w"].get<double>(), h = at["h"].get<double>();
            for (const auto& [x, y] : {std::pair{x0 + w / 2, y0 + h / 2}, std::pair{x0 + 3, y0 + h - 3},
                                       std::pair{x0 + w - 3, y0 + h - 3}, std::pair{x0 + 3, y0 + 3}}) {
                if (inBox(x, y)) continue;
                s.Run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2");
                ++tapped;
                EXPECT_EQ(s.StateName(), "UpgradeTutorialPart2") << control;
                break;
            }
        }
        EXPECT_GE(tapped, 2);
        CanvasManager::instance->EnableUpgradePanel(false);  // no other way round the step either
        EXPECT_EQ(s.StateName(), "UpgradeTutorialPart2");
        EXPECT_EQ(s.Locate("UpgradeTutorialPart2")["active"], true);
        ASSERT_TRUE(s.TapOn("UpgradeTutorialOkButton"));
        ASSERT_TRUE(s.TapOn("UpgradePanel/CloseButton"));
        s.Run("frames 2");
        EXPECT_EQ(s.StateName(), "InGame");
        EXPECT_EQ(s.Locate("TutorialScreenOverlay")["active"], false);
    }
}

// Plays the tap tutorial to its end through taps on the two halves; false if it never ends.
bool PlayTapTutorial(GameSession& s) {
    if (!s.Until("TapTutorialPart1", 900)) return false;
    for (int i = 0; i < 40 && s.StateName() == "TapTutorialPart1"; ++i) s.Run("tap 1600 540\nframes 20");
    if (!s.Until("TapTutorialPart2", 900)) return false;
    for (int i = 0; i < 80 && s.StateName() == "TapTutorialPart2"; ++i) s.Run("tap 300 540\nframes 20");
    return s.StateName() == "InGame";
}

TEST(TapPathTest, TheMoraleAndUpgradeTutorialsWaitForTheEndOfTheTapTutorial) {
    struct Case {
        const char* name;
        const char* file;
        const char* pointer;
        json value;
    };
    const Case cases[] = {
        // A passive coin every two spawns arrives while the tutorial's enemies are still shot.
        {"early coin", "battle/waves.json", "/charactersSpawnedUntilDrop", 2},
        // Each tutorial kill lowers morale.
        {"morale loss", "tutorial/tutorial.json", "/enemyCharacter/moraleAmountWhenKilled", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCopy content;
        content.Set(c.file, c.pointer, c.value);
        GameSession s(From("none", 5, 1920, 1080, content.Dir()));
        ASSERT_TRUE(s.Run("until MainMenu\nplay"));
        EXPECT_TRUE(PlayTapTutorial(s)) << "state " << s.StateName();
        EXPECT_EQ(s.State()["timeScale"], 1);
        // In play the tutorial may begin; its button is shown then.
        for (const char* button : {"PauseButton", "MoraleButton", "HUDUpgradeButton"})
            EXPECT_EQ(s.Locate(button)["active"], true) << button;
    }
}

TEST(TapPathTest, ARevivalDuringTheTapTutorialGoesOnWithTheTutorial) {
    GameSession s(From("none", 5, 1920, 1080, ""));
    ASSERT_TRUE(s.Run("until MainMenu\nplay"));
    ASSERT_TRUE(s.Until("TapTutorialPart1", 900));
    s.Run("tap 1600 540\nframes 20");
    FellCastle();
    s.Run("frames 40");
    ASSERT_TRUE(s.TapOn("ReviveButton"));
    ASSERT_TRUE(s.Until("TapTutorialPart1", 600)) << "the countdown resumed " << s.StateName();
    EXPECT_EQ(s.State()["timeScale"], 1);
    EXPECT_TRUE(PlayTapTutorial(s));
}

TEST(TapPathTest, ARestartOrAReloadStartsTheTapTutorialAfresh) {
    // A game over during the tutorial stops time; the restarted walk-in runs all the same.
    {
        GameSession s(From("none", 5, 1920, 1080, ""));
        ASSERT_TRUE(s.Run("until MainMenu\nplay"));
        ASSERT_TRUE(s.Until("TapTutorialPart1", 900));
        FellCastle();
        s.Run("frames 40");
        ASSERT_TRUE(s.TapOn("DeclineButton"));
        s.Run("frames 40");
        ASSERT_EQ(s.StateName(), "GameOver");
        ASSERT_TRUE(s.TapOn("GameOverPanel/RestartButton"));
        s.Run("frames 1");
        EXPECT_EQ(s.State()["timeScale"], 1);
        EXPECT_TRUE(PlayTapTutorial(s));
    }
    // A scene loaded again in part 2 begins with part 1's allies, not the old scene's state.
    {
        GameSession s(From("none", 5, 1920, 1080, ""));
        ASSERT_TRUE(s.Run("until MainMenu\nplay"));
        ASSERT_TRUE(s.Until("TapTutorialPart1", 900));
        for (int i = 0; i < 40 && s.StateName() == "TapTutorialPart1"; ++i) s.Run("tap 1600 540\nframes 20");
        ASSERT_TRUE(s.Until("TapTutorialPart2", 900));
        s.Run("play");
        EXPECT_TRUE(s.Until("LoadingQueue", 300)) << "the new scene's walk-in sets its own state";
        s.Run("tap 300 540\nframes 20");  // a shot would step the line and let a wave enemy in
        ASSERT_TRUE(s.Until("TapTutorialPart1", 900));
        const json part1 = s.State();
        for (const json& c : part1["queue"]) EXPECT_EQ(c["charType"], "Ally");
        EXPECT_TRUE(PlayTapTutorial(s));
    }
}

TEST(TapPathTest, ContentThatWouldEndTheTapTutorialUnfinishedIsRefused) {
    struct Case {
        const char* file;
        const char* pointer;
        json value;
        const char* message;
    };
    const Case cases[] = {
        {"tutorial/tutorial.json", "/enemyCharacter/isBoss", true, "tutorial.json: field 'enemyCharacter.isBoss'"},
        {"battle/battlefield.json", "/castle/baseDamage", 0, "battlefield.json: field 'castle.baseDamage'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ContentCopy content;
        content.Set(c.file, c.pointer, c.value);
        engine::LogCapture log;
        GameSession s(From("none", 1, 1920, 1080, content.Dir()));
        ASSERT_TRUE(s.Run("until MainMenu\nplay\nframes 30"));
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_EQ(s.Locate("ContentErrorCanvas")["active"], true) << "the scene stops visibly";
        EXPECT_EQ(s.State()["queue"], nullptr) << "no battlefield is built";
    }
}

// In play nothing is up: no panel, no overlay, and time runs.
void ExpectPlainPlayIfInGame(GameSession& s, const std::string& step) {
    const json state = s.State();
    if (state["gameState"] != "InGame") return;
    EXPECT_EQ(state["timeScale"], 1) << step;
    for (const json& panel : state["panels"]) EXPECT_EQ(panel["shown"], false) << step << ": " << panel["name"];
    for (const char* overlay : {"TutorialScreenOverlay", "ScreenOverlay", "UpgradeTutorialPart2"})
        EXPECT_EQ(s.Locate(overlay)["active"], false) << step << ": " << overlay;
}

// Taps every control of the HUD that is shown; under a tutorial step's overlay none answers.
void TapTheHud(GameSession& s, const std::string& step) {
    for (const char* control : {"PauseButton", "MoraleButton", "HUDUpgradeButton"}) {
        if (s.Locate(control)["active"] != true) continue;
        s.TapOn(control);
        s.Run("frames 2");
        ExpectPlainPlayIfInGame(s, step + ", " + control);
    }
}

TEST(TapPathTest, AFirstRunThroughEveryTutorialARevivalAndARestartNeverStandsInPlayWithSomethingUp) {
    GameSession s(From("none", 5));
    ASSERT_TRUE(s.Run("until MainMenu\nplay"));
    ASSERT_TRUE(PlayTapTutorial(s));
    ExpectPlainPlayIfInGame(s, "after the tap tutorial");

    // Play on (kill allies, let enemies in) until a morale loss starts the morale tutorial.
    for (int i = 0; i < 60 && s.StateName() == "InGame"; ++i) {
        const json front = s.State()["queue"][0];
        s.Run(front["charType"] == "Ally" ? "tap 300 540\nframes 20" : "tap 1600 540\nframes 20");
        ExpectPlainPlayIfInGame(s, "play before the morale tutorial");
    }
    ASSERT_EQ(s.StateName(), "MoraleTutorial");
    TapTheHud(s, "morale tutorial");  // the face is the one control that answers
    ASSERT_EQ(s.StateName(), "MoraleSystem");
    s.Run("frames 40");
    ASSERT_TRUE(s.TapOn("MoralePanel/CloseButton"));
    s.Run("frames 2");
    ExpectPlainPlayIfInGame(s, "after the morale panel");

    // Shoot on until gold comes in and the upgrade tutorial points at its button.
    for (int i = 0; i < 200 && s.StateName() == "InGame"; ++i) {
        s.Run("tap 300 540\nframes 20");
        ExpectPlainPlayIfInGame(s, "play before the upgrade tutorial");
    }
    ASSERT_EQ(s.StateName(), "UpgradeTutorialPart1");
    TapTheHud(s, "upgrade tutorial part 1");  // only the upgrade button answers
    ASSERT_EQ(s.StateName(), "UpgradeTutorialPart2");
    s.Run("frames 40");
    TapTheHud(s, "upgrade tutorial part 2");
    EXPECT_EQ(s.StateName(), "UpgradeTutorialPart2");
    ASSERT_TRUE(s.TapOn("UpgradeTutorialOkButton"));
    ASSERT_TRUE(s.TapOn("UpgradePanel/CloseButton"));
    s.Run("frames 2");
    ExpectPlainPlayIfInGame(s, "after the upgrade tutorial");

    FellCastle();
    s.Run("frames 40");
    ASSERT_TRUE(s.TapOn("ReviveButton"));
    s.Run("frames 2");
    TapTheHud(s, "countdown");
    EXPECT_EQ(s.StateName(), "Countdown");
    ASSERT_TRUE(s.Until("InGame", 600));
    ExpectPlainPlayIfInGame(s, "after the countdown");

    FellCastle();
    s.Run("frames 40");
    ASSERT_EQ(s.StateName(), "GameOver");
    ASSERT_TRUE(s.TapOn("GameOverPanel/RestartButton"));
    ASSERT_TRUE(s.Until("InGame", 900)) << "the restarted run starts as normal play";
    ExpectPlainPlayIfInGame(s, "after the restart");
}

// The picture a switch of that panel (or of the menu) shows now.
const engine::Sprite* SwitchPicture(const char* parent, const char* name) {
    engine::GameObject* root = engine::Runtime::Current().FindObject(parent, true);
    engine::GameObject* button = root ? root->FindInChildren(name) : nullptr;
    auto* image = button ? button->GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

TEST(TapPathTest, EverySoundSwitchShowsTheAudioStateWhenItIsShown) {
    GameSession s(From("all"));
    ASSERT_TRUE(s.Run("until MainMenu\nframes 30"));
    ASSERT_TRUE(s.TapOn("MusicButton"));  // music off in the menu
    s.Run("frames 1");
    ASSERT_TRUE(AudioManager::instance->IsMusicMuted());

    s.Run("play");
    ASSERT_TRUE(s.Until("InGame", 900));
    ASSERT_TRUE(s.TapOn("PauseButton"));
    s.Run("frames 40");
    CanvasManager& cm = *CanvasManager::instance;
    EXPECT_EQ(SwitchPicture("PausePanel", "MusicButton"), cm.musicButtonDisabledSprite);
    EXPECT_EQ(SwitchPicture("PausePanel", "SoundButton"), cm.soundEffectButtonSprite);
    ASSERT_TRUE(s.TapOn("PausePanel/SoundButton"));  // effects off in the run
    s.Run("frames 1");
    EXPECT_TRUE(AudioManager::instance->IsSoundEffectMuted());
    EXPECT_EQ(SwitchPicture("PausePanel", "SoundButton"), cm.soundEffectButtonDisabledSprite);

    ASSERT_TRUE(s.TapOn("PausePanel/MainMenuButton"));
    ASSERT_TRUE(s.Until("MainMenu", 900));
    s.Run("frames 30");
    ASSERT_TRUE(MainMenuUIManager::instance);
    const MainMenuUIManager& menu = *MainMenuUIManager::instance;
    EXPECT_EQ(SwitchPicture("MainMenu", "MusicButton"), menu.musicButtonDisabledSprite);
    EXPECT_EQ(SwitchPicture("MainMenu", "SoundButton"), menu.soundEffectButtonDisabledSprite);
    ASSERT_TRUE(s.TapOn("MusicButton"));  // the first tap unmutes, and the picture says so
    s.Run("frames 1");
    EXPECT_FALSE(AudioManager::instance->IsMusicMuted());
    EXPECT_EQ(SwitchPicture("MainMenu", "MusicButton"), menu.musicButtonSprite);
}

} // namespace
