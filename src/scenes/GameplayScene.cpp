/*
 * Builds the gameplay scene in code from the values in GameContent. One entry function checks the
 * content, then lays out the battlefield, the progression managers, the input and the canvases,
 * and last ties the managers to the HUD elements they write. Characters, bullets, arrows and
 * slashes are described by templates instead: each holds a build function, and the ObjectPooler
 * receives it with a pool size. Components take their settings as pointers into the content, not
 * as copies, so the content has to outlive the scene and whatever is pooled in it.
 */
#include "scenes/GameplayScene.h"

#include "battle/AbilityIconController.h"
#include "battle/ArcBullet.h"
#include "battle/BulletBrain.h"
#include "battle/CameraBrain.h"
#include "battle/CanvasHitDetector.h"
#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/CharacterWeapon.h"
#include "battle/GameCharacterID.h"
#include "battle/GameObjectID.h"
#include "battle/HealthBar.h"
#include "battle/ObjectPooler.h"
#include "battle/QueueController.h"
#include "battle/TouchManager.h"
#include "battle/WaveManager.h"
#include "battle/WeaponBrain.h"
#include "core/GameplayManager.h"
#include "core/GameManager.h"
#include "fx/DisableAnimatedObject.h"
#include "fx/HitEffect.h"
#include "fx/ShakeTransform.h"
#include "fx/WorldLayoutGroup.h"
#include "platform/input/PlayerInput.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/ContentErrorScreen.h"
#include "scenes/GameContent.h"
#include "scenes/UiFactory.h"
#include "scenes/EffectsSetup.h"
#include "scenes/GameplayCanvas.h"
#include "scenes/ProgressionTemplates.h"
#include "scenes/TutorialCanvas.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/HUDUpgradeButton.h"

using engine::CreateObject;
using engine::GameObject;
using engine::Vec3;

namespace {

// Returns the new renderer so a caller can hand it to a brain or controller. A null sprite is
// allowed: the character's body, weapon and ability icons and the castle's weapon start without a
// picture.
engine::SpriteRenderer* Sprite(GameObject* o, std::shared_ptr<engine::Sprite> sprite, const char* layer, int order = 0) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// Marks a place given in scene coordinates: SetPosition runs after parenting, whereas offsets from
// a parent are written to localPosition in this file.
GameObject* Point(const std::string& name, GameObject* parent, engine::Vec2 at) {
    GameObject* o = CreateObject(name, parent);
    o->transform.SetPosition({at.x, at.y, 0});
    return o;
}

std::shared_ptr<const engine::AnimatorController> CharacterAnimations() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->animationClips = {{"Idle", 1.0f, true}, {"Move", 0.5f, true}, {"Hit", 0.2f, false}};
    c->parameters = {{"isMoving", engine::AnimatorParameterType::Bool, false},
                     {"hit", engine::AnimatorParameterType::Trigger, false}};
    // The row with the empty source name reaches Hit on its trigger without naming a clip to
    // leave. Hit does not loop, and two rows lead out of it, one for each value of isMoving, so a
    // character hit while walking returns to Move and one standing still returns to Idle.
    c->transitions = {{"", "Hit", "hit", true, false},
                      {"Hit", "Move", "isMoving", true, true},
                      {"Hit", "Idle", "isMoving", false, true},
                      {"Idle", "Move", "isMoving", true, false},
                      {"Move", "Idle", "isMoving", false, false}};
    c->defaultClip = "Idle";
    return c;
}

std::shared_ptr<const engine::AnimatorController> CastleAnimations() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->animationClips = {{"Idle", 1.0f, true}, {"Hit", 0.25f, false}};
    c->parameters = {{"hit", engine::AnimatorParameterType::Trigger, false}};
    // Hit has a single way back, to Idle, with no parameter to test, since the castle has no
    // moving state.
    c->transitions = {{"", "Hit", "hit", true, false}, {"Hit", "Idle", "", true, true}};
    c->defaultClip = "Idle";
    return c;
}

} // namespace

// Returns a recipe: no object exists until prefab.build runs on a root. The build function holds
// `content` by reference and `t` as a pointer into it, so both must stay valid for as long as
// characters can be built.
engine::Prefab CharacterTemplate(GameContent& content) {
    const CharacterTemplateSettings* t = &content.battle.characterTemplate;
    engine::Prefab prefab;
    prefab.name = "Character";
    // Made once, outside the build function, so characters share one controller while each has its
    // own Animator.
    auto animations = CharacterAnimations();
    prefab.build = [&content, t, animations](GameObject& root) {
        root.AddComponent<GameCharacterID>(CharacterID::DefaultCharacter);
        auto* body = Sprite(&root, nullptr, "Characters");
        auto* animator = root.AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = animations;

        GameObject* weaponObject = CreateObject("Weapon", &root);
        // Sorting orders within the Characters layer stack the parts: body 0, weapon 1, bar back
        // 2, bar fill 3, icons 4. A new part needs its place in this sequence.
        Sprite(weaponObject, nullptr, "Characters", 1);
        auto* weapon = weaponObject->AddComponent<CharacterWeapon>();
        weapon->settings = t;

        // The bar starts hidden: it shows from the first hit a character survives.
        GameObject* barObject = CreateObject("HealthBar", &root, false);
        barObject->transform.localPosition = {0, t->healthBarHeight, 0};
        Sprite(barObject, content.SharedSprite("healthbar_back"), "Characters", 2);
        GameObject* fill = CreateObject("Fill", barObject);
        fill->transform.localPosition = {-0.5f, 0, 0};
        auto* bar = barObject->AddComponent<HealthBar>();
        bar->spriteRenderer = Sprite(fill, content.SharedSprite("healthbar_fill"), "Characters", 3);

        GameObject* icons = CreateObject("Icons", &root);
        icons->transform.localPosition = {0, t->iconsHeight, 0};
        auto* layout = icons->AddComponent<WorldLayoutGroup>();
        layout->settings = &t->iconRow;
        auto* iconController = icons->AddComponent<AbilityIconController>();
        iconController->abilityIcon1 = Sprite(CreateObject("Icon1", icons), nullptr, "Characters", 4);
        iconController->abilityIcon2 = Sprite(CreateObject("Icon2", icons), nullptr, "Characters", 4);
        layout->objects = {iconController->abilityIcon1->gameObject, iconController->abilityIcon2->gameObject};
        iconController->worldLayoutGroup = layout;
        iconController->meleeIcon = content.SharedSprite("icon_melee");
        iconController->rangedIcon = content.SharedSprite("icon_ranged");
        iconController->bossIcon = content.SharedSprite("icon_boss");

        auto* brain = root.AddComponent<CharacterBrain>();
        brain->spriteRenderer = body;
        brain->animator = animator;
        brain->characterWeapon = weapon;
        brain->healthBar = bar;
        brain->abilityIconController = iconController;
        brain->settings = t;
        AddCharacterEffects(root, brain)->settings = t;
    };
    return prefab;
}

namespace {

// The id appears twice, on the template and on the object's GameObjectID, so a pooled object
// carries the id it was registered under. Change both together; the arrow and slash templates
// follow the same rule.
PooledObjectTemplate BulletTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::Bullet, {}};
    t.prefab.name = "Bullet";
    t.prefab.build = [&content](GameObject& root) {
        root.AddComponent<GameObjectID>(ObjectID::Bullet);
        root.AddComponent<BulletBrain>()->spriteRenderer =
            Sprite(&root, content.battle.weapon.bulletSprite.sprite, "Effects");
    };
    return t;
}

PooledObjectTemplate ArrowTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::ArcBullet, {}};
    t.prefab.name = "Arrow";
    t.prefab.build = [&content](GameObject& root) {
        root.AddComponent<GameObjectID>(ObjectID::ArcBullet);
        Sprite(&root, content.SharedSprite("arrow"), "Effects");
        root.AddComponent<ArcBullet>()->settings = &content.battle.arrow;
    };
    return t;
}

PooledObjectTemplate SlashTemplate(GameContent& content) {
    PooledObjectTemplate t{ObjectID::BossAttack, {}};
    t.prefab.name = "Slash";
    auto controller = std::make_shared<engine::AnimatorController>();
    // The length is read once, when the template is made, so a later change to the setting does
    // not reach the slashes. The clip's name must match defaultClip and the clip-end binding
    // below, or the slash would not return to its pool.
    controller->animationClips = {{"Slash", content.battle.slash.clipLength, false}};
    controller->defaultClip = "Slash";
    t.prefab.build = [&content, controller](GameObject& root) {
        root.AddComponent<GameObjectID>(ObjectID::BossAttack);
        Sprite(&root, content.SharedSprite("slash"), "Effects");
        auto* animator = root.AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller;
        // The slash goes back to its pool when its clip has played.
        auto* disable = root.AddComponent<DisableAnimatedObject>();
        animator->BindClipEndEvent("Slash", [disable] { disable->DisabledObject(); });
    };
    return t;
}

void BuildBattlefield(GameContent& content) {
    const BattleContent& b = content.battle;

    GameObject* cameraObject = CreateObject("Main Camera");
    cameraObject->transform.localPosition = {0, 0, -10};
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<CameraBrain>()->settings = &b.camera;
    cameraObject->AddComponent<ShakeTransform>()->settings = &b.camera;

    Sprite(CreateObject("Background"), content.SharedSprite("background"), "Background");
    // The camera keeps the battlefield's width, so a taller screen sees more above and below it:
    // the sky goes on up and the ground on down well past any screen's edge.
    Sprite(Point("SkyFill", nullptr, {0, 4.98f}), content.SharedSprite("background_sky"), "Background", -1);
    // Order -1 puts both fills behind the background, which has order 0, so the picture covers
    // them wherever they overlap.
    Sprite(Point("GroundFill", nullptr, {0, -4.98f}), content.SharedSprite("background_ground"), "Background", -1);

    GameObject* castleObject = Point("Castle", nullptr, b.castle.position);
    auto* castleAnimator = castleObject->AddComponent<engine::Animator>();
    castleAnimator->runtimeAnimatorController = CastleAnimations();
    Sprite(castleObject, b.castle.sprite.sprite, "Default");
    GameObject* weaponObject = CreateObject("CastleWeapon", castleObject);
    // Relative to the castle, so the weapon moves with it: with the castle at (4, 0) and an offset
    // of (-1, 2), the weapon sits at (3, 2). The castle's target has no parent and is given in
    // scene coordinates.
    weaponObject->transform.localPosition = {b.weapon.offset.x, b.weapon.offset.y, 0};
    weaponObject->transform.localRotationZ = 180;  // facing the queue
    Sprite(weaponObject, nullptr, "Foreground");
    auto* weapon = weaponObject->AddComponent<WeaponBrain>();
    weapon->settings = &b.weapon;

    auto* castle = castleObject->AddComponent<CastleController>();
    castle->settings = &b.castle;
    castle->weapon = weapon;
    castle->castleTarget = Point("CastleTarget", nullptr, b.castle.target);
    castle->animator = castleAnimator;
    castle->hitEffect = AddCastleEffects(*castleObject);

    GameObject* queueObject = CreateObject("QueueController");
    auto* queue = queueObject->AddComponent<QueueController>();
    queue->settings = &b.queue;
    // Waypoints keep the order of the data, so index i in the list is waypoint i, and an empty
    // list gives no points. The castle's waypoint stays out of the list.
    for (size_t i = 0; i < b.queue.waypoints.size(); ++i)
        queue->waypointsList.push_back(Point("Waypoint" + std::to_string(i), queueObject, b.queue.waypoints[i]));
    queue->castleWaypoint = Point("CastleWaypoint", queueObject, b.queue.castleWaypoint);
    queue->arrowPointer = CreateObject("ArrowPointer", nullptr, false);
    Sprite(queue->arrowPointer, content.SharedSprite("pointer"), "Effects");

    CreateObject("WaveManager")->AddComponent<WaveManager>()->settings = &b.waves;

    auto* pooler = CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    // Each row pairs a template with its pool size. Characters have a list of their own because
    // their templates are keyed by CharacterID, the others by ObjectID.
    pooler->charactersToPool.push_back({{CharacterID::DefaultCharacter, CharacterTemplate(content)}, b.pools.characters});
    pooler->itemsToPool.push_back({BulletTemplate(content), b.pools.bullets});
    pooler->itemsToPool.push_back({ArrowTemplate(content), b.pools.arrows});
    pooler->itemsToPool.push_back({SlashTemplate(content), b.pools.slashes});
    for (ObjectPoolItem& row : ProgressionPoolItems(content)) pooler->itemsToPool.push_back(std::move(row));
    for (ObjectPoolItem& row : BuildGameplayEffects(content)) pooler->itemsToPool.push_back(std::move(row));
}

// Returns the HUD canvas for the caller to fill. The hit detector sits on that same canvas, and
// TouchManager gets a pointer to it.
GameObject* BuildInput() {
    CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
    GameObject* hud = uifactory::Canvas("GameplayCanvas", 10);
    auto* detector = hud->AddComponent<CanvasHitDetector>();
    GameObject* touch = CreateObject("TouchManager");
    touch->AddComponent<engine::PlayerInput>();
    touch->AddComponent<TouchManager>()->canvasHitDetector = detector;
    return hud;
}

// A null root, or a name that is not found, gives null instead of failing, so callers can store
// the result directly or test it first.
template <class T>
T* Part(GameObject* root, const std::string& name) {
    GameObject* o = root ? root->FindInChildren(name) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

// The manager made in this scene (its `instance` is published only when the scene wakes).
template <class T>
T* Manager(const char* objectName) {
    // The search goes by object name, so a manager renamed where it is created comes back as null
    // and its wiring in WireHud is skipped.
    GameObject* o = engine::Runtime::Current().FindObject(objectName, true);
    return o ? o->GetComponent<T>() : nullptr;
}

// Points the progression managers at the HUD elements they write, and shows their settings'
// start values there: the HUD reads as the data says from the first frame.
void WireHud(GameContent& content, GameObject* hud) {
    auto* gold = Manager<ResourcesManager>("ResourcesManager");
    auto* score = Manager<ScoreManager>("ScoreManager");
    if (gold) {
        gold->goldText = Part<engine::ui::Text>(hud, "GoldText");
        // Reads gold->settings, so the manager must have received its settings before WireHud
        // runs. With a startGold of 50 the text reads "50".
        if (gold->goldText) gold->goldText->text = std::to_string(gold->settings->startGold);
    }
    if (score) {
        score->scoreText = Part<engine::ui::Text>(hud, "ScoreText");
        if (score->scoreText) score->scoreText->text = std::to_string(score->settings->startScore);
    }
    AddHudPulses(content.effects.hudPulses, hud, gold, score);
    if (CanvasManager::instance && CanvasManager::instance->upgradeButton)
        CanvasManager::instance->upgradeButton->settings = &content.effects.hudPulses.upgradeButton;
    if (auto* morale = Manager<MoraleManager>("MoraleManager")) {
        morale->moraleImage = Part<engine::ui::Image>(hud, "MoraleButton");
        morale->moraleSpeedUpImage = Part<engine::ui::Image>(hud, "SpeedUpImage");
        morale->moraleText = Part<engine::ui::Text>(hud, "MoraleText");
        // Comes after the three assignments so that the state has widgets to be drawn on.
        morale->ShowState(morale->StateFor(morale->settings->startMorale));
    }
    if (auto* gadgets = Manager<GadgetManager>("GadgetManager")) {
        for (size_t i = 0; i < gadgets->gadgetSlots.size(); ++i) {
            // Slots pair with widgets by index: gadgetSlots[2] takes "GadgetSlot2". A slot without
            // a widget is left as it was, and the loop goes on.
            GameObject* slot = hud->FindInChildren("GadgetSlot" + std::to_string(i));
            if (!slot) continue;
            GadgetSlot* s = gadgets->gadgetSlots[i];
            s->slotImage = Part<engine::ui::Image>(slot, "Frame");
            // The empty look is whatever sprite the frame carries at this moment, so this must run
            // before anything shows the slot as filled.
            s->slotEmptySprite = s->slotImage ? s->slotImage->sprite : nullptr;
            s->slotFilledSprite = content.Sprite("ui_slot_filled");
            s->slotIconImage = Part<engine::ui::Image>(slot, "Icon");
        }
    }
}

} // namespace

// The order of the calls matters. BuildInput makes the canvas that the two canvas builders take,
// and WireHud comes last because it looks up both the managers and the HUD elements by name: run
// earlier, it would find nothing and leave the HUD unwired.
void BuildGameplayScene(const GameSettings& /*settings*/, GameContent& content) {
    // Created before the check, so it exists beside the error screen too.
    CreateObject("GameplayManager")->AddComponent<GameplayManager>();
    // Refused content stops the run before any of it is built: never a scene with part of its
    // managers.
    if (!content.gameplayProblems.empty()) {
        BuildContentErrorScreen("This run cannot start: its content was refused.", content.gameplayProblems, true);
        return;
    }
    BuildBattlefield(content);
    BuildProgressionManagers(content);
    GameObject* hud = BuildInput();
    BuildGameplayCanvas(content, hud);
    BuildTutorialCanvas(content, hud);
    WireHud(content, hud);
}
