#pragma once
#include "fx/Cloud.h"
#include "platform/runtime/Component.h"

// Sends pooled clouds into the view from beyond its left edge at random intervals, in every
// game state, on scaled time. Each activation starts a fresh spawn loop with a fresh wait.
class CloudSpawner : public engine::Component {
public:
    const CloudSettings* settings = settings::Defaults<CloudSettings>();

    void OnEnable() override { StartCoroutine(SpawnCloud()); }

private:
    engine::Sequence SpawnCloud();
    void InstantiateCloud();
};
