/*
 * Checks that a hit plays its effects exactly when it is a direct one that gets past the defence.
 * The castle is added in the fixture's constructor, before the first Tick, so it and the HUD's
 * health bar take part in the same run. Each row refills the castle and clears all four effect
 * flags, then deals one hit and reads the flags back.
 */
#include "ui/HudFixture.h"

#include "battle/CastleController.h"
#include "fx/HitEffect.h"
#include "fx/ShakeRectTransform.h"
#include "platform/render/Animator.h"
#include "ui/CastleHealthBar.h"

namespace {

// The castle on the game's own HUD: which effects a hit plays.
class CastleHitEffectsTest : public HudTest {
protected:
    CastleController* castle = nullptr;
    CastleSettings castleSettings;
    engine::Animator* animator = nullptr;

    CastleHitEffectsTest() {
        engine::BuildScope scope;
        engine::GameObject* o = engine::CreateObject("Castle");
        castle = o->AddComponent<CastleController>();
        castleSettings.baseHealth = 100;
        castleSettings.baseDefense = 3;
        castle->settings = &castleSettings;
        castle->hitEffect = o->AddComponent<HitEffect>();
        animator = o->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->animationClips = {{"Idle", 1.0f, true}};
        // The trigger has to be declared on the controller, because the test resets and reads it
        // by this name.
        controller->parameters = {{"hit", engine::AnimatorParameterType::Trigger, false}};
        controller->defaultClip = "Idle";
        animator->runtimeAnimatorController = controller;
        castle->animator = animator;
    }
};

TEST_F(CastleHitEffectsTest, OnlyAHitThatDefenceDoesNotAbsorbPlaysTheEffects) {
    Tick();
    CastleHealthBar* bar = Cm().castleHealthBar;
    auto* shake = bar->gameObject->GetComponent<ShakeRectTransform>();
    ASSERT_NE(shake, nullptr);
    struct Case {
        float hit;
        bool overTime;
        float healthAfter;
        bool effects;
    };
    // In the last row health drops without any effect: damage over time skips the defence, 100 - 4
    // = 96, and stays silent.
    for (Case c : {Case{10, false, 93, true}, Case{3, false, 100, false}, Case{2, false, 100, false},
                   Case{4, true, 96, false}}) {
        SCOPED_TRACE(testing::Message() << "hit " << c.hit << (c.overTime ? " over time" : ""));
        castle->UpdateHealth(false);
        shake->canShake = false;
        bar->canPlayEffect = false;
        castle->hitEffect->canPlayEffect = false;
        animator->ResetTrigger("hit");
        // No frame runs between the hit and the checks, so the flags are read before an effect's
        // own update could clear them.
        castle->DamageCastle(c.hit, c.overTime);
        EXPECT_FLOAT_EQ(castle->GetCastleHealth(), c.healthAfter);
        EXPECT_EQ(shake->canShake, c.effects) << "the bar's shake";
        EXPECT_EQ(bar->canPlayEffect, c.effects) << "the bar's flash";
        EXPECT_EQ(castle->hitEffect->canPlayEffect, c.effects) << "the castle's flash";
        EXPECT_EQ(animator->IsTriggerSet("hit"), c.effects) << "the hit trigger";
    }
}

} // namespace
