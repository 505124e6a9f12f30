/*
 * Steps a simulated battle frame by frame to check when shots leave, how far they travel and what
 * their landing changes, then calls the health bar, ability icons and row layout directly.
 * Projectiles are found by scanning the pool for active objects, because landing switches an arrow
 * or bullet off and leaves the object in place. The archer tests script the random source before
 * the world is built, so the front character is known in advance.
 */
#include "CharacterWorld.h"
#include "ScriptedRandom.h"
#include "battle/AbilityIconController.h"
#include "battle/ArcBullet.h"
#include "fx/WorldLayoutGroup.h"
#include "progression/GadgetManager.h"

namespace {

// An archer at the front (the first character chosen) and allies without an attack behind it;
// arrows fly at 3 units a second towards the castle's target point at x = 6.
class ArcherTest : public CharacterWorld {
protected:
    CharacterData archer{Named("archer")};
    ScriptedRandomScope random;
    ArrowSettings arrowSettings;
    GadgetManager* gadgets = nullptr;

    void BuildArcher(float attackSpeed = 0.5f) {
        archer.health = 50;
        archer.charType = CharType::Enemy;
        archer.attackType = AttackType::Ranged;
        archer.attackSpeed = attackSpeed;
        archer.attackDamage = 4;
        // With an enemy probability of 0.5, the first 0 falls on the enemy side and the second
        // picks the archer, while each 0.9 after them falls on the ally side.
        random.source->values = {0.0f, 0.0f};  // the first choice: an enemy, the archer
        random.source->whenDry = 0.9f;         // then allies
        engine::BuildScope scope;
        BuildWorld(3);
        waveSettings.waves[0].enemySpawnProbability = 0.5f;
        waveSettings.waves[0].enemyCharacters = {{&archer, 1}};
        PooledObjectTemplate arrow{ObjectID::ArcBullet, {}};
        arrow.prefab.name = "Arrow";
        arrowSettings.bulletSpeed = 3;
        arrow.prefab.build = [this](engine::GameObject& root) {
            root.AddComponent<GameObjectID>(ObjectID::ArcBullet);
            root.AddComponent<ArcBullet>()->settings = &arrowSettings;
        };
        pooler->itemsToPool.push_back({arrow, {4, false}});
        gadgets = engine::CreateObject("Gadgets")->AddComponent<GadgetManager>();
    }
    std::vector<ArcBullet*> Arrows() const {
        std::vector<ArcBullet*> arrows;
        for (engine::GameObject* o : pooler->pooledObjects)
            if (auto* a = o->GetComponent<ArcBullet>(); a && o->activeInHierarchy()) arrows.push_back(a);
        return arrows;
    }
};

TEST_F(ArcherTest, ArrowsLeaveEveryAttackSpeedAndHoldTheWeaponUntilTheyLand) {
    BuildArcher();
    CharacterBrain* shooter = nullptr;
    std::vector<int> shots;  // frames at which an arrow left
    // Shots near frames 34 and 67 fit into 70 frames and a third, due near 100, does not, so
    // exactly two are expected.
    for (int frame = 1; frame <= 70; ++frame) {
        sounds.Clear();
        Frames(1);
        if (!shooter) shooter = queue->GetFirstInQueue();
        if (sounds.Count(AudioType::EnemyArrow)) shots.push_back(frame);
    }
    ASSERT_EQ(shooter->GetCharacterData(), &archer);
    ASSERT_EQ(shots.size(), 2u);
    // 0.5 s is 32 frames; the first frame's time is 0, and an attack comes on the resume after.
    EXPECT_NEAR(shots[0], 34, 1);
    EXPECT_NEAR(shots[1] - shots[0], 33, 1);
    // With about 3 units to fly at 3 a second, an arrow needs some 64 frames, so the second one
    // left before the first had landed.
    EXPECT_TRUE(shooter->characterWeapon->isAttacking) << "an arrow of it is in flight";
}

TEST_F(ArcherTest, AnArrowLandsOnTheCastleOrOnTheRaisedShieldAndFreesTheWeapon) {
    BuildArcher(1.5f);  // one arrow in the air at a time
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield ? "shield up" : "no shield");
        // Attacks come about every 96 frames at 1.5 s, so 200 are ample; the bound turns a missing
        // arrow into a failure instead of a hang.
        for (int i = 0; i < 200 && Arrows().empty(); ++i) Frames(1);
        ASSERT_EQ(Arrows().size(), 1u);
        ArcBullet* arrow = Arrows()[0];
        CharacterWeapon* weapon = queue->GetFirstInQueue()->characterWeapon;
        // The shield goes up with the arrow already in the air, so what counts is its state at the
        // landing, not at the shot.
        gadgets->isUnderAntiArrowShieldGadgetEffect = shield;
        const float health = castle->GetCastleHealth();
        // The checks run before each step, so damage or a freed weapon ahead of the landing frame
        // fails here.
        while (arrow->gameObject->activeSelf()) {
            EXPECT_TRUE(weapon->isAttacking);
            EXPECT_FLOAT_EQ(castle->GetCastleHealth(), health);
            Frames(1);
        }
        EXPECT_FALSE(weapon->isAttacking) << "cleared by the landing";
        EXPECT_FLOAT_EQ(castle->GetCastleHealth(), shield ? health : health - 4);
        EXPECT_FALSE(gadgets->isUnderAntiArrowShieldGadgetEffect) << "a shield of no strength breaks at its first arrow";
        EXPECT_NEAR(arrow->transform().Position().x, 6, 1e-4) << "it landed on the target point";
    }
}

TEST_F(CharacterWorld, ABulletCoversTheDistanceToItsTargetInItsTimeAndStandsAtTimeScaleZero) {
    BuildWorld(3);
    UntilInGame();
    Frames(30);
    // Returns the first active bullet in the pool, which is the new shot only if no earlier one is
    // still flying; the end of each pass checks that.
    auto firedBullet = [this]() -> BulletBrain* {
        for (engine::GameObject* o : pooler->pooledObjects)
            if (auto* b = o->GetComponent<BulletBrain>(); b && o->activeInHierarchy()) return b;
        return nullptr;
    };
    for (float time : {0.25f, 0.5f}) {
        SCOPED_TRACE(time);
        weaponSettings.timeToHitTarget = time;
        Frames(20);
        queue->AttackCharacter();
        BulletBrain* bullet = firedBullet();
        ASSERT_NE(bullet, nullptr);
        EXPECT_FLOAT_EQ(bullet->bulletSpeed, 3 / time) << "from the weapon at x = 6 to the front at x = 3";
        // At 0.25 s the speed is 12, and 4 frames of 1/64 s carry the bullet 0.75 units to x =
        // 5.25, still short of its target; at 0.5 s it gets to 5.625.
        Frames(4);
        const engine::Vec3 at = bullet->transform().Position();
        EXPECT_NEAR(at.x, 6 - 4 * kDt * 3 / time, 1e-4);
        // Frames go on while scaled time stands still, so a move made per frame would show. The
        // scale must return to 1 for the bullet to finish its flight below.
        engine::Time::SetTimeScale(0);
        Frames(20);
        EXPECT_EQ(bullet->transform().Position(), at) << "no move at time scale 0";
        engine::Time::SetTimeScale(1);
        for (int i = 0; i < 100 && bullet->gameObject->activeSelf(); ++i) Frames(1);
        EXPECT_FALSE(bullet->gameObject->activeSelf());
    }
}

TEST_F(CharacterWorld, TheBarScalesItsFillByTheHealthLeftAndTheIconsShowTheAttackAndTheBoss) {
    engine::GameObject* character = CharacterTemplate(content).Instantiate();
    auto* brain = character->GetComponent<CharacterBrain>();
    HealthBar* bar = brain->healthBar;
    // Unequal x and y scales show which one sets the fill's height: 0.8 comes from x, where 2
    // would mean y.
    bar->transform().localScale = {0.8f, 2, 1};
    struct BarCase {
        float max, current, fill;
    };
    // The fill is current / max, held at 0 from below but not capped above: -10 of 50 gives 0 and
    // 75 of 50 gives 1.5.
    for (BarCase c : {BarCase{50, 25, 0.5f}, BarCase{50, 0, 0}, BarCase{50, -10, 0}, BarCase{50, 75, 1.5f}}) {
        bar->UpdateHealthBar(c.max, c.current);
        const engine::Vec3 s = bar->spriteRenderer->transform().localScale;
        EXPECT_FLOAT_EQ(s.x, c.fill) << c.current << " of " << c.max;
        EXPECT_FLOAT_EQ(s.y, 0.8f) << "the height follows the bar's own x scale";
    }

    AbilityIconController* icons = brain->abilityIconController;
    const float spacing = icons->worldLayoutGroup->settings->spacing;
    // With a spacing of 0 the one-icon and two-icon positions would coincide and the position
    // checks would prove nothing.
    ASSERT_GT(spacing, 0);
    struct IconCase {
        AttackType attack;
        bool boss;
        std::shared_ptr<engine::Sprite> first;  // none: hidden
        bool second;
    };
    // The same icons go through the cases in order, so each call must also undo the one before. A
    // boss without an attack shows neither icon.
    const IconCase cases[] = {
        {AttackType::Ranged, true, icons->rangedIcon, true},
        {AttackType::Ranged, false, icons->rangedIcon, false},
        {AttackType::Melee, true, icons->meleeIcon, true},
        {AttackType::None, true, nullptr, false},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.attack) << (c.boss ? " boss" : ""));
        icons->SetIcons(c.attack, c.boss);
        EXPECT_EQ(icons->abilityIcon1->gameObject->activeSelf(), c.first != nullptr);
        if (c.first) {
            EXPECT_EQ(icons->abilityIcon1->sprite, c.first);
        }
        EXPECT_EQ(icons->abilityIcon2->gameObject->activeSelf(), c.second);
        if (c.second) {
            EXPECT_EQ(icons->abilityIcon2->sprite, icons->bossIcon);
        }
        if (c.first) {
            // One icon sits at the middle; two are spaced around it.
            const float x1 = icons->abilityIcon1->transform().localPosition.x;
            EXPECT_FLOAT_EQ(x1, c.second ? -spacing / 2 : 0);
            if (c.second) {
                EXPECT_FLOAT_EQ(icons->abilityIcon2->transform().localPosition.x, spacing / 2);
            }
        }
    }
}

TEST(WorldLayoutGroupTest, TheRowCentresItsActiveEntriesOrSpreadsThemAcrossItsWidth) {
    engine::Runtime rt;
    engine::GameObject* row = engine::CreateObject("Row");
    row->transform.localPosition = {4, 0, 0};
    auto* group = row->AddComponent<WorldLayoutGroup>();
    WorldLayoutSettings layout{1, 6};
    group->settings = &layout;
    std::vector<engine::GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(engine::CreateObject("Item" + std::to_string(i), row));
        items.back()->transform.localPosition = {9, 0.5f, 3};
    }
    group->objects = items;
    struct Case {
        const char* what;
        std::vector<bool> active;
        bool spread;
        std::vector<float> x;  // local x of each entry afterwards
    };
    // Two entries spread over a width of 6 leave three gaps of 2, which puts them at -1 and 1 from
    // the middle; the expected values then add the row's own x of 4, which the centred cases do
    // not.
    const Case cases[] = {
        {"three in a row", {true, true, true}, false, {-1, 0, 1}},
        {"an inactive entry keeps its place", {true, false, true}, false, {-0.5f, 9, 0.5f}},
        {"one alone sits at the middle", {false, true, false}, false, {9, 0, 9}},
        {"none active changes nothing", {false, false, false}, false, {9, 9, 9}},
        {"two spread across the width", {true, true, false}, true, {4 - 1, 4 + 1, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout.autoDistribute = c.spread;
        for (size_t i = 0; i < items.size(); ++i) {
            // An x of 9 and a z of 3 mark an entry the layout has not touched; setting them again
            // keeps one case's result from satisfying the next.
            items[i]->transform.localPosition = {9, 0.5f, 3};
            items[i]->SetActive(c.active[i]);
        }
        group->UpdateObjectsPosition();
        for (size_t i = 0; i < items.size(); ++i) {
            const engine::Vec3 p = items[i]->transform.localPosition;
            EXPECT_FLOAT_EQ(p.x, c.x[i]) << "entry " << i;
            EXPECT_FLOAT_EQ(p.y, 0.5f);
            EXPECT_FLOAT_EQ(p.z, c.active[i] ? 0 : 3);
        }
    }
}

} // namespace
