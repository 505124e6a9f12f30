#pragma once
#include <memory>
#include <vector>

#include "battle/ObjectPoolItem.h"
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}

// The clouds' designer settings (the "clouds" object of content/fx/effects.json): the spawner's
// speed, intervals and offset, each cloud's looks and delay, and the clouds' pool row.
struct CloudSettings : PoolSettings {
    std::vector<SpriteRef> sprites{"cloud"};
    float cloudSpeed = 0.5f;
    float minSpawnInterval = 3;
    float maxSpawnInterval = 8;
    float spawnOffset = 2;
    float delayToDisable = 1;

    CloudSettings() { amountToPool = 4; }

    static constexpr auto Fields() {
        using namespace settings;
        using S = CloudSettings;
        return Table(Key("sprites", &S::sprites).Count(1, 100), Key("cloudSpeed", &S::cloudSpeed),
                     Key("minSpawnInterval", &S::minSpawnInterval).AtLeast(0), Key("maxSpawnInterval", &S::maxSpawnInterval),
                     Key("spawnOffset", &S::spawnOffset), Key("delayToDisable", &S::delayToDisable),
                     Key("amountToPool", &S::amountToPool).Between(0, 1000), Key("shouldExpand", &S::shouldExpand));
    }
    static void Check(const CloudSettings& s, settings::Checker& check) {
        check.Check(s.maxSpawnInterval >= s.minSpawnInterval, "maxSpawnInterval", "must be at least minSpawnInterval");
    }
};

// A pooled cloud: drifts along its own right direction with a random look, and deactivates
// itself (back into its pool) once it has spent `delayToDisable` right of the view.
class Cloud : public engine::Component {
public:
    float moveSpeed = 0;
    const CloudSettings* settings = settings::Defaults<CloudSettings>();
    float currentDelayToDisableTime = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SetProperties(float speed) { moveSpeed = speed; }

private:
    void InitProperties() { currentDelayToDisableTime = settings->delayToDisable; }
    void RandomizeSprite();
    void Move();
    void CheckIfLeftScreen();
    void DisableObject();
};
