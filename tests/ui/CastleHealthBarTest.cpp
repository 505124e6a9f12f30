/*
 * Checks the castle health bar without the shipped canvas. The rounding of the label is tested
 * through the static HealthText, which needs no objects. The slider, the flash and the frozen look
 * are tested on a small bar built by hand, where the game state decides whether the flash timer
 * runs and the fill sprite shows which look is on.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/render/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CastleHealthBar.h"

namespace {

// Both numbers are rounded, with a half going to the even side: 37.5 becomes 38 but 36.5 becomes
// 36. The pair 119.6 and 120.4 meets at 120/120, and -0.5 must read 0 without a minus sign.
TEST(CastleHealthBarText, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float current, max;
        const char* text;
    } const cases[] = {{37.5f, 120, "38/120"}, {36.5f, 120, "36/120"}, {12.5f, 120, "12/120"},
                       {13.5f, 120, "14/120"}, {-0.5f, 120, "0/120"},  {0, 120, "0/120"},
                       {119.6f, 120.4f, "120/120"}};
    for (const Case& c : cases) EXPECT_EQ(CastleHealthBar::HealthText(c.current, c.max), c.text) << c.current;
}

// A bar with a slider, a fill and the two looks; the game manager decides when the flash runs.
class CastleHealthBarTest : public ::testing::Test {
protected:
    // The sprites stay empty because the tests compare only their addresses. Declared before the
    // runtime, they are destroyed after it and so outlive the images that point at them.
    engine::Sprite defaultFill, flashFill, frozenFill, frozenBack, frozenFrame;
    engine::Runtime rt;
    CastleHealthBar* bar = nullptr;

    // Builds the bar with its fields filled before the first tick, so that no frame runs on a
    // half-wired bar. The game state is set to InGame first, as the flash counts only in play.
    void SetUp() override {
        auto* gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->SetGameState(GameState::InGame);
        engine::GameObject* root = rt.CreateObject("Bar");
        bar = root->AddComponent<CastleHealthBar>();
        bar->healthSlider = rt.CreateObject("Slider", root)->AddComponent<engine::ui::Slider>();
        bar->healthText = rt.CreateObject("Text", root)->AddComponent<engine::ui::Text>();
        bar->fillImage = rt.CreateObject("Fill", root)->AddComponent<engine::ui::Image>();
        bar->backgroundImage = rt.CreateObject("Back", root)->AddComponent<engine::ui::Image>();
        bar->frameImage = rt.CreateObject("Frame", root)->AddComponent<engine::ui::Image>();
        // Both texture containers start inactive, so finding them active later proves that the
        // frozen look switched them on.
        bar->backTextureContainer = rt.CreateObject("BackTex", root, false);
        bar->frontTextureContainer = rt.CreateObject("FrontTex", root, false);
        bar->fillDefaultSprite = &defaultFill;
        bar->fillEffectSprite = &flashFill;
        bar->effectDuration = 0.25f;  // four frames of 1/16 s, exact in binary
        rt.Tick(0.05);
    }
    // The time scale is shared by the whole process and outlives the runtime, so a test that
    // pauses must not pass its value on.
    void TearDown() override { engine::Time::SetTimeScale(1); }
};

TEST_F(CastleHealthBarTest, RaisedMaximumDoesNotCutTheValue) {
    bar->UpdateHealthSlider(100, 100);
    // The new maximum has to reach the slider before the value does; in the other order 120 would
    // be cut to the old maximum of 100.
    bar->UpdateHealthSlider(120, 120);
    EXPECT_EQ(bar->healthSlider->value(), 120);
    EXPECT_EQ(bar->healthText->text, "120/120");
}

TEST_F(CastleHealthBarTest, FlashCountsOnlyInPlayAndEndsInTheFrozenLookIfOn) {
    bar->PlayEffect();
    EXPECT_EQ(bar->fillImage->sprite, &flashFill);
    GameManager::instance->SetGameState(GameState::Pause);
    // Ten ticks of 0.05 s make half a second, twice the flash's duration, so a timer that ran
    // during the pause would have ended by now.
    for (int i = 0; i < 10; ++i) rt.Tick(0.05);
    EXPECT_EQ(bar->fillImage->sprite, &flashFill);
    GameManager::instance->SetGameState(GameState::InGame);
    // Called while the first flash is still on: the frozen fill takes over at once and does not
    // wait for the flash to end.
    bar->SetBelowZeroGadgetEffect(true, &frozenFill, &frozenBack, &frozenFrame);
    EXPECT_EQ(bar->fillImage->sprite, &frozenFill);
    EXPECT_TRUE(bar->backTextureContainer->activeSelf());
    EXPECT_TRUE(bar->frontTextureContainer->activeSelf());
    // Starts a full flash over the frozen look. Four frames of 0.0625 s bring 0.25 down to exactly
    // 0, yet the flash sprite is still there, because the end is acted on in the following frame.
    bar->PlayEffect();
    for (int i = 0; i < 4; ++i) rt.Tick(0.0625);  // the whole flash counted down
    EXPECT_EQ(bar->fillImage->sprite, &flashFill);
    rt.Tick(0.0625);  // one frame more ends it
    EXPECT_EQ(bar->fillImage->sprite, &frozenFill);
    // Switching the look off brings back the default fill and not the flash sprite, as no flash is
    // running any more.
    bar->SetBelowZeroGadgetEffect(false, &frozenFill, &frozenBack, &frozenFrame);
    EXPECT_EQ(bar->fillImage->sprite, &defaultFill);
    EXPECT_FALSE(bar->frontTextureContainer->activeSelf());
}

} // namespace
