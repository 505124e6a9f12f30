#include "fx/CloudSpawner.h"

#include "battle/CameraBrain.h"
#include "battle/ObjectPooler.h"
#include "fx/Cloud.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

engine::Sequence CloudSpawner::SpawnCloud() {
    while (true) {
        // The first decrease comes in the same step as the draw; a wait of 0 spawns at once.
        float wait = engine::Random::Range(settings->minSpawnInterval, settings->maxSpawnInterval);
        while (wait > 0) {
            wait -= engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        InstantiateCloud();
        co_await engine::NextFrame{};
    }
}

void CloudSpawner::InstantiateCloud() {
    engine::GameObject* cloud = ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(ObjectID::Cloud) : nullptr;
    if (!cloud) return;  // a full pool that cannot grow skips this one
    const float left = CameraBrain::instance ? CameraBrain::instance->GetCameraMinBounds().x : 0.0f;
    const float height = CameraBrain::instance ? CameraBrain::instance->GetCameraHeight() : 0.0f;
    cloud->transform.SetPosition({left - settings->spawnOffset, engine::Random::Range(0.0f, 0.5f * height), 0});
    if (auto* c = cloud->GetComponent<Cloud>()) c->SetProperties(settings->cloudSpeed);
    cloud->SetActive(true);
}
