#include "scenes/EffectsSetup.h"

#include <nlohmann/json.hpp>

#include "battle/CharacterBrain.h"
#include "battle/GameObjectID.h"
#include "core/Enums.h"
#include "fx/AudioManager.h"
#include "fx/Cloud.h"
#include "fx/CloudSpawner.h"
#include "fx/HitEffect.h"
#include "fx/IncreaseEffect.h"
#include "fx/ParallaxEffect.h"
#include "fx/ScoreEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "scenes/ContentReader.h"
#include "scenes/GameContent.h"

using engine::CreateObject;
using engine::GameObject;

namespace {

// One sound record; refused alone (named in the log) so the others still play.
bool ReadSound(const nlohmann::json& item, const std::string& at, const engine::SoundSynth* synth,
               EffectsContent::Sound& s) {
    ContentReader r(EffectsContent::kFile);
    if (!item.is_object()) {
        r.Refuse(at, "must be an object");
    } else {
        r.Text(item, at, "audioType", s.audioType);
        r.Text(item, at, "clip", s.clip);
        r.Number(item, at, "volume", s.volume, false);
        if (!s.audioType.empty())
            r.Check(EnumFromString<AudioType>(s.audioType).has_value(), at + ".audioType", "names no sound type: " + s.audioType);
        if (synth && synth->IsLoaded() && !s.clip.empty())
            r.Check(synth->Has(s.clip), at + ".clip", "names no sound of sounds/sounds.json: " + s.clip);
        r.Check(s.volume >= 0 && s.volume <= 1, at + ".volume", "must lie in [0, 1]");
    }
    if (r.Ok()) return true;
    for (const std::string& p : r.Problems()) engine::Log::Error(p + "; this sound is left out, the others play");
    return false;
}

bool ReadLayer(const nlohmann::json& item, const std::string& at, EffectsContent::Layer& l) {
    ContentReader r(EffectsContent::kFile);
    if (!item.is_object()) {
        r.Refuse(at, "must be an object");
    } else {
        r.Sprite(item, at, "sprite", l.sprite);
        r.Point(item, at, "position", l.position);
        r.Number(item, at, "parallaxSpeed", l.parallaxSpeed);
        r.Integer(item, at, "copiesLeft", l.copiesLeft, false);
        r.Integer(item, at, "copiesRight", l.copiesRight, false);
        r.Check(l.copiesLeft >= 0 && l.copiesRight >= 0 && l.copiesLeft + l.copiesRight <= 8, at, "copies must lie in 0..8");
    }
    if (r.Ok()) return true;
    for (const std::string& p : r.Problems()) engine::Log::Error(p + "; this layer is left out");
    return false;
}

} // namespace

bool EffectsContent::Load(const std::string& path, const engine::SoundSynth* synth, EffectsContent& out,
                          std::vector<std::string>* problems) {
    out = EffectsContent{};
    ContentReader r(kFile);
    nlohmann::json root;
    if (r.Open(path, root)) {
        if (const nlohmann::json* m = r.Child(root, "", "music", false, false)) {
            r.Text(*m, "music", "clip", out.musicClip, false);
            r.Number(*m, "music", "volume", out.musicVolume, false);
            r.Check(out.musicVolume >= 0 && out.musicVolume <= 1, "music.volume", "must lie in [0, 1]");
        }
        if (const nlohmann::json* list = r.Child(root, "", "soundEffects", true)) {
            for (size_t i = 0; i < list->size(); ++i) {
                Sound s;
                if (ReadSound((*list)[i], "soundEffects[" + std::to_string(i) + "]", synth, s)) out.soundEffects.push_back(s);
            }
        }
        if (const nlohmann::json* list = r.Child(root, "", "parallaxLayers", true, false)) {
            for (size_t i = 0; i < list->size(); ++i) {
                Layer l;
                if (ReadLayer((*list)[i], "parallaxLayers[" + std::to_string(i) + "]", l)) out.parallaxLayers.push_back(l);
            }
        }
        if (const nlohmann::json* c = r.Child(root, "", "clouds", false, false)) {
            if (const nlohmann::json* sprites = r.Child(*c, "clouds", "sprites", true)) {
                out.cloudSprites.clear();
                for (const auto& sp : *sprites)
                    if (sp.is_string()) {
                        out.cloudSprites.push_back(sp.get<std::string>());
                        r.CheckSprite(out.cloudSprites.back(),
                                      "clouds.sprites[" + std::to_string(out.cloudSprites.size() - 1) + "]");
                    }
                r.Check(!out.cloudSprites.empty() && out.cloudSprites.size() == sprites->size(), "clouds.sprites",
                        "needs at least one sprite name, all strings");
            }
            r.Number(*c, "clouds", "cloudSpeed", out.cloudSpeed);
            r.Number(*c, "clouds", "minSpawnInterval", out.minSpawnInterval);
            r.Number(*c, "clouds", "maxSpawnInterval", out.maxSpawnInterval);
            r.Number(*c, "clouds", "spawnOffset", out.spawnOffset);
            r.Number(*c, "clouds", "delayToDisable", out.delayToDisable);
            r.Integer(*c, "clouds", "amountToPool", out.cloudPoolSize);
            r.Flag(*c, "clouds", "shouldExpand", out.cloudPoolExpands);
            r.Check(out.minSpawnInterval >= 0 && out.maxSpawnInterval >= out.minSpawnInterval, "clouds.maxSpawnInterval",
                    "intervals must be >= 0 with max >= min");
            r.Check(out.cloudPoolSize >= 0, "clouds.amountToPool", "must be >= 0");
        }
        if (const nlohmann::json* h = r.Child(root, "", "hudPulses", false, false)) {
            auto& p = out.hudPulses;
            r.Number(*h, "hudPulses", "goldMaxSize", p.goldMaxSize, false);
            r.Number(*h, "hudPulses", "goldDuration", p.goldDuration, false);
            r.Number(*h, "hudPulses", "scoreMaxFontScale", p.scoreMaxFontScale, false);
            r.Number(*h, "hudPulses", "scoreDuration", p.scoreDuration, false);
            r.Number(*h, "hudPulses", "upgradeButtonMaxSize", p.upgradeButtonMaxSize, false);
            r.Number(*h, "hudPulses", "upgradeButtonDuration", p.upgradeButtonDuration, false);
            // A pulse runs up and back down over its duration; with none it would divide by zero.
            r.Check(p.goldDuration > 0, "hudPulses.goldDuration", "must be greater than 0");
            r.Check(p.scoreDuration > 0, "hudPulses.scoreDuration", "must be greater than 0");
            r.Check(p.upgradeButtonDuration > 0, "hudPulses.upgradeButtonDuration", "must be greater than 0");
        }
    }
    r.LogProblems();
    if (problems) problems->insert(problems->end(), r.Problems().begin(), r.Problems().end());
    return r.Ok();
}

namespace {

engine::SpriteRenderer* Renderer(GameObject* o, std::shared_ptr<engine::Sprite> sprite, int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = "Background";
    r->sortingOrder = order;
    return r;
}

} // namespace

void BuildPersistentAudio(GameContent& content) {
    const EffectsContent& fx = content.effects;
    engine::SoundSynth& synth = content.sounds;
    // Built inactive, so a copy's sources never wake: the manager destroys it first.
    GameObject* o = CreateObject("AudioManager", nullptr, false);
    auto* manager = o->AddComponent<AudioManager>();
    auto* music = CreateObject("MusicSource", o)->AddComponent<engine::AudioSource>();
    music->clip = synth.Make(fx.musicClip);
    music->loop = true;
    music->playOnAwake = true;
    music->SetVolume(fx.musicVolume);
    auto* effects = CreateObject("SoundEffectSource", o)->AddComponent<engine::AudioSource>();
    manager->musicAudioSource = music;
    manager->soundEffectAudioSource = effects;
    for (const EffectsContent::Sound& s : fx.soundEffects)
        if (auto type = EnumFromString<AudioType>(s.audioType))
            manager->soundEffectsData.push_back({synth.Make(s.clip), *type, s.volume});
    o->SetActive(true);
}

HitEffect* AddCharacterEffects(GameObject& characterRoot, CharacterBrain* brain) {
    auto* hit = characterRoot.AddComponent<HitEffect>();
    hit->character = brain;
    if (brain) brain->hitEffect = hit;
    return hit;
}

HitEffect* AddCastleEffects(GameObject& castle) { return castle.AddComponent<HitEffect>(); }

void AddHudPulses(const EffectsContent::HudPulses& numbers, GameObject* hud, ResourcesManager* gold, ScoreManager* score) {
    GameObject* goldText = hud ? hud->FindInChildren("GoldText") : nullptr;
    GameObject* scoreText = hud ? hud->FindInChildren("ScoreText") : nullptr;
    if (goldText && gold) {
        auto* pulse = goldText->AddComponent<IncreaseEffect>();
        pulse->targetRectTransform = goldText->GetComponent<engine::ui::RectTransform>();
        pulse->maxSize = numbers.goldMaxSize;
        pulse->effectDuration = numbers.goldDuration;
        gold->increaseEffect = pulse;
    }
    if (scoreText && score) {
        auto* label = scoreText->GetComponent<engine::ui::Text>();
        auto* pulse = scoreText->AddComponent<ScoreEffect>();
        pulse->scoreText = label;
        pulse->maxFontSize = (label ? label->fontSize : 64) * numbers.scoreMaxFontScale;
        pulse->effectDuration = numbers.scoreDuration;
        score->scoreEffect = pulse;
    }
}

std::vector<ObjectPoolItem> BuildGameplayEffects(GameContent& content) {
    const EffectsContent& fx = content.effects;
    int order = 1;
    for (const EffectsContent::Layer& l : fx.parallaxLayers) {
        std::shared_ptr<engine::Sprite> sprite = content.SharedSprite(l.sprite);
        GameObject* layer = CreateObject("Parallax_" + l.sprite);
        layer->transform.SetPosition({l.position.x, l.position.y, 0});
        Renderer(layer, sprite, order);
        const float width = sprite ? sprite->WidthUnits() : 0;
        for (int i = -l.copiesLeft; i <= l.copiesRight; ++i) {
            if (i == 0) continue;
            GameObject* copy = CreateObject("Copy" + std::to_string(i), layer);
            copy->transform.localPosition = {width * static_cast<float>(i), 0, 0};
            Renderer(copy, sprite, order);
        }
        layer->AddComponent<ParallaxEffect>()->parallaxSpeed = l.parallaxSpeed;
        ++order;
    }

    auto* spawner = CreateObject("CloudSpawner")->AddComponent<CloudSpawner>();
    spawner->cloudSpeed = fx.cloudSpeed;
    spawner->minSpawnInterval = fx.minSpawnInterval;
    spawner->maxSpawnInterval = fx.maxSpawnInterval;
    spawner->spawnOffset = fx.spawnOffset;

    PooledObjectTemplate t{ObjectID::Cloud, {}};
    t.prefab.name = "Cloud";
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& name : fx.cloudSprites) sprites.push_back(content.SharedSprite(name));
    const float delay = fx.delayToDisable;
    t.prefab.build = [sprites, delay, order](GameObject& root) {
        root.AddComponent<GameObjectID>(ObjectID::Cloud);
        Renderer(&root, sprites.empty() ? nullptr : sprites.front(), order);
        auto* cloud = root.AddComponent<Cloud>();
        cloud->cloudSprites = sprites;
        cloud->delayToDisable = delay;
    };
    return {{std::move(t), {fx.cloudPoolSize, fx.cloudPoolExpands}}};
}
