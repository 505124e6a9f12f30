#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
struct Shader;
class SpriteRenderer;
}
class CharacterBrain;

// The length of the hit flash; the death fade takes four times as long.
struct HitEffectSettings {
    float hitDuration = 0.05f;

    static constexpr auto Fields() {
        using namespace settings;
        // The fade's speed is 1 / (4 x duration).
        return Table(Key("hitDuration", &HitEffectSettings::hitDuration).Optional().Above(0));
    }
};

// The hit flash of a sprite (its own material's shader swapped for a flat-colour one) and the
// death fade of a character, which hands the character back to its pool when it ends. Runs on
// scaled time, and only in play or in the tap tutorial; anywhere else a running effect freezes.
class HitEffect : public engine::Component {
public:
    const HitEffectSettings* settings = settings::Defaults<HitEffectSettings>();
    engine::Color hitColor{1, 1, 1, 1};  // the flash shader draws its own colour; nothing reads it
    const engine::Shader* shaderGUIText;
    const engine::Shader* shaderSpritesDefault;
    CharacterBrain* character = nullptr;  // empty on the castle and the arrow shield
    float hitTimer = 0;
    bool canPlayEffect = false;
    bool canPlayDeathEffect = false;
    float decreaseAlphaSpeed = 0;
    float spriteAlpha = 1;
    engine::SpriteRenderer* spriteRenderer = nullptr;  // the object's own unless set before creation

    HitEffect();
    void Awake() override;
    void OnEnable() override { InitProperties(); }
    void Update() override;

    void PlayHitEffect();
    void PlayDeathEffect();

private:
    void InitProperties();
    void SetShader(const engine::Shader* shader);
    void SetAlpha(float alpha);
};
