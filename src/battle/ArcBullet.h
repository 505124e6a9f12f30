#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

class CharacterWeapon;

// An arrow: flies a parabolic arc to the castle's target point and hits the arrow shield when
// it is up, else the castle.
class ArcBullet : public engine::Component {
public:
    float damage = 0;
    float bulletSpeed = 0;
    float arcHeight = 1;
    float distanceThreshold = 0.001f;
    CharacterWeapon* characterWeapon = nullptr;
    engine::Vec3 targetPosition;
    engine::Vec3 initialPosition;

    void SetProperties(float arrowDamage, CharacterWeapon* weapon);
    engine::Vec3 GetInitialPosition() const { return initialPosition; }

    void OnEnable() override;
    void Update() override;

private:
    void DisableObject();
};
