/*
 * Turns progression's loaded content into scene objects in two ways. The template functions return
 * recipes: an object id and a build function that adds the components to a root only when it is
 * called later. The manager builder creates its objects at once and ends with the gadgets. Both
 * give components pointers to their settings inside `content` instead of copies, so the content
 * must stay alive and in place while these objects and build functions are in use.
 */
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

// Everything drawn through here shares one layer, so `order` alone ranks it: banner 5, dome 6, the
// dome's health picture 7, blood spray 9, morale popup 10. A null `sprite` adds a renderer that
// has no picture yet.
engine::SpriteRenderer* Renderer(GameObject* o, std::shared_ptr<engine::Sprite> sprite, int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = "Effects";
    r->sortingOrder = order;
    return r;
}

void BuildGadgets(GameContent& content) {
    const ProgressionContent& p = content.progression;
    auto* gadgets = CreateObject("GadgetManager")->AddComponent<GadgetManager>();
    gadgets->settings = &p.effects;
    // The pool holds addresses of the records, so the content's vector must not grow or be
    // reassigned after this.
    for (const GadgetData& g : p.gadgets) gadgets->gadgetsPool.push_back(&g);
    // Slots are children of the manager, numbered from zero: with gadgetSlots at 3 they are
    // GadgetSlot0 to GadgetSlot2, and with 0 there are none.
    for (int i = 0; i < p.gadgetSlots; ++i)
        gadgets->gadgetSlots.push_back(CreateObject("GadgetSlot" + std::to_string(i), gadgets->gameObject)->AddComponent<GadgetSlot>());

    // Both stay hidden until their gadget's active phase.
    GameObject* banner = CreateObject("CallForAidGadget", nullptr, false);
    banner->transform.SetPosition({p.effects.callForAidPosition.x, p.effects.callForAidPosition.y, 0});
    Renderer(banner, content.SharedSprite("gadget_call_for_aid"), 5);
    gadgets->callForAidGadget = banner;

    GameObject* shield = CreateObject("AntiArrowShield", nullptr, false);
    shield->transform.SetPosition({p.effects.shield.position.x, p.effects.shield.position.y, 0});
    // The dome itself shows how much it has left: its picture is the health bar's.
    if (p.effects.shield.sprite.sprite) Renderer(shield, p.effects.shield.sprite.sprite, 6);
    // A child of the shield, so the health picture stays at the dome's place and is hidden along
    // with it.
    GameObject* bar = CreateObject("ShieldHealthBar", shield);
    auto* anti = shield->AddComponent<AntiArrowGadget>();
    anti->settings = &p.effects.shield;
    // The bar starts with no sprite of its own; the health pictures are only listed in
    // `alsoShows`, in the order the content gives them.
    anti->healthBarSpriteRenderer = Renderer(bar, nullptr, 7);
    for (const SpriteRef& picture : p.effects.shield.healthSprites) anti->healthBarSpriteRenderer->alsoShows.push_back(picture);
    anti->hitEffect = shield->AddComponent<HitEffect>();
    // The dome the player sees is the health picture: that is what flashes.
    anti->hitEffect->spriteRenderer = anti->healthBarSpriteRenderer;
    gadgets->antiArrowGadget = anti;
}

} // namespace

PooledObjectTemplate GoldCoinTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::GoldCoinPopup, {}};
    t.prefab.name = "GoldCoin";
    // The build runs after this function has returned, so it captures `content`, which belongs to
    // the caller, and nothing local. The coin settings are looked up inside it for the same
    // reason.
    t.prefab.build = [&content](GameObject& root) {
        const GoldCoinSettings& c = content.progression.coin;
        root.AddComponent<GameObjectID>(ObjectID::GoldCoinPopup);
        // The coin is drawn by a UI image, not a sprite renderer, so it needs a rect, and its size
        // comes from the settings instead of the picture.
        auto* rect = engine::ui::RectTransform::Ensure(root);
        rect->sizeDelta = c.size;
        auto* image = root.AddComponent<engine::ui::Image>();
        image->sprite = c.sprite;
        image->raycastTarget = false;  // a coin never takes a tap meant for the battlefield
        root.AddComponent<GoldCoinPopup>()->settings = &c;
    };
    return t;
}

PooledObjectTemplate MoralePopupTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::MoralePopup, {}};
    t.prefab.name = "MoralePopup";
    t.prefab.build = [&content](GameObject& root) {
        root.AddComponent<GameObjectID>(ObjectID::MoralePopup);
        // Only the layer and the order are fixed here; the renderer starts without a picture.
        Renderer(&root, nullptr, 10);
        root.AddComponent<MoralePopup>()->settings = &content.progression.morale;
    };
    return t;
}

PooledObjectTemplate BloodSprayTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::BloodSpray, {}};
    t.prefab.name = "BloodSpray";
    t.prefab.build = [&content](GameObject& root) {
        const BloodSpraySettings& b = content.progression.bloodSpray;
        root.AddComponent<GameObjectID>(ObjectID::BloodSpray);
        Renderer(&root, b.sprite.sprite, 9);
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        particles->settings = &b.burst;
        // Added after the particles, so it reads their duration at creation.
        root.AddComponent<BloodSpray>();
    };
    return t;
}

// Pairs each recipe with its own pool settings. No pooled object is created here: that waits until
// a template's build function is called.
std::vector<ObjectPoolItem> ProgressionPoolItems(GameContent& content) {
    const ProgressionContent& p = content.progression;
    return {{GoldCoinTemplate(content), p.pools.coins},
            {MoralePopupTemplate(content), p.pools.moralePopups},
            {BloodSprayTemplate(content), p.pools.bloodSprays}};
}

void BuildProgressionManagers(GameContent& content) {
    const ProgressionContent& p = content.progression;

    CreateObject("ResourcesManager")->AddComponent<ResourcesManager>()->settings = &p.gold;

    // The high score record is looked up once, below, so the game manager must already exist for
    // the two to be linked; without one the record is null.
    auto* score = CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    score->settings = &p.score;
    // The one record the game manager loads and saves.
    score->highScoreData = GameManager::instance ? GameManager::instance->highScoreData : nullptr;

    auto* morale = CreateObject("MoraleManager")->AddComponent<MoraleManager>();
    morale->settings = &p.morale;
    // One worn-castle picture for every state; the text beside it tells the multiplier.
    morale->happySpeedUpSprite = morale->neutralSpeedUpSprite = morale->badSpeedUpSprite =
        morale->reallyBadSpeedUpSprite = content.Sprite("ui_castle_wear");

    // These settings come from the upgrade trees' content, not from the progression content the
    // other managers use.
    CreateObject("UpgradeManager")->AddComponent<UpgradeManager>()->settings = &content.upgradeTrees.startModifiers;

    BuildGadgets(content);
}
