#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scenes/ContentReader.h"

#include "core/CharacterData.h"
#include "core/WaveSpawner.h"
#include "platform/runtime/Math.h"

class GameContent;

// The designer data of the gameplay scene: the cast, the wave table and the battlefield, read
// from content/battle/ and checked against the limits the game relies on.
struct BattleContent {
    std::map<std::string, std::unique_ptr<CharacterData>> characters;
    std::vector<WaveSpawner> waves;
    std::vector<const CharacterData*> bosses;
    int enemiesSpawnedUntilBoss = 0;
    int charactersSpawnedUntilDrop = 0;

    struct Queue {
        float characterMoveSpeed = 0;
        int charactersStartingNumber = 0;
        float jumpInputInterval = 0.1f;
        float pointerOffset = 0;
        std::vector<engine::Vec2> waypoints;
        engine::Vec2 castleWaypoint;
    } queue;

    struct Castle {
        engine::Vec2 position;
        engine::Vec2 target;
        float baseHealth = 0, baseDamage = 0, baseDefense = 0, baseRepairModifier = 0, baseDamageTakenOvertime = 0;
        float difficultyIncreaseSpeed = 0;
        bool hasDamageOvertime = false;
        float damageOvertimeTimeInterval = 0;
        float damageOvertimeValueIncrease = 0;
        std::string sprite = "castle";
    } castle;

    struct Weapon {
        engine::Vec2 offset;  // from the castle's position
        float timeToHitTarget = 0;
        std::string sprite = "castle_weapon";
        std::string bulletSprite = "bullet";
    } weapon;

    struct Characters {
        float bossHealthIncreaseModifier = 0;
        float bossAttackDamageIncreaseModifier = 0;
        std::string rangedWeaponSprite = "weapon_bow";
        std::string meleeWeaponSprite = "weapon_sword";
        engine::Vec2 rangedWeaponPosition{0.35f, 0.8f};
        engine::Vec2 meleeWeaponPosition{0.35f, 0.7f};
        float healthBarHeight = 1.8f;
        float iconsHeight = 2.05f;
        float iconSpacing = 0.4f;
        float hitDuration = 0.05f;  // the hit flash; the death fade takes four times as long
        float DeathFadeSeconds() const { return 4 * hitDuration; }
    } characterTemplate;

    struct Arrow {
        float bulletSpeed = 0;
        float arcHeight = 1;
    } arrow;
    float slashClipLength = 0.35f;

    using Pool = PoolSize;
    Pool characterPool, bulletPool, arrowPool, slashPool;

    struct Camera {
        float baseScreenWidth = 1920, baseScreenHeight = 1080, baseCameraOrtographicSize = 5;
        float shakeIntensity = 0.12f, shakeDuration = 0.25f;
        engine::Color backgroundColor{0.55f, 0.78f, 0.95f, 1};  // the sky where no sprite is drawn
    } camera;

    // The most characters that can be active at once: the line, those walking into the castle
    // and those fading out. -1 when there is no bound (no input cool-down).
    static int CharactersActiveAtOnce(const BattleContent& b);

    // Reads the three files of `directory`; false after logging every refused field, each
    // naming its file and field. Sprites come from `content` (placeholders when missing).
    static bool Load(const std::string& directory, GameContent* content, BattleContent& out,
                     std::vector<std::string>* problems = nullptr);
};
