/*
 * Boots the game from an edited copy of its content and checks that a change is either played or
 * refused with a message on screen and in the log. A Case names a file, the edit to its JSON, and
 * either the refusal or the checks to make in play. ContentInPlay copies, edits and boots, then
 * steps frames and sends taps for the test. Content path, save path and language are process-wide
 * settings, so they are set before the boot. The later tests cover the size of the character pool,
 * the untouched content, and loading pictures ahead of the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/GameObjectID.h"
#include "battle/ObjectPooler.h"
#include "battle/QueueController.h"
#include "fx/HitEffect.h"
#include "platform/render/ParticleSystem.h"
#include "core/GameManager.h"
#include "fx/AudioManager.h"
#include "persistence/GPGSManager.h"
#include "persistence/TempDir.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/GadgetManager.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "scenes/GameContent.h"
#include "scenes/GameScenes.h"

using nlohmann::json;

namespace {

// The whole game booted in this process from a copy of the shipped content with one value
// changed, over a save whose tutorials are done, so a run starts as normal play.
class ContentInPlay {
public:
    TempDir& dir;
    // A member is built before the constructor body runs, so this capture already holds what the
    // content load logs during the boot.
    engine::LogCapture log;
    std::unique_ptr<GameBoot> boot;  // outlives the runtime, whose hooks call into it
    engine::Runtime rt;
    // Read before the constructor points the content path at the copy. The copy is made from here,
    // and the destructor puts this path back.
    const std::string shipped = engine::Application::contentPath();

    using Change = std::pair<std::string, std::function<void(json&)>>;  // a file and what to change in it
    ContentInPlay(TempDir& d, const std::vector<Change>& changes) : dir(d) {
        std::filesystem::remove_all(dir / "content");
        std::filesystem::copy(shipped, dir / "content", std::filesystem::copy_options::recursive);
        for (const auto& [file, change] : changes) {
            std::ifstream in(dir / ("content/" + file));
            // The whole file is parsed, changed in memory and written back. nlohmann::json keeps
            // object keys sorted, so the copy may list its keys in another order than the shipped
            // file, while arrays keep theirs.
            json doc = json::parse(in);
            change(doc);
            engine::Files::WriteAll(dir / ("content/" + file), doc.dump(2));
        }
        std::filesystem::create_directories(dir / "save");
        std::ofstream(dir / "save/gatehold.save") << R"({"totalPlayTime": 0.0, "highScore": 0,
            "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})";
        engine::Application::SetContentPath(dir / "content");
        engine::Application::SetPersistentDataPath(dir / "save");
        // A fixed seed gives each boot the same sequence of random numbers, so a case meets the
        // same characters from run to run.
        engine::Random::InitState(1);
        engine::Localization::SetSystemLanguageOverride("en");
        engine::Camera::SetScreenSize({1920, 1080});
        engine::ui::Canvas::SetScreenSize({1920, 1080});
        rt.render = [] { engine::FramePresenter::LateUpdate(); };
        boot = BootGame();
        Until([] { return engine::SceneManager::GetActiveScene().name == "MainMenu"; });
    }
    ~ContentInPlay() {
        engine::Localization::SetSystemLanguageOverride("");
        // Later tests in the same process read contentPath() to find the shipped files; without
        // this they would look in the temporary copy.
        engine::Application::SetContentPath(shipped);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(1.0 / 60);
    }
    bool Until(const std::function<bool()>& done, int limit = 900) {
        // Returns at the first true answer without asking again. After the last frame the
        // condition is tested once more, so a change made by that frame still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // A run started as the menu's play button starts it; true when it reached play.
    bool Play() {
        GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
        Until([] { return engine::SceneManager::GetActiveScene().name == "Game"; });
        // The game state is reached later than the scene, so there is a second wait of up to 600
        // frames, 10 seconds of game time. The manager is looked up on each check instead of being
        // held across the scene change.
        return Until([] { return GameManager::instance && GameManager::instance->gameState == GameState::InGame; }, 600);
    }
    engine::GameObject* Find(const std::string& name) { return rt.FindObject(name, true); }
    std::string TextOf(const std::string& name) {
        engine::GameObject* o = Find(name);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        // A missing object or text gives a marker with its name, so a comparison fails with a
        // readable message instead of a null access.
        return t ? t->text : "(no text " + name + ")";
    }
    // A tap where the object is drawn, handed to the UI first as a player's tap is.
    void TapOn(const std::string& name) {
        engine::GameObject* o = Find(name);
        // ASSERT_TRUE leaves only this function. The calling case goes on after a failed tap, so
        // its later checks may fail as well.
        ASSERT_TRUE(o && o->activeInHierarchy()) << name;
        const auto r = o->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        // Aims at the centre of the rectangle: one at x 100 with width 40 is tapped at 120. The
        // tap is queued and needs the frames below to be handled.
        engine::InputSystem::QueueTap({r.x + r.width / 2, r.y + r.height / 2});
        Frames(2);
    }
};

// Exactly one of `refused` and `inPlay` is set in a row. `inPlay` is called without a check when
// `refused` is null, and calling an empty std::function throws. `name` becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct Case {
    const char* name;
    const char* file;
    std::function<void(json&)> change;
    const char* refused;  // the refusal the screen and the log name; null when the change is played
    std::function<void(ContentInPlay&)> inPlay;
};

// GoogleTest finds this overload by the type of its argument and uses it to print a case by name;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ContentInPlayTest : public ::testing::TestWithParam<Case> {};

TEST_P(ContentInPlayTest, AChangeIsPlayedOrRefusedOnScreen) {
    const Case& c = GetParam();
    TempDir dir;
    ContentInPlay game(dir, {{c.file, c.change}});
    if (!c.refused) {
        // A change meant to be played must let the run reach play; if it does not, the logged
        // errors are printed to show which field stood in the way.
        ASSERT_TRUE(game.Play()) << ::testing::PrintToString(game.log.Errors());
        EXPECT_FALSE(game.Find("ContentErrorCanvas"));
        EXPECT_FALSE(game.log.Contains("pool row")) << "every pooled template carries the tag its row names";
        c.inPlay(game);
        return;
    }
    // Play() is not used here, as it would wait for a state that a refused run does not reach. The
    // scene itself still changes to "Game", where the message is shown.
    GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
    game.Until([] { return engine::SceneManager::GetActiveScene().name == "Game"; });
    game.Frames(5);
    // The refusal is matched as a part of the text, in the log and on screen, so a row may give
    // just the file and field and leave out the rest of the sentence.
    EXPECT_TRUE(game.log.Contains(c.refused)) << ::testing::PrintToString(game.log.Errors());
    std::string shown = game.TextOf("Problems");
    std::replace(shown.begin(), shown.end(), '\n', ' ');  // wrapped to fit the screen
    EXPECT_NE(shown.find(c.refused), std::string::npos) << shown;
    // Nothing of the run was built: no half-made scene behind the message.
    EXPECT_FALSE(ResourcesManager::instance);
    EXPECT_FALSE(CastleController::instance);
    EXPECT_NE(GameManager::instance->gameState, GameState::InGame);
    // The message must not be a dead end: its button has to lead back to the main menu.
    game.TapOn("MainMenuButton");
    EXPECT_TRUE(game.Until([] { return engine::SceneManager::GetActiveScene().name == "MainMenu"; }));
}

std::string Name(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// The edits address arrays by position, such as trees[0].upgrades[0]. Reordering a shipped file
// therefore changes what a row edits and can break its expected text. In an edit, a braced list of
// pairs that start with a string becomes a JSON object, as for the character pool, and a list of
// plain numbers becomes an array, as for the colours.
const Case kCases[] = {
    // Played as changed.
    {"UpgradePrice", "ui/upgrade_trees.json", [](json& d) { d["trees"][0]["upgrades"][0]["upgradePrice"] = 7; }, nullptr,
     [](ContentInPlay& g) {
         g.TapOn("HUDUpgradeButton");
         ASSERT_EQ(GameManager::instance->gameState, GameState::Upgrade);
         EXPECT_EQ(g.TextOf("UpgradePriceValueText"), "7");
     }},
    {"UpgradeAmountShownAndBought", "progression/progression.json", [](json& d) { d["gold"]["startGold"] = 100; },
     nullptr,
     [](ContentInPlay& g) {
         EXPECT_EQ(g.TextOf("GoldText"), "100") << "the start gold shows from the first frame";
         // Read before the purchase, so the check is on the gain of 5 and does not depend on the
         // castle's base damage.
         const float damage = CastleController::instance->GetCastleDamage();
         g.TapOn("HUDUpgradeButton");
         g.TapOn("BuyUpgradeButton");
         // 100 gold less the price of 15 leaves 85. The price and the gain of 5 come from the
         // shipped upgrade file, so a change there must be followed here.
         EXPECT_EQ(ResourcesManager::instance->GetCurrentGold(), 85) << "the first weapon upgrade costs 15";
         EXPECT_FLOAT_EQ(CastleController::instance->GetCastleDamage(), damage + 5);
     }},
    {"UpgradeModifierAmount", "ui/upgrade_trees.json", [](json& d) { d["trees"][0]["upgrades"][0]["modifierAmount"] = 9; },
     nullptr,
     [](ContentInPlay& g) {
         g.TapOn("HUDUpgradeButton");
         // Looks for the digit alone, so the check does not depend on the sign or percent form of
         // the caption.
         EXPECT_NE(g.TextOf("UpgradeValueText").find('9'), std::string::npos) << g.TextOf("UpgradeValueText");
     }},
    {"StartScore", "progression/progression.json", [](json& d) { d["score"]["startScore"] = 40; }, nullptr,
     [](ContentInPlay& g) {
         EXPECT_EQ(g.TextOf("ScoreText"), "40");
         EXPECT_EQ(ScoreManager::instance->GetCurrentScore(), 40);
     }},
    // A negative amount lowers the score, on the HUD too, and leaves the best alone.
    {"NegativeScoreAmount", "battle/characters.json",
     [](json& d) {
         // Every character gets the same amount, so the result is -10 whichever one stands at the
         // front.
         for (auto& [name, c] : d["characters"].items()) c["scoreAmount"] = -10;
     },
     nullptr,
     [](ContentInPlay& g) {
         const int best = ScoreManager::instance->GetHighScore();
         g.Frames(10);  // past the input cool-down
         // A killed enemy and an ally let in both score.
         const bool enemy = QueueController::instance->GetFirstInQueue()->GetCharacterData()->charType == CharType::Enemy;
         engine::InputSystem::QueueAction(enemy ? "Attack" : "AllowToPass");
         // Scoring comes some frames after the input, so this waits up to 300 frames, 5 seconds of
         // game time, for the score to leave 0. The exact check below then shows that it was
         // counted once.
         ASSERT_TRUE(g.Until([] { return ScoreManager::instance->GetCurrentScore() != 0; }, 300));
         EXPECT_EQ(ScoreManager::instance->GetCurrentScore(), -10);
         EXPECT_EQ(g.TextOf("ScoreText"), "-10");
         EXPECT_EQ(ScoreManager::instance->GetHighScore(), best);
         EXPECT_FALSE(ScoreManager::instance->HasNewHighScore());
     }},
    {"StartMorale", "progression/progression.json", [](json& d) { d["morale"]["startMorale"] = d["morale"]["happyMoraleAmount"]; },
     nullptr,
     [](ContentInPlay& g) {
         // The edit sets the start morale to the happy threshold itself, so this also fixes the
         // border: being equal to the threshold already counts as happy.
         EXPECT_EQ(MoraleManager::instance->GetMoraleState(), MoraleState::Happy);
         EXPECT_FLOAT_EQ(MoraleManager::instance->GetMoraleModifier(), MoraleManager::instance->settings->happyMoraleModifier);
         EXPECT_EQ(g.TextOf("MoraleText"), "0.5x");
     }},
    {"MoraleModifierTheTextsDoNotShow", "progression/progression.json",
     [](json& d) { d["morale"]["neutralMoraleModifier"] = 1.5; }, nullptr,
     [](ContentInPlay& g) {
         // The modifier in use and the text are checked apart because they differ here: the game
         // works with 1.5 while the HUD still reads 1.0x. The text follows the morale state, not
         // the number in the file.
         EXPECT_FLOAT_EQ(MoraleManager::instance->GetMoraleModifier(), 1.5f);
         EXPECT_EQ(g.TextOf("MoraleText"), "1.0x");
     }},
    {"OneGadgetSlot", "progression/gadgets.json", [](json& d) { d["gadgetSlots"] = 1; }, nullptr,
     [](ContentInPlay& g) {
         EXPECT_EQ(GadgetManager::instance->gadgetSlots.size(), 1u);
         // Slot names count from 0, so a single slot is GadgetSlot0 and the name GadgetSlot1 must
         // not exist.
         EXPECT_TRUE(g.Find("GadgetSlot0"));
         EXPECT_FALSE(g.Find("GadgetSlot1")) << "the HUD shows the data's slots";
     }},
    {"SoundVolume", "fx/effects.json", [](json& d) { d["soundEffects"][0]["volume"] = 0.3; }, nullptr,
     [](ContentInPlay&) {
         ASSERT_TRUE(AudioManager::instance);
         ASSERT_FALSE(AudioManager::instance->settings->soundEffects.empty());
         // Confirms that entry 0 of the loaded list is still the sound edited at index 0 of the
         // file; otherwise the volume check could look at another sound.
         EXPECT_EQ(AudioManager::instance->settings->soundEffects[0].audioType, AudioType::Coin);
         EXPECT_FLOAT_EQ(AudioManager::instance->settings->soundEffects[0].volume, 0.3f);
     }},
    {"UnknownSoundLeftOutAlone", "fx/effects.json", [](json& d) { d["soundEffects"][3]["audioType"] = "Hitt"; }, nullptr,
     [](ContentInPlay& g) {
         // The bad entry is reported but does not stop the run. Of the 19 shipped sounds one is
         // dropped, which leaves 18.
         EXPECT_TRUE(g.log.Contains("effects.json: field 'soundEffects[3].audioType'"));
         ASSERT_TRUE(AudioManager::instance);
         EXPECT_EQ(AudioManager::instance->settings->soundEffects.size(), 18u) << "the other sounds still play";
         EXPECT_TRUE(g.Find("Parallax_parallax_mist")) << "and the background layer stays";
     }},
    {"ParallaxCopiesPastTheirLimitLeftOut", "fx/effects.json", [](json& d) { d["parallaxLayers"][0]["copiesLeft"] = 9; },
     nullptr,
     [](ContentInPlay& g) {
         // 9 is one past the upper limit of 8. The layer is dropped as a whole rather than cut
         // down to 8 copies, and the run still starts.
         EXPECT_TRUE(g.log.Contains("effects.json: field 'parallaxLayers[0].copiesLeft' must lie between 0 and 8"));
         EXPECT_FALSE(g.Find("Parallax_parallax_mist")) << "the layer is left out";
     }},
    {"LeaderboardId", "games_service.json", [](json& d) { d["leaderboardId"] = "weekly_board"; }, nullptr,
     [](ContentInPlay& g) {
         // Scores go to the board the file names, and that is the board shown.
         ASSERT_TRUE(GPGSManager::instance);
         ScoreManager::instance->IncreaseScore(30);
         GPGSManager::instance->SendScoreToLeaderboard();
         g.Frames(10);
         // The board is read by the edited id. A score sent under another id would leave this one
         // empty, and the size check would stop the case before board[0] is read.
         const auto board = g.boot->gamesService->Leaderboard("weekly_board");
         ASSERT_EQ(board.size(), 1u);
         EXPECT_EQ(board[0].score, 30);
     }},
    {"BloodSprayBurst", "progression/progression.json", [](json& d) { d["bloodSpray"]["burstCount"] = 40; }, nullptr,
     [](ContentInPlay&) {
         // Counts the sprays found, so that the case fails if the pool holds none and the check
         // inside the loop was not reached.
         int sprays = 0;
         for (engine::GameObject* o : ObjectPooler::instance->pooledObjects)
             if (auto* p = o->GetComponent<GameObjectID>(); p && p->GetObjectID() == ObjectID::BloodSpray) {
                 ++sprays;
                 EXPECT_EQ(o->GetComponent<engine::ParticleSystem>()->settings->burstCount, 40);
             }
         EXPECT_GT(sprays, 0);
     }},
    {"SkyColour", "battle/battlefield.json", [](json& d) { d["camera"]["backgroundColor"] = {0.2, 0.1, 0.3}; }, nullptr,
     [](ContentInPlay&) {
         ASSERT_TRUE(engine::Camera::main);
         // The file gives three components and the loaded colour has an alpha of 1.
         EXPECT_EQ(engine::Camera::main->backgroundColor, (engine::Color{0.2f, 0.1f, 0.3f, 1}));
     }},
    {"DeathFadeLength", "battle/battlefield.json", [](json& d) { d["characterTemplate"]["hitDuration"] = 0.1; }, nullptr,
     [](ContentInPlay&) {
         CharacterBrain* front = QueueController::instance->GetFirstInQueue();
         // Both pointers are tested before use, so an empty line or a character without the effect
         // ends the case with a failure instead of a crash.
         ASSERT_TRUE(front && front->hitEffect);
         EXPECT_FLOAT_EQ(front->hitEffect->settings->hitDuration, 0.1f);
     }},
    // Refused: the message names file and field on screen and in the log.
    {"NegativePrice", "ui/upgrade_trees.json", [](json& d) { d["trees"][0]["upgrades"][0]["upgradePrice"] = -1; },
     "upgrade_trees.json: field 'trees[0].upgrades[0].upgradePrice'", nullptr},
    {"NegativeMoraleModifier", "progression/progression.json", [](json& d) { d["morale"]["badMoraleModifier"] = -1; },
     "progression.json: field 'morale.badMoraleModifier'", nullptr},
    {"SlotsWithoutGadgetsToOffer", "progression/gadgets.json", [](json& d) { d["gadgetSlots"] = 5; },
     "gadgets.json: field 'gadgetSlots'", nullptr},
    {"CharacterPoolTooSmall", "battle/battlefield.json",
     [](json& d) { d["pools"]["characters"] = {{"amountToPool", 9}, {"shouldExpand", false}}; },
     "battlefield.json: field 'pools.characters'", nullptr},
    {"NoCountdown", "ui/menus.json", [](json& d) { d["revive"]["countdownTexts"] = json::array(); },
     "menus.json: field 'revive.countdownTexts'", nullptr},
    {"PulseWithoutDuration", "fx/effects.json", [](json& d) { d["hudPulses"]["goldDuration"] = 0; },
     "effects.json: field 'hudPulses.goldDuration'", nullptr},
    // At 1 or below the HUD upgrade button grows without end and takes every tap.
    {"UpgradeButtonPulseBelowOne", "fx/effects.json", [](json& d) { d["hudPulses"]["upgradeButtonMaxSize"] = 0.9; },
     "effects.json: field 'hudPulses.upgradeButtonMaxSize' must be greater than 1", nullptr},
    {"TutorialCharacterThatAttacks", "tutorial/tutorial.json", [](json& d) { d["allyCharacter"]["attackType"] = "Melee"; },
     "tutorial.json: field 'allyCharacter.attackType'", nullptr},
    // Every text a screen or the content names is in every locale, checked when the content loads.
    {"ScreenTextMissingInOneLocale", "text/ui_text_hud.json",
     [](json& d) { d["tables"]["UI Text"]["pt"].erase("HUD_PAUSED"); },
     "text/: the key 'HUD_PAUSED' has no text in the locale pt (a screen shows it)", nullptr},
    {"UpgradeTextMissing", "ui/upgrade_trees.json",
     [](json& d) { d["trees"][0]["upgrades"][0]["nameLocalizationKey"] = "NO_SUCH_NAME"; },
     "text/: the key 'NO_SUCH_NAME' has no text in the locale en, pt (upgrade_trees.json names it in field "
     "'trees[0].upgrades[0].nameLocalizationKey')",
     nullptr},
    // The actions the game takes its commands from must be there, each with a binding.
    {"NoTapBinding", "input/actions.json", [](json& d) { d["actions"][0]["bindings"] = json::array(); },
     "actions.json: field 'actions' must hold the action 'TouchPosition' with a binding", nullptr},
    {"NoLetInAction", "input/actions.json", [](json& d) { d["actions"].erase(2); },
     "actions.json: field 'actions' must hold the action 'AllowToPass' with a binding", nullptr},
    {"MisspeltActionKey", "input/actions.json", [](json& d) { d["actions"][1]["bindigns"] = json::array(); },
     "field 'actions[1].bindigns' is not a field the game knows; did you mean 'bindings'?", nullptr},
    // Each repair upgrade adds to the castle's base: bought together they must not reach 1
    // (the shipped steps add 0.3).
    {"RepairPastOne", "battle/battlefield.json", [](json& d) { d["castle"]["baseRepairModifier"] = 0.8; },
     "upgrade_trees.json: field 'trees' takes the castle's repair to 1.1", nullptr},
    {"BloodOutOfRange", "progression/progression.json", [](json& d) { d["bloodSpray"]["color"] = {2, 0, 0}; },
     "progression.json: field 'bloodSpray.color'", nullptr},
};

// Name turns a row into a test name such as
// ShippedFiles/ContentInPlayTest.AChangeIsPlayedOrRefusedOnScreen/UpgradePrice, so a single row
// can be run with a filter. The prefix also keeps these apart from the plain test of the same
// suite name further down.
INSTANTIATE_TEST_SUITE_P(ShippedFiles, ContentInPlayTest, ::testing::ValuesIn(kCases), Name);

// A character pool of exactly the loader's bound, not allowed to grow, holds up under the
// fastest play there is: a character let in at every input cool-down, each walking into the
// castle from wherever it stands. The line never shrinks.
TEST(CharacterPoolTest, ThePoolTheLoaderAcceptsNeverRunsDry) {
    // Loaded straight from the shipped folder, before ContentInPlay switches the content path,
    // because the size of the pool has to be known when the edit is made.
    BattleContent shipped;
    ASSERT_TRUE(BattleContent::Load(engine::Files::Combine(engine::Application::contentPath(), "battle"), shipped));
    const int needed = BattleContent::CharactersActiveAtOnce(shipped);
    // The bound must exceed the starting line: a character let in still uses a pooled object while
    // it walks to the castle, and its place in the line is filled meanwhile.
    ASSERT_GT(needed, shipped.queue.charactersStartingNumber);
    TempDir dir;
    ContentInPlay game(dir, {{"battle/battlefield.json",
                              [needed](json& d) {
                                  // With growth switched off, one object too few would show as a
                                  // shorter line or a "ran dry" message instead of being covered
                                  // by a new object.
                                  d["pools"]["characters"] = {{"amountToPool", needed}, {"shouldExpand", false}};
                                  d["castle"]["baseHealth"] = 1.0e7;  // enemies let in must not end the run
                                  d["castle"]["hasDamageOvertime"] = false;
                              }},
                             // No boss: its gadget choice would pause the run.
                             {"battle/waves.json", [](json& d) { d["enemiesSpawnedUntilBoss"] = 1000000; }}});
    ASSERT_TRUE(game.Play()) << ::testing::PrintToString(game.log.Errors());
    size_t shortest = QueueController::instance->GetCharactersQueue().size();
    for (int frame = 0; frame < 600; ++frame) {
        // Queued in each of the 600 frames, 10 seconds of game time. The game's own cool-down
        // decides which inputs count, so the test need not know its length.
        engine::InputSystem::QueueAction("AllowToPass");
        game.Frames(1);
        // Measured after every frame, because a gap that is filled again soon after would be
        // missed by a single check at the end.
        shortest = std::min(shortest, QueueController::instance->GetCharactersQueue().size());
    }
    // The shortest length must equal the starting number: a smaller one means that a replacement
    // was missing at some moment.
    EXPECT_EQ(shortest, static_cast<size_t>(shipped.queue.charactersStartingNumber));
    EXPECT_FALSE(game.log.Contains("ran dry"));
    EXPECT_EQ(GameManager::instance->gameState, GameState::InGame);

    // One fewer is refused by name.
    BattleContent smaller = std::move(shipped);
    smaller.pools.characters = {needed - 1, false};
    // The bound is worked out again from the changed content. It must not shrink along with the
    // pool, or a pool one too small would pass.
    EXPECT_LT(smaller.pools.characters.amountToPool, BattleContent::CharactersActiveAtOnce(smaller));
}

// Loads the content without booting the game. Problems are kept in separate lists for the menu and
// for play, and both must be empty along with the error log, so a problem that was only logged
// fails here too.
TEST(ContentInPlayTest, TheShippedContentLoadsWithoutAProblem) {
    engine::LogCapture log;
    GameContent content;
    content.Load(engine::Application::contentPath());
    EXPECT_TRUE(content.gameplayProblems.empty()) << ::testing::PrintToString(content.gameplayProblems);
    EXPECT_TRUE(content.mainMenuProblems.empty());
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
    EXPECT_FALSE(content.upgradeTrees.trees.empty());
    // This number and the 18 expected when one sound is left out both change when a sound is added
    // to or removed from the shipped effects.
    EXPECT_EQ(content.effects.soundEffects.size(), 19u);
}

TEST(StagedLoadTest, TheContentIsReadBehindTheLoadingScreenAndEveryPictureIsReadyAtTheMenu) {
    TempDir dir;
    // Booted without an edit, but still from a copy, because the picture files are deleted further
    // down and the shipped ones must stay.
    ContentInPlay game(dir, {});
    GameContent& content = *GameContent::Current();
    const std::vector<std::string> pictures = content.sprites.PictureNames();
    // Guards the loop below, which would pass without checking a thing if the list were empty. The
    // number of pictures is also part of the expected log line: with 60 pictures the step count is
    // kReadParts + 60.
    ASSERT_GT(pictures.size(), 50u);
    // Five content parts and one step a picture, run by the load, none before the first frame.
    EXPECT_TRUE(game.log.Contains("Scene 'MainMenu' is loaded: " + std::to_string(GameContent::kReadParts + pictures.size()) + " steps over 5 frames"))
        << ::testing::PrintToString(game.log.Infos());
    EXPECT_TRUE(content.IsLoaded());

    // With the picture files gone, nothing shown from now on may need one.
    for (const auto& file : std::filesystem::directory_iterator(dir / "content/sprites"))
        if (file.path().extension() != ".json") std::filesystem::remove(file.path());
    // A second capture, begun after the files are deleted, so the final check covers errors from
    // here on and not those of the boot.
    engine::LogCapture later;
    for (const std::string& name : pictures) {
        const auto sprite = content.sprites.Get(name);
        // A missing picture may still give a sprite with a placeholder texture, so testing the
        // pointers alone would not show that the real one was loaded.
        EXPECT_TRUE(sprite && sprite->texture && !sprite->texture->IsPlaceholder()) << name;
    }
    ASSERT_TRUE(game.Play());
    // Five seconds of play give the scene time to ask for pictures that are first shown after the
    // start; a read from disk would now fail, as the files are gone.
    game.Frames(300);
    EXPECT_TRUE(later.Errors().empty()) << ::testing::PrintToString(later.Errors());
}

} // namespace
