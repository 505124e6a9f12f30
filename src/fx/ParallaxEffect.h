#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
class SpriteRenderer;
}

// One background layer as the designer sets it (an entry of "parallaxLayers" in
// content/fx/effects.json): its strip, where it sits, how fast it scrolls and the copies beside it.
struct ParallaxLayerSettings {
    SpriteRef sprite;
    engine::Vec2 position;
    float parallaxSpeed = 0;
    int copiesLeft = 1;  // copies of the strip beside it, so the view never sees its end
    int copiesRight = 1;

    static constexpr auto Fields() {
        using namespace settings;
        using S = ParallaxLayerSettings;
        // Every copy is drawn every frame.
        return Table(Key("sprite", &S::sprite), Key("position", &S::position), Key("parallaxSpeed", &S::parallaxSpeed),
                     Key("copiesLeft", &S::copiesLeft).Optional().Between(0, 8),
                     Key("copiesRight", &S::copiesRight).Optional().Between(0, 8));
    }
    static void Check(const ParallaxLayerSettings& s, settings::Checker& check) {
        check.Check(s.copiesLeft + s.copiesRight <= 8, "copiesRight", "with copiesLeft must be at most 8 copies");
    }
};

// Scrolls one background layer sideways on scaled time and puts it back at its start once its
// x lies more than one texture width from world x 0. A seamless loop is the artwork's doing:
// a tileable strip with copies beside it as children.
class ParallaxEffect : public engine::Component {
public:
    const ParallaxLayerSettings* settings = settings::Defaults<ParallaxLayerSettings>();
    engine::SpriteRenderer* spriteRenderer = nullptr;
    float textureWidth = 0;
    engine::Vec3 initialPosition;

    void Awake() override;
    void Start() override;
    void Update() override { MoveParallax(); }

private:
    void MoveParallax();
};
