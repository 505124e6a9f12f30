#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

class CharacterWeapon;

// The arrows' designer settings (the "arrow" object of content/battle/battlefield.json).
struct ArrowSettings {
    float bulletSpeed = 0;  // world units a second along x
    float arcHeight = 1;

    static constexpr auto Fields() {
        using namespace settings;
        // With no speed an arrow never moves.
        return Table(Key("bulletSpeed", &ArrowSettings::bulletSpeed).Above(0),
                     Key("arcHeight", &ArrowSettings::arcHeight).Optional());
    }
};

// An arrow: flies a parabolic arc to the castle's target point and hits the arrow shield when
// it is up, else the castle.
class ArcBullet : public engine::Component {
public:
    float damage = 0;
    const ArrowSettings* settings = settings::Defaults<ArrowSettings>();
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
