#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Math.h"

// The castle weapon's pictures: its own and its bullets'.
struct WeaponData {
    SpriteRef weaponSprite{"castle_weapon"};
    SpriteRef bulletSprite{"bullet"};
};

// The castle weapon's designer settings (the "weapon" object of content/battle/battlefield.json):
// its pictures, where it sits on the castle and how long a bullet flies.
struct WeaponSettings : WeaponData {
    engine::Vec2 offset;  // from the castle's position
    float timeToHitTarget = 0;

    static constexpr auto Fields() {
        using namespace settings;
        using S = WeaponSettings;
        // A bullet's speed is its distance over this time.
        return Table(Key("offset", &S::offset), Key("timeToHitTarget", &S::timeToHitTarget).Above(0),
                     Key("sprite", &S::weaponSprite).Optional(), Key("bulletSprite", &S::bulletSprite).Optional());
    }
};
