/*
 * Tests the gadget manager from offer to effect: which gadgets it proposes, how a grant fills a
 * slot and shrinks the pool, and how each effect runs over time. The fixture builds five gadget
 * records, a pool pointing at them and one shared effect settings object, which tests may still
 * change after set-up. Granting starts an effect within the call itself; after that, time moves
 * only through Frames, at 0.125 s a frame unless a test says otherwise, so the cycles can be
 * checked to the frame.
 */
#include <memory>
#include <set>

#include "ProgressionFixture.h"
#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/QueueController.h"
#include "core/CharacterData.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Image.h"
#include "progression/AntiArrowGadget.h"
#include "progression/GadgetData.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "progression/UpgradeManager.h"

namespace {

class GadgetTest : public ProgressionTest {
protected:
    // Owns the records; the manager's pool and the slots hold plain pointers into them.
    std::vector<std::unique_ptr<GadgetData>> records;
    GadgetManager* gadgets = nullptr;
    GadgetEffectSettings effects;
    engine::Sprite filled, icon;

    void SetUp() override {
        ProgressionTest::SetUp();
        // The order must match the numeric values of the enum, because Of uses the type as an
        // index into records.
        const GadgetType types[] = {GadgetType::CallForAid, GadgetType::Bloodthirst, GadgetType::SheepMania,
                                    GadgetType::AntiArrowShield, GadgetType::BelowZero};
        for (GadgetType t : types) {
            auto g = std::make_unique<GadgetData>();
            g->gadgetName = ToString(t);
            g->gadgetType = t;
            // One second of effect and two of cooldown are shared by all records, and the frame
            // counts in the timing tests are worked out from them.
            g->effectDuration = 1;
            g->cooldownDuration = 2;
            g->slotIcon = &icon;
            records.push_back(std::move(g));
        }
        gadgets = Make<GadgetManager>("GadgetManager");
        gadgets->settings = &effects;
        for (auto& r : records) gadgets->gadgetsPool.push_back(r.get());
        // Frames run only once the settings and the pool are in place.
        Frames(2);
    }
    GadgetSlot* AddSlot() {
        engine::BuildScope scope;
        auto* slot = engine::CreateObject("Slot", gadgets->gameObject)->AddComponent<GadgetSlot>();
        slot->slotFilledSprite = &filled;
        slot->slotImage = slot->gameObject->AddComponent<engine::ui::Image>();
        // The icon object starts inactive, so a slot shows no icon until a grant turns it on.
        slot->slotIconImage = engine::CreateObject("Icon", slot->gameObject, false)->AddComponent<engine::ui::Image>();
        gadgets->gadgetSlots.push_back(slot);
        return slot;
    }
    const GadgetData* Of(GadgetType t) const { return records[static_cast<size_t>(t)].get(); }
    void Grant(GadgetType t) { gadgets->EnableGadget(t, Of(t)); }
};

TEST_F(GadgetTest, AnOfferIsTwoDistinctGadgetsLoggedInButtonOrderAndLeavesThePool) {
    std::set<const GadgetData*> firsts;
    for (int i = 0; i < 40; ++i) {
        // A new capture on each round, so it holds the lines of this offer alone.
        engine::LogCapture log;
        const auto offer = gadgets->RandomizeGadgetOptions();
        ASSERT_EQ(offer.size(), 2u);
        EXPECT_NE(offer[0], offer[1]);
        EXPECT_EQ(log.Infos(), (std::vector<std::string>{offer[0]->gadgetName, offer[1]->gadgetName}));
        firsts.insert(offer[0]);
    }
    // Making an offer takes nothing out of the pool; that happens when a gadget is granted.
    EXPECT_EQ(gadgets->gadgetsPool.size(), 5u);
    // If all five are equally likely, a given gadget misses first place in 40 offers with a chance
    // of 0.8 to the 40th, about 1 in 7500.
    EXPECT_EQ(firsts.size(), 5u);  // every gadget can come first
}

TEST_F(GadgetTest, AShortPoolOffersWhatThereIs) {
    gadgets->gadgetsPool.resize(2);
    std::set<const GadgetData*> firsts;
    for (int i = 0; i < 30; ++i) {
        const auto offer = gadgets->RandomizeGadgetOptions();
        ASSERT_EQ(offer.size(), 2u);
        firsts.insert(offer[0]);
    }
    EXPECT_EQ(firsts.size(), 2u);  // both orders happen
    gadgets->gadgetsPool.resize(1);
    // CallForAid was put in first and is what resize keeps, so this also relies on earlier offers
    // not having reordered the pool.
    EXPECT_EQ(gadgets->RandomizeGadgetOptions(), std::vector<const GadgetData*>{Of(GadgetType::CallForAid)});
    gadgets->gadgetsPool.clear();
    engine::LogCapture log;
    EXPECT_TRUE(gadgets->RandomizeGadgetOptions().empty());
    // An empty pool gives an empty offer and logs no names.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GadgetTest, SlotsFillInOrderAndAnOfferNeedsAFreeSlotAndAGadgetLeft) {
    EXPECT_FALSE(gadgets->HasEmptySlot());  // no slots: every boss drops gold
    GadgetSlot* first = AddSlot();
    GadgetSlot* second = AddSlot();
    EXPECT_TRUE(gadgets->HasEmptySlot());

    Grant(GadgetType::Bloodthirst);
    EXPECT_EQ(first->GetData(), Of(GadgetType::Bloodthirst));
    EXPECT_EQ(first->slotImage->sprite, &filled);
    EXPECT_EQ(first->slotIconImage->sprite, &icon);
    EXPECT_TRUE(first->slotIconImage->gameObject->activeSelf());
    EXPECT_FALSE(second->slotIconImage->gameObject->activeSelf());
    // The granted gadget has left the pool, 5 - 1 = 4, so it cannot be offered again.
    EXPECT_EQ(gadgets->gadgetsPool.size(), 4u);
    EXPECT_TRUE(gadgets->HasEmptySlot());

    Grant(GadgetType::SheepMania);
    EXPECT_EQ(second->GetData(), Of(GadgetType::SheepMania));
    EXPECT_FALSE(gadgets->HasEmptySlot());

    // Granted with every slot full: out of the pool and acting, shown nowhere.
    Grant(GadgetType::BelowZero);
    // Three grants have been made, 5 - 3 = 2, although only two of them found a slot.
    EXPECT_EQ(gadgets->gadgetsPool.size(), 2u);
    EXPECT_TRUE(gadgets->IsUnderBelowZeroGadgetEffect());
    EXPECT_EQ(second->GetData(), Of(GadgetType::SheepMania));

    // A free slot with nothing left to put in it offers nothing.
    AddSlot();
    // The new slot is free and two gadgets are left, so both conditions hold; emptying the pool
    // next takes one of them away.
    EXPECT_TRUE(gadgets->HasEmptySlot());
    gadgets->gadgetsPool.clear();
    EXPECT_FALSE(gadgets->HasEmptySlot());
}


TEST_F(GadgetTest, TimedGadgetsCycleInScaledTimeFromInsideThePick) {
    engine::GameObject* banner = nullptr;
    {
        engine::BuildScope scope;
        banner = engine::CreateObject("CallForAid", nullptr, false);
    }
    gadgets->callForAidGadget = banner;
    effects.enemySpawnModifier = 0.75f;

    // The pick happens while the panel holds time still; the first phase starts at once.
    engine::Time::SetTimeScale(0);
    Grant(GadgetType::CallForAid);
    Grant(GadgetType::BelowZero);
    EXPECT_TRUE(gadgets->hasCallForAidGadget);
    EXPECT_TRUE(banner->activeSelf());
    // The modifier takes away its share: 0.8 * (1 - 0.75) = 0.2.
    EXPECT_FLOAT_EQ(gadgets->ConvertCallForAidEnemySpawnModifier(0.8f), 0.2f);
    // Forty frames would be 5 s, longer than a whole 3 s cycle, so an effect that ignored the time
    // scale would have moved on.
    Frames(40);  // frozen
    EXPECT_TRUE(gadgets->isUnderCallForAidGadgetEffect);
    EXPECT_TRUE(gadgets->IsUnderBelowZeroGadgetEffect());
    engine::Time::SetTimeScale(1);

    // effect 1 s, cooldown 2 s, again and again; sampled once per second, between frame edges.
    Frames(1, 0.0625);
    std::string callForAid, shown, cut, belowZero;
    for (int s = 0; s < 9; ++s) {
        callForAid += gadgets->isUnderCallForAidGadgetEffect ? '1' : '0';
        shown += banner->activeSelf() ? '1' : '0';
        // The limit of 0.5 lies between the reduced 0.2 and the 0.8 passed in.
        cut += gadgets->ConvertCallForAidEnemySpawnModifier(0.8f) < 0.5f ? '1' : '0';
        belowZero += gadgets->IsUnderBelowZeroGadgetEffect() ? '1' : '0';
        Frames(8);
    }
    // The cycle is 1 + 2 = 3 s, so samples near 0, 1 and 2 s read on, off, off, and nine samples
    // cover three cycles.
    for (const std::string* line : {&callForAid, &shown, &cut, &belowZero}) EXPECT_EQ(*line, "100100100");
}

TEST_F(GadgetTest, TheShieldTakesThreeArrowsThenRestsForItsCooldown) {
    auto sprites = std::vector<std::shared_ptr<engine::Sprite>>{
        std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>(),
        std::make_shared<engine::Sprite>()};
    AntiArrowGadget* shield = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* o = engine::CreateObject("Shield", nullptr, false);
        shield = o->AddComponent<AntiArrowGadget>();
        effects.shield.health = 3;
        effects.shield.healthSprites.resize(sprites.size());
        // One sprite for each health value from 0 to 3, with the health as the index; three points
        // therefore need four sprites.
        for (size_t i = 0; i < sprites.size(); ++i) effects.shield.healthSprites[i].sprite = sprites[i];
        shield->settings = &effects.shield;
        shield->healthBarSpriteRenderer = engine::CreateObject("Bar", o)->AddComponent<engine::SpriteRenderer>();
    }
    gadgets->antiArrowGadget = shield;
    Grant(GadgetType::AntiArrowShield);
    ASSERT_TRUE(gadgets->IsUnderAntiArrowShieldGadgetEffect());
    EXPECT_TRUE(shield->gameObject->activeSelf());
    EXPECT_EQ(shield->healthBarSpriteRenderer->sprite, sprites[3]);

    gadgets->DamageAntiArrowShield();
    gadgets->DamageAntiArrowShield();
    EXPECT_TRUE(gadgets->IsUnderAntiArrowShieldGadgetEffect());
    EXPECT_EQ(shield->GetCurrentHealth(), 1);
    EXPECT_EQ(shield->healthBarSpriteRenderer->sprite, sprites[1]);
    // 3.75 s, well past both the effect and the cooldown, with one point of health left.
    Frames(30);  // the shield lasts until broken, whatever the durations
    EXPECT_TRUE(gadgets->IsUnderAntiArrowShieldGadgetEffect());

    gadgets->DamageAntiArrowShield();
    EXPECT_FALSE(gadgets->IsUnderAntiArrowShieldGadgetEffect());
    EXPECT_FALSE(shield->gameObject->activeSelf());
    Frames(1);      // the cooldown starts at the sequence's next test
    Frames(15);     // 1.875 s of the 2 s cooldown
    EXPECT_FALSE(shield->gameObject->activeSelf());
    // The first of these frames completes the 2 s, since 16 * 0.125 = 2; the second leaves room
    // for the shield to come back.
    Frames(2);
    EXPECT_TRUE(gadgets->IsUnderAntiArrowShieldGadgetEffect());
    EXPECT_TRUE(shield->gameObject->activeSelf());
    EXPECT_EQ(shield->GetCurrentHealth(), 3);  // refilled
}

TEST_F(GadgetTest, TheShieldPictureComesOnlyFromPicturesThatExist) {
    engine::BuildScope scope;
    auto* shield = engine::CreateObject("Shield", nullptr, false)->AddComponent<AntiArrowGadget>();
    auto* renderer = shield->gameObject->AddComponent<engine::SpriteRenderer>();
    auto kept = std::make_shared<engine::Sprite>();
    renderer->sprite = kept;
    shield->healthBarSpriteRenderer = renderer;
    effects.shield.healthSprites.resize(2);  // short, with a hole
    effects.shield.healthSprites[0].sprite = std::make_shared<engine::Sprite>();
    shield->settings = &effects.shield;
    // 5, 3 and 2 lie past the end of the two entries, 1 hits the entry without a sprite and -1
    // lies below the start; in each case the picture already shown must stay.
    for (int points : {5, 3, 2, 1, -1}) {
        shield->currentHealth = points;
        shield->UpdateHealthBar();
        EXPECT_EQ(renderer->sprite, kept) << points;
    }
    // Zero is a valid index, so an empty shield still has a picture of its own.
    shield->currentHealth = 0;
    shield->UpdateHealthBar();
    EXPECT_EQ(renderer->sprite, effects.shield.healthSprites[0].sprite);
}

TEST_F(GadgetTest, BloodthirstHealsOnKillsOnceGrantedEvenWithNoSprayFree) {
    auto* upgrades = Make<UpgradeManager>("UpgradeManager");
    upgrades->healingModifier = 0.5f;
    CastleController* castle = MakeCastle();
    ObjectPooler* pooler = Pool(1);
    Frames(1);
    castle->DamageCastle(50, true);

    gadgets->UseBloodthirstGadget({1, 1});
    // The call is made on kills whether or not the gadget is owned, so before the grant it must
    // change nothing.
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 50);  // not granted yet
    Grant(GadgetType::Bloodthirst);
    EXPECT_TRUE(gadgets->hasBloodthirstGadget);
    gadgets->UseBloodthirstGadget({1, 2});
    // 2 * (1 + 0.5) = 3 points are added to the 50 left after the damage.
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 53);  // 2 through the healing modifier
    // The pool holds one object of each kind, and the blood spray is the third entry.
    engine::GameObject* spray = pooler->pooledObjects[2];
    EXPECT_TRUE(spray->activeSelf());
    EXPECT_FLOAT_EQ(spray->transform.Position().y, 2);
    gadgets->UseBloodthirstGadget({1, 2});  // the only spray is in use
    // The heal does not depend on getting a spray: another 3 points arrive with none free.
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 56);
}

TEST_F(GadgetTest, SheepManiaTurnsTheQueuesEnemiesIntoSheepEveryCooldown) {
    CharacterData enemy, boss, ally;
    enemy.charType = CharType::Enemy;
    boss.charType = CharType::Enemy;
    boss.isBoss = true;
    ally.charType = CharType::Ally;
    QueueController* queue = nullptr;
    std::vector<CharacterBrain*> line;
    {
        engine::BuildScope scope;
        queue = engine::CreateObject("Queue")->AddComponent<QueueController>();
        // Two ordinary enemies with a boss and an ally between them, so the conversion has to pick
        // by data and not by position.
        for (const CharacterData* d : {&enemy, &boss, &ally, &enemy}) {
            engine::GameObject* o = engine::CreateObject("Character", nullptr, false);
            auto* c = o->AddComponent<CharacterBrain>();
            c->spriteRenderer = o->AddComponent<engine::SpriteRenderer>();
            c->characterData = d;
            // A single digit, so that the health string has one character for each member of the
            // line.
            c->currentHealth = 9;
            line.push_back(c);
        }
    }
    Frames(1);  // the queue starts (empty: no pool) before it is filled by hand
    queue->charactersQueue.assign(line.begin(), line.end());
    effects.sheepSprite.sprite = std::make_shared<engine::Sprite>();
    auto health = [&] {
        std::string out;
        for (CharacterBrain* c : line) out += std::to_string(static_cast<int>(c->currentHealth));
        return out;
    };

    Grant(GadgetType::SheepMania);  // the first conversion happens inside the pick
    EXPECT_TRUE(gadgets->hasSheepManiaGadget);
    // Ordinary enemies drop to 1 health, while the boss and the ally keep their 9.
    EXPECT_EQ(health(), "1991");
    EXPECT_EQ(line[0]->spriteRenderer->sprite, effects.sheepSprite.sprite);
    EXPECT_NE(line[1]->spriteRenderer->sprite, effects.sheepSprite.sprite);

    // Restores the health so that a second conversion can be seen.
    for (CharacterBrain* c : line) c->currentHealth = 9;
    Frames(15);  // 1.875 s of the 2 s cooldown
    EXPECT_EQ(health(), "9999");
    // The sixteenth frame reaches 2 s from the grant; the effect duration of 1 s adds nothing to
    // this gadget's interval.
    Frames(1);
    EXPECT_EQ(health(), "1991");
}

} // namespace
