#pragma once
#include <string>
#include <vector>

#include "battle/ObjectPoolItem.h"
#include "fx/AudioData.h"

class GameContent;
class CharacterBrain;
class HitEffect;
class ResourcesManager;
class ScoreManager;

namespace engine {
class GameObject;
class SoundSynth;
}

// The designer data of sounds, background layers and clouds (content/fx/effects.json).
struct EffectsContent {
    struct Sound {
        std::string audioType;
        std::string clip;
        float volume = 1;
    };
    struct Layer {
        std::string sprite;
        engine::Vec2 position;
        float parallaxSpeed = 0;
        int copiesLeft = 1;   // copies of the strip beside it, so the view never sees its end
        int copiesRight = 1;
    };
    std::string musicClip = "Music";
    float musicVolume = 0.5f;
    std::vector<Sound> soundEffects;
    std::vector<Layer> parallaxLayers;
    std::vector<std::string> cloudSprites{"cloud"};
    float cloudSpeed = 0.5f, minSpawnInterval = 3, maxSpawnInterval = 8, spawnOffset = 2, delayToDisable = 1;
    int cloudPoolSize = 4;
    bool cloudPoolExpands = false;
    // The HUD's pulses: the gold counter's peak scale, the score text's peak font size as a
    // multiple of its own, the HUD upgrade button's peak scale, each over its duration.
    struct HudPulses {
        float goldMaxSize = 1.25f, goldDuration = 0.05f;
        float scoreMaxFontScale = 1.25f, scoreDuration = 0.05f;
        float upgradeButtonMaxSize = 1.2f, upgradeButtonDuration = 1;
    } hudPulses;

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
void AddHudPulses(const EffectsContent::HudPulses& numbers, engine::GameObject* hud, ResourcesManager* gold,
                  ScoreManager* score);
// Parallax layers and the cloud spawner in the scene being built; returns the cloud pool row.
std::vector<ObjectPoolItem> BuildGameplayEffects(GameContent& content);
