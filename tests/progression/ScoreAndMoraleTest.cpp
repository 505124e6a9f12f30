/*
 * Exercises score keeping and the morale rule by calling the managers directly and then reading
 * their labels, images and getters. Each fixture wires a manager by hand to UI objects and to data
 * it owns itself, so a test can alter a best score or a threshold and watch the effect. Passing
 * the best score writes through to the shared HighScoreData, while a change of morale picks a
 * state from which the face, speed-up image, text and modifier follow. Frames are ticked only in
 * the popup test, where a pool must exist and the animation takes time.
 */
#include "ProgressionFixture.h"
#include "core/CharacterData.h"
#include "fx/MoralePopup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/HighScoreData.h"
#include "progression/MoraleManager.h"
#include "progression/ScoreManager.h"

namespace {

// The manager is created first and gets its label and best-score record afterwards, so both must
// be assigned before any points are added. The label starts as "scene", which lets a test tell an
// untouched text from a written one.
class ScoreTest : public ProgressionTest {
protected:
    HighScoreData best;
    ScoreManager* score = nullptr;
    engine::ui::Text* label = nullptr;
    void SetUp() override {
        ProgressionTest::SetUp();
        score = Make<ScoreManager>("ScoreManager");
        label = Make<engine::ui::Text>("ScoreText");
        label->text = "scene";
        score->scoreText = label;
        score->highScoreData = &best;
    }
};

// The steps add up on one manager. From 100 with a best of 120, adding 20 only ties, and 5 more
// gives 125 and a new best. Losing 30 leaves 95 against 125, and 40 more reaches 135, which raises
// the best again.
TEST_F(ScoreTest, TheBestFollowsTheScoreOnlyWhenPassed) {
    struct Step {
        int amount;
        int score, best;
        bool isNew;
        const char* text;
    };
    best.highestScore = 120;
    score->currentScore = 100;
    const Step steps[] = {
        {0, 100, 120, false, "scene"},  // nothing changes, not even the text
        {20, 120, 120, false, "120"},   // equal is not a new best
        {5, 125, 125, true, "125"},
        {-30, 95, 125, true, "95"},     // a loss never lowers the best; the flag stays
        {40, 135, 135, true, "135"},
    };
    for (const Step& s : steps) {
        score->IncreaseScore(s.amount);
        EXPECT_EQ(score->GetCurrentScore(), s.score) << s.amount;
        EXPECT_EQ(score->GetHighScore(), s.best) << s.amount;
        // The record itself is checked beside the getter, because a later manager reads its best
        // from there.
        EXPECT_EQ(best.highestScore, s.best);
        EXPECT_EQ(score->HasNewHighScore(), s.isNew) << s.amount;
        EXPECT_EQ(label->text, s.text);
    }
}

TEST_F(ScoreTest, AFirstRunSetsANewBestWithItsFirstPoints) {
    score->IncreaseScore(1);
    EXPECT_TRUE(score->HasNewHighScore());
    EXPECT_EQ(best.highestScore, 1);
    auto* debug = Make<engine::ui::Text>("Debug");
    score->debugText = debug;
    // Writes the best score to debugText, which is separate from the score label.
    score->DisplayHighestScore();
    EXPECT_EQ(debug->text, "1");
}

// Two managers share one record, as two runs would. The first leaves a best of 50; the second
// starts from 0, so its 50 points only tie and the 51st makes a new best. The new-best flag
// belongs to the manager, not to the record.
TEST_F(ScoreTest, ANewRunComparesAgainstTheSharedBest) {
    score->IncreaseScore(50);
    auto* next = Make<ScoreManager>("ScoreManager2");
    next->highScoreData = &best;
    // The manager created last takes over as the instance.
    EXPECT_EQ(ScoreManager::instance.Get(), next);
    EXPECT_FALSE(next->HasNewHighScore());
    next->IncreaseScore(50);
    EXPECT_FALSE(next->HasNewHighScore());
    next->IncreaseScore(1);
    EXPECT_TRUE(next->HasNewHighScore());
}

class MoraleTest : public ProgressionTest {
protected:
    MoraleManager* morale = nullptr;
    engine::ui::Image* face = nullptr;
    engine::ui::Image* speedUp = nullptr;
    engine::ui::Text* text = nullptr;
    // Eight separate objects, because the tests tell sprites apart by address alone.
    engine::Sprite happy, neutral, bad, reallyBad, happyUp, neutralUp, badUp, reallyBadUp;
    MoraleSettings moraleSettings;  // the declared thresholds 10, -5, -15 and modifiers 0.5, 1, 2, 3

    // The aliasing constructor over an empty shared_ptr gives a pointer that is not null yet owns
    // nothing. Dropping it never deletes the sprite, which is a member of the fixture and not a
    // heap object.
    static std::shared_ptr<engine::Sprite> Unowned(engine::Sprite* s) { return {std::shared_ptr<void>(), s}; }

    void SetUp() override {
        ProgressionTest::SetUp();
        // Stays open to the end of SetUp, so the manager has its settings, sprites and UI objects
        // before the scope closes.
        engine::BuildScope scope;
        morale = engine::CreateObject("MoraleManager")->AddComponent<MoraleManager>();
        moraleSettings.sprites.happy.sprite = Unowned(&happy);
        moraleSettings.sprites.neutral.sprite = Unowned(&neutral);
        moraleSettings.sprites.bad.sprite = Unowned(&bad);
        moraleSettings.sprites.reallyBad.sprite = Unowned(&reallyBad);
        morale->settings = &moraleSettings;
        morale->happySpeedUpSprite = &happyUp;
        morale->neutralSpeedUpSprite = &neutralUp;
        morale->badSpeedUpSprite = &badUp;
        morale->reallyBadSpeedUpSprite = &reallyBadUp;
        // The fixture keeps its own pointer to the same image the manager draws to, so tests can
        // read the result directly.
        face = morale->moraleImage = engine::CreateObject("Face")->AddComponent<engine::ui::Image>();
        speedUp = morale->moraleSpeedUpImage = engine::CreateObject("SpeedUp")->AddComponent<engine::ui::Image>();
        text = morale->moraleText = engine::CreateObject("MoraleText")->AddComponent<engine::ui::Text>();
        text->text = "scene";
    }
    CharacterData Character(int whenKilled, int toCastle) {
        CharacterData d;
        d.moraleAmountWhenKilled = whenKilled;
        d.moraleAmountToCastle = toCastle;
        return d;
    }
    // Counts only active objects that carry a MoralePopup, since the pool also holds other kinds
    // such as the coin. Pool must have been called first, because the pooler's instance is used
    // unchecked.
    int ActivePopups() const {
        int n = 0;
        for (engine::GameObject* o : ObjectPooler::instance->pooledObjects)
            if (o->activeInHierarchy() && o->GetComponent<MoralePopup>()) ++n;
        return n;
    }
};

TEST_F(MoraleTest, ThresholdsPickStateFaceImageTextAndModifier) {
    struct Row {
        int morale;
        MoraleState state;
        const engine::Sprite* face;
        const engine::Sprite* speedUp;
        const char* text;
        float modifier;
    };
    // The rows sit on both sides of each threshold. Happy begins at 10 itself, so 9 is Neutral;
    // Bad begins at -5 itself, so -4 is Neutral; ReallyBad begins at -15, so -14 is still Bad.
    const Row rows[] = {
        {10, MoraleState::Happy, &happy, &happyUp, "0.5x", 0.5f},
        {250, MoraleState::Happy, &happy, &happyUp, "0.5x", 0.5f},
        {9, MoraleState::Neutral, &neutral, &neutralUp, "1.0x", 1},
        {-4, MoraleState::Neutral, &neutral, &neutralUp, "1.0x", 1},
        {-5, MoraleState::Bad, &bad, &badUp, "2.0x", 2},
        {-14, MoraleState::Bad, &bad, &badUp, "2.0x", 2},
        {-15, MoraleState::ReallyBad, &reallyBad, &reallyBadUp, "3.0x", 3},
        {-1000, MoraleState::ReallyBad, &reallyBad, &reallyBadUp, "3.0x", 3},
    };
    for (const Row& r : rows) {
        // IncreaseMorale takes a difference, while the rows give totals. Going from 250 to 9, for
        // example, adds -241.
        morale->IncreaseMorale(r.morale - morale->currentMorale);
        EXPECT_EQ(morale->GetMoraleState(), r.state) << r.morale;
        EXPECT_EQ(face->sprite, r.face) << r.morale;
        EXPECT_EQ(speedUp->sprite, r.speedUp) << r.morale;
        EXPECT_EQ(text->text, r.text) << r.morale;
        EXPECT_FLOAT_EQ(morale->GetMoraleModifier(), r.modifier) << r.morale;
    }
}

TEST_F(MoraleTest, TheTextsAreFixedWhateverTheModifiers) {
    // Changed after the manager was set up, and still returned below, so the modifier must not be
    // copied from the settings at start-up.
    moraleSettings.happyMoraleModifier = 0.8f;
    morale->IncreaseMorale(12);
    EXPECT_EQ(text->text, "0.5x");
    EXPECT_FLOAT_EQ(morale->GetMoraleModifier(), 0.8f);
}

// Thresholds out of their usual order: the rule's rows are tried as written, first match wins.
TEST_F(MoraleTest, ThresholdsInAnotherOrderApplyTheRuleAsWritten) {
    moraleSettings.happyMoraleAmount = 10;
    moraleSettings.badMoraleAmount = 20;  // above the happy threshold: no morale is Neutral
    moraleSettings.reallyBadMoraleAmount = -15;
    // With these thresholds 10 also lies below the bad limit of 20, but Happy is tried first. 9
    // misses Happy and falls to Bad, where the usual thresholds would give Neutral. -15 is below
    // 20 too, yet must come out as ReallyBad.
    const std::pair<int, MoraleState> rows[] = {
        {25, MoraleState::Happy}, {10, MoraleState::Happy}, {9, MoraleState::Bad}, {-14, MoraleState::Bad},
        {-15, MoraleState::ReallyBad}};
    for (const auto& [value, state] : rows) {
        morale->IncreaseMorale(value - morale->currentMorale);
        EXPECT_EQ(morale->GetMoraleState(), state) << value;
    }
}

// The state follows the morale the manager holds when it wakes, not always Neutral.
TEST_F(MoraleTest, ActivationTakesTheStateOfItsMoraleAndKeepsTheHud) {
    morale->IncreaseMorale(-20);
    ASSERT_EQ(morale->GetMoraleState(), MoraleState::ReallyBad);
    morale->gameObject->SetActive(false);
    // Written straight to the field, bypassing IncreaseMorale, so that only the reactivation can
    // bring the state up to date.
    morale->currentMorale = 12;
    morale->gameObject->SetActive(true);
    EXPECT_EQ(morale->GetMoraleState(), MoraleState::Happy);
    EXPECT_FLOAT_EQ(morale->GetMoraleModifier(), moraleSettings.happyMoraleModifier);
    // Still the text from the drop to -20: waking updates the state and modifier but leaves the
    // label alone until the next change of morale.
    EXPECT_EQ(text->text, "3.0x");
    EXPECT_EQ(morale->currentMorale, 12);
}

TEST_F(MoraleTest, ChangesShowAPopupWithTheirDirection) {
    // One copy of each pooled kind, and the pool cannot grow, so a second popup is unavailable
    // while the first is active.
    Pool(1);
    Frames(1);
    // The last argument chooses the amount: false takes the one for a kill, true the one for
    // reaching the castle. A chosen amount of 0 changes nothing, neither the text nor the popups.
    morale->ManageMorale(Character(0, 3), {2, 1}, false);  // killed: its kill amount is 0
    EXPECT_EQ(morale->currentMorale, 0);
    EXPECT_EQ(text->text, "scene");
    EXPECT_EQ(ActivePopups(), 0);

    morale->ManageMorale(Character(0, 3), {2, 1}, true);  // walking in: the castle amount
    EXPECT_EQ(morale->currentMorale, 3);
    ASSERT_EQ(ActivePopups(), 1);
    // Index 1 depends on the order of the progression pool rows with one copy each; the check for
    // MoralePopup below catches a changed order.
    engine::GameObject* popup = ObjectPooler::instance->pooledObjects[1];
    auto* arrow = popup->GetComponent<MoralePopup>();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(popup->GetComponent<engine::SpriteRenderer>()->sprite, arrow->settings->popupUpIcon.sprite);
    EXPECT_FLOAT_EQ(popup->transform.Position().x, 2);
    // The popup starts at the given position, {2, 1}, and its target lies animationDistance above
    // that height.
    EXPECT_FLOAT_EQ(arrow->targetPosition.y, 1 + arrow->animationDistance);

    // The only popup is in use: morale still changes.
    morale->ManageMorale(Character(-4, 0), {0, 0}, false);
    // 3 from the castle arrival minus 4 for the kill gives -1, so a missing popup does not hold
    // back the change.
    EXPECT_EQ(morale->currentMorale, -1);

    // The arrow rises for half a second of scaled time and returns to its pool.
    Seconds(0.6);
    // Seconds rounds 0.6 to 5 frames of 0.125, or 0.625 seconds, which is just past the end of the
    // animation.
    EXPECT_EQ(ActivePopups(), 0);
    morale->ManageMorale(Character(-4, 0), {0, 0}, false);
    // The pool's single popup is reused, so the pointer taken earlier still refers to the one on
    // show. Its icon must have switched from up to down for the loss.
    EXPECT_EQ(popup->GetComponent<engine::SpriteRenderer>()->sprite, arrow->settings->popupDownIcon.sprite);
}

} // namespace
