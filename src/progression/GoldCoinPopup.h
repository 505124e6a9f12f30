#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {
class RectTransform;
}

// The flying coin's designer settings (the "coin" object of content/progression/progression.json):
// its flight time, and its picture and size, which its template takes.
struct GoldCoinSettings {
    float animationDuration = 1;  // seconds of scaled time
    SpriteRef sprite{"coin"};
    engine::Vec2 size{64, 64};

    static constexpr auto Fields() {
        using namespace settings;
        using S = GoldCoinSettings;
        return Table(Key("animationDuration", &S::animationDuration).Above(0), Key("sprite", &S::sprite).Optional(),
                     Key("size", &S::size).Optional());
    }
};

// A pooled coin that flies from where gold dropped to the HUD gold icon in scaled time and
// credits its amount on arrival.
class GoldCoinPopup : public engine::Component {
public:
    const GoldCoinSettings* settings = settings::Defaults<GoldCoinSettings>();
    float animationDistance = 1.25f;   // unused
    int goldAmount = 0;                // 0 while resting in the pool
    bool canAnimate = true;            // unused
    float distanceThreshold = 0.001f;  // unused
    engine::Vec3 targetPosition;       // unused
    engine::ui::RectTransform* rectTransform = nullptr;

    void Awake() override;
    void OnEnable() override;

    void SetGoldAmount(int amount) { goldAmount = amount; }

private:
    engine::Sequence MoveCoin();
    void DisableObject();
};
