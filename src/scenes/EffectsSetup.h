#pragma once
#include <string>
#include <vector>

#include "battle/ObjectPoolItem.h"
#include "core/SettingsTable.h"
#include "fx/AudioManager.h"
#include "fx/Cloud.h"
#include "fx/ParallaxEffect.h"
#include "fx/PulseEffect.h"
#include "ui/HUDUpgradeButton.h"

class GameContent;
class CharacterBrain;
class HitEffect;
class ResourcesManager;
class ScoreManager;

namespace engine {
class GameObject;
class SoundSynth;
}

// The HUD's pulses: the gold counter's peak scale, the score text's peak font size as a
// multiple of its own, the HUD upgrade button's peak scale, each over its duration.
struct HudPulses {
    PulseSettings gold{1.25f, 0.05f};
    PulseSettings score{1.25f, 0.05f};
    HUDUpgradeButtonSettings upgradeButton;

    static constexpr auto Fields() {
        using namespace settings;
        using S = HudPulses;
        // A pulse climbs from its rest to a peak above it and back within its duration: with no
        // duration it would divide by zero. The button's pulse swings between 1 and its peak: at 1
        // or below it grows without end and takes every tap on the screen. A peak is drawn at its
        // size, so each stays a few times its rest.
        constexpr const char* grows = "it is drawn at that size while it pulses";
        return Table(Key("goldMaxSize", +[](S& s) -> float& { return s.gold.maxSize; }).Optional().Above(1).AtMost(4).Why(grows),
                     Key("goldDuration", +[](S& s) -> float& { return s.gold.effectDuration; }).Optional().Above(0),
                     Key("scoreMaxFontScale", +[](S& s) -> float& { return s.score.maxSize; }).Optional().Above(1).AtMost(4).Why(grows),
                     Key("scoreDuration", +[](S& s) -> float& { return s.score.effectDuration; }).Optional().Above(0),
                     Key("upgradeButtonMaxSize", +[](S& s) -> float& { return s.upgradeButton.maxSize; })
                         .Optional()
                         .Above(1)
                         .AtMost(2)
                         .Why("the button swings between 1 and this; past 2 it covers what is around it"),
                     Key("upgradeButtonDuration", +[](S& s) -> float& { return s.upgradeButton.animationDuration; })
                         .Optional()
                         .Above(0));
    }
};

// The designer data of sounds, background layers, clouds and the HUD's pulses
// (content/fx/effects.json).
struct EffectsContent : AudioSettings {
    std::vector<ParallaxLayerSettings> parallaxLayers;
    CloudSettings clouds;
    HudPulses hudPulses;

    static constexpr auto Fields() {
        using namespace settings;
        using S = EffectsContent;
        return Table(Key("music", &S::music).Optional(),
                     Key("soundEffects", &S::soundEffects).EachAlone("this sound is left out, the others play"),
                     Key("parallaxLayers", &S::parallaxLayers).Optional().Count(0, 16).EachAlone("this layer is left out"),
                     Key("clouds", &S::clouds).Optional(), Key("hudPulses", &S::hudPulses).Optional());
    }

    static constexpr const char* kFile = "effects.json";
    // A sound or layer record that is refused is left out alone, named in the log; the others
    // stay. False (the problems logged, and added to `problems` when given) when the file
    // itself is missing or broken. Clip names are checked against `synth` when it is loaded.
    static bool Load(const std::string& path, const engine::SoundSynth* synth, EffectsContent& out,
                     std::vector<std::string>* problems = nullptr);
};

// The persistent audio manager with its music and effects sources, for the first scene; a copy
// built by a later scene destroys itself.
void BuildPersistentAudio(GameContent& content);
// The hit flash and death fade of the character template (after its body sprite is added).
HitEffect* AddCharacterEffects(engine::GameObject& characterRoot, CharacterBrain* brain);
// The hit flash of the castle (after its sprite is added).
HitEffect* AddCastleEffects(engine::GameObject& castle);
// The gold counter's scale pulse and the score text's font pulse, given to their managers.
void AddHudPulses(const HudPulses& pulses, engine::GameObject* hud, ResourcesManager* gold,
                  ScoreManager* score);
// Parallax layers and the cloud spawner in the scene being built; returns the cloud pool row.
std::vector<ObjectPoolItem> BuildGameplayEffects(GameContent& content);
