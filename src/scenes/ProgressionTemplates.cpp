#include "scenes/ProgressionTemplates.h"

#include <string>

#include "battle/GameObjectID.h"
#include "core/GameManager.h"
#include "fx/BloodSpray.h"
#include "fx/HitEffect.h"
#include "fx/MoralePopup.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/AntiArrowGadget.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "progression/GoldCoinPopup.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "progression/UpgradeManager.h"
#include "scenes/GameContent.h"

using engine::CreateObject;
using engine::GameObject;

namespace {

engine::SpriteRenderer* Renderer(GameObject* o, std::shared_ptr<engine::Sprite> sprite, int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = "Effects";
    r->sortingOrder = order;
    return r;
}

const engine::Sprite* Named(GameContent& content, const std::string& name) {
    return name.empty() ? nullptr : content.Sprite(name);
}

void BuildGadgets(GameContent& content) {
    const ProgressionContent& p = content.progression;
    auto* gadgets = CreateObject("GadgetManager")->AddComponent<GadgetManager>();
    for (const auto& g : p.gadgets) gadgets->gadgetsPool.push_back(g.get());
    for (int i = 0; i < p.gadgetSlots; ++i)
        gadgets->gadgetSlots.push_back(CreateObject("GadgetSlot" + std::to_string(i), gadgets->gameObject)->AddComponent<GadgetSlot>());
    gadgets->enemySpawnModifier = p.effects.enemySpawnModifier;
    gadgets->sheepSprite = content.SharedSprite(p.effects.sheepSprite);
    gadgets->belowZeroGadgetFillSprite = Named(content, p.effects.belowZeroFillSprite);
    gadgets->belowZeroGadgetBackgroundSprite = Named(content, p.effects.belowZeroBackgroundSprite);
    gadgets->belowZeroGadgetFrameSprite = Named(content, p.effects.belowZeroFrameSprite);

    // Both stay hidden until their gadget's active phase.
    GameObject* banner = CreateObject("CallForAidGadget", nullptr, false);
    banner->transform.SetPosition({p.effects.callForAidPosition.x, p.effects.callForAidPosition.y, 0});
    Renderer(banner, content.SharedSprite("gadget_call_for_aid"), 5);
    gadgets->callForAidGadget = banner;

    GameObject* shield = CreateObject("AntiArrowShield", nullptr, false);
    shield->transform.SetPosition({p.effects.shieldPosition.x, p.effects.shieldPosition.y, 0});
    // The dome itself shows how much it has left: its picture is the health bar's.
    if (!p.effects.shieldSprite.empty()) Renderer(shield, content.SharedSprite(p.effects.shieldSprite), 6);
    GameObject* bar = CreateObject("ShieldHealthBar", shield);
    auto* anti = shield->AddComponent<AntiArrowGadget>();
    anti->health = p.effects.shieldHealth;
    for (const std::string& name : p.effects.shieldHealthSprites) anti->healthSprites.push_back(content.SharedSprite(name));
    anti->healthBarSpriteRenderer = Renderer(bar, nullptr, 7);
    anti->hitEffect = shield->AddComponent<HitEffect>();
    // The dome the player sees is the health picture: that is what flashes.
    anti->hitEffect->spriteRenderer = anti->healthBarSpriteRenderer;
    gadgets->antiArrowGadget = anti;
}

} // namespace

PooledObjectTemplate GoldCoinTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::GoldCoinPopup, {}};
    t.prefab.name = "GoldCoin";
    t.prefab.build = [&content](GameObject& root) {
        const ProgressionContent::Coin& c = content.progression.coin;
        root.AddComponent<GameObjectID>(ObjectID::GoldCoinPopup);
        auto* rect = engine::ui::RectTransform::Ensure(root);
        rect->sizeDelta = c.size;
        auto* image = root.AddComponent<engine::ui::Image>();
        image->sprite = content.Sprite(c.sprite);
        image->raycastTarget = false;  // a coin never takes a tap meant for the battlefield
        root.AddComponent<GoldCoinPopup>()->animationDuration = c.animationDuration;
    };
    return t;
}

PooledObjectTemplate MoralePopupTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::MoralePopup, {}};
    t.prefab.name = "MoralePopup";
    t.prefab.build = [&content](GameObject& root) {
        const ProgressionContent::Morale& m = content.progression.morale;
        root.AddComponent<GameObjectID>(ObjectID::MoralePopup);
        Renderer(&root, nullptr, 10);
        auto* popup = root.AddComponent<MoralePopup>();
        popup->moraleUpIcon = content.SharedSprite(m.popupUpIcon);
        popup->moraleDownIcon = content.SharedSprite(m.popupDownIcon);
    };
    return t;
}

PooledObjectTemplate BloodSprayTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::BloodSpray, {}};
    t.prefab.name = "BloodSpray";
    t.prefab.build = [&content](GameObject& root) {
        const ProgressionContent::BloodSpray& b = content.progression.bloodSpray;
        root.AddComponent<GameObjectID>(ObjectID::BloodSpray);
        Renderer(&root, content.SharedSprite(b.sprite), 9);
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        particles->duration = b.duration;
        particles->startColor = b.color;
        particles->burstCount = b.burstCount;
        particles->startLifetime = b.duration;
        // Added after the particles, so it reads their duration at creation.
        root.AddComponent<BloodSpray>();
    };
    return t;
}

std::vector<ObjectPoolItem> ProgressionPoolItems(GameContent& content) {
    const ProgressionContent& p = content.progression;
    return {{GoldCoinTemplate(content), p.coinPool.amountToPool, p.coinPool.shouldExpand},
            {MoralePopupTemplate(content), p.moralePopupPool.amountToPool, p.moralePopupPool.shouldExpand},
            {BloodSprayTemplate(content), p.bloodSprayPool.amountToPool, p.bloodSprayPool.shouldExpand}};
}

void BuildProgressionManagers(GameContent& content) {
    const ProgressionContent& p = content.progression;

    CreateObject("ResourcesManager")->AddComponent<ResourcesManager>()->currentGold = p.startGold;

    auto* score = CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    score->currentScore = p.startScore;
    // The one record the game manager loads and saves.
    score->highScoreData = GameManager::instance ? GameManager::instance->highScoreData : nullptr;

    auto* morale = CreateObject("MoraleManager")->AddComponent<MoraleManager>();
    morale->currentMorale = p.morale.startMorale;
    morale->happyMoraleAmount = p.morale.happyMoraleAmount;
    morale->badMoraleAmount = p.morale.badMoraleAmount;
    morale->reallyBadMoraleAmount = p.morale.reallyBadMoraleAmount;
    morale->happyMoraleModifier = p.morale.happyMoraleModifier;
    morale->neutralMoraleModifier = p.morale.neutralMoraleModifier;
    morale->badMoraleModifier = p.morale.badMoraleModifier;
    morale->reallyBadMoraleModifier = p.morale.reallyBadMoraleModifier;
    morale->happySprite = Named(content, p.morale.happySprite);
    morale->neutralSprite = Named(content, p.morale.neutralSprite);
    morale->badSprite = Named(content, p.morale.badSprite);
    morale->reallyBadSprite = Named(content, p.morale.reallyBadSprite);
    // One worn-castle picture for every state; the text beside it tells the multiplier.
    morale->happySpeedUpSprite = morale->neutralSpeedUpSprite = morale->badSpeedUpSprite =
        morale->reallyBadSpeedUpSprite = Named(content, "ui_castle_wear");

    auto* upgrades = CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    const auto& s = content.upgradeTrees.startModifiers;
    upgrades->weaponDamageModifier = s.weaponDamage;
    upgrades->castleDefenseModifier = s.castleDefense;
    upgrades->castleHealthModifier = s.castleHealth;
    upgrades->resourceAmountModifier = s.resourceAmount;
    upgrades->moraleLossModifier = s.moraleLoss;
    upgrades->resourceDropModifier = s.resourceDrop;
    upgrades->healingModifier = s.healing;
    upgrades->castleRepairModifier = s.castleRepair;

    BuildGadgets(content);
}
