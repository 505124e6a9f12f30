/*
 * Turns the effects data file into records and attaches the audio, pulse, parallax and cloud
 * components that run on them. Load fills an EffectsContent, and the builders then give components
 * pointers into such records instead of copies. The content must therefore outlive those
 * components, and its lists must not be resized once a scene is built. Clouds are not created
 * here: the gameplay builder returns a pool row whose template builds them on demand.
 */
#include "scenes/EffectsSetup.h"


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
#include "scenes/SettingsReader.h"
#include "scenes/GameContent.h"

using engine::CreateObject;
using engine::GameObject;

bool EffectsContent::Load(const std::string& path, const engine::SoundSynth* synth, EffectsContent& out,
                          std::vector<std::string>* problems) {
    // Reset first, so when the file can't be opened the caller gets defaults and not the records
    // of an earlier load.
    out = EffectsContent{};
    ContentReader r(kFile);
    nlohmann::json root;
    // Clip names are checked against the sound file when it could be read.
    ContentReader::soundExists = synth && synth->IsLoaded()
                                     ? std::function<bool(const std::string&)>([synth](const std::string& n) { return synth->Has(n); })
                                     : nullptr;
    if (r.Open(path, root)) r.Read(root, "", out);
    // The check is shared by every reader and holds the raw synth pointer. Left set, it would also
    // judge files read later, perhaps after the synth is gone.
    ContentReader::soundExists = nullptr;
    r.LogProblems();
    // Appended, so one list can gather the problems of several files.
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

// A second call keeps the sound clips already stored in the records but asks the synth for the
// music clip again.
void BuildPersistentAudio(GameContent& content) {
    EffectsContent& fx = content.effects;
    engine::SoundSynth& synth = content.sounds;
    // Built inactive, so a copy's sources never wake: the manager destroys it first.
    GameObject* o = CreateObject("AudioManager", nullptr, false);
    auto* manager = o->AddComponent<AudioManager>();
    auto* music = CreateObject("MusicSource", o)->AddComponent<engine::AudioSource>();
    music->clip = synth.Make(fx.music.clip);
    music->loop = true;
    music->playOnAwake = true;
    music->SetVolume(fx.music.volume);
    auto* effects = CreateObject("SoundEffectSource", o)->AddComponent<engine::AudioSource>();
    manager->musicAudioSource = music;
    manager->soundEffectAudioSource = effects;
    // Each record's clip is made from the sound file the first time the game needs it.
    for (AudioData& s : fx.soundEffects)
        if (!s.audioClip) s.audioClip = synth.Make(s.clip);
    manager->settings = &fx;
    // Activated last, once both sources and the settings are in place, so nothing here wakes half
    // wired.
    o->SetActive(true);
}

// Links both ways, so the brain can reach its effect and the effect its brain. A null brain is
// accepted and leaves the effect without a character.
HitEffect* AddCharacterEffects(GameObject& characterRoot, CharacterBrain* brain) {
    auto* hit = characterRoot.AddComponent<HitEffect>();
    hit->character = brain;
    if (brain) brain->hitEffect = hit;
    return hit;
}

HitEffect* AddCastleEffects(GameObject& castle) { return castle.AddComponent<HitEffect>(); }

// Each pulse needs both its text object and its manager. If either is null that pulse is skipped
// and the other is still made; a null hud skips both.
void AddHudPulses(const HudPulses& pulses, GameObject* hud, ResourcesManager* gold, ScoreManager* score) {
    GameObject* goldText = hud ? hud->FindInChildren("GoldText") : nullptr;
    GameObject* scoreText = hud ? hud->FindInChildren("ScoreText") : nullptr;
    if (goldText && gold) {
        auto* pulse = goldText->AddComponent<IncreaseEffect>();
        pulse->targetRectTransform = goldText->GetComponent<engine::ui::RectTransform>();
        // The address is kept, so the caller must pass pulses that live as long as the HUD, never
        // a temporary.
        pulse->settings = &pulses.gold;
        gold->increaseEffect = pulse;
    }
    if (scoreText && score) {
        auto* pulse = scoreText->AddComponent<ScoreEffect>();
        pulse->scoreText = scoreText->GetComponent<engine::ui::Text>();
        pulse->settings = &pulses.score;
        score->scoreEffect = pulse;
    }
}

std::vector<ObjectPoolItem> BuildGameplayEffects(GameContent& content) {
    const EffectsContent& fx = content.effects;
    // Each layer takes the next order and the clouds take the one after the last: three layers get
    // 1, 2 and 3, and clouds get 4.
    int order = 1;
    for (const ParallaxLayerSettings& l : fx.parallaxLayers) {
        const std::shared_ptr<engine::Sprite>& sprite = l.sprite.sprite;
        GameObject* layer = CreateObject("Parallax_" + l.sprite.name);
        layer->transform.SetPosition({l.position.x, l.position.y, 0});
        Renderer(layer, sprite, order);
        // Without a sprite the width is 0, and the copies all land on the layer's own position.
        const float width = sprite ? sprite->WidthUnits() : 0;
        // Index 0 is the layer itself. With copiesLeft 1, copiesRight 2 and a sprite 10 units
        // wide, copies sit at -10, 10 and 20, as children that move with the layer.
        for (int i = -l.copiesLeft; i <= l.copiesRight; ++i) {
            if (i == 0) continue;
            GameObject* copy = CreateObject("Copy" + std::to_string(i), layer);
            copy->transform.localPosition = {width * static_cast<float>(i), 0, 0};
            Renderer(copy, sprite, order);
        }
        layer->AddComponent<ParallaxEffect>()->settings = &l;
        ++order;
    }

    const CloudSettings* clouds = &fx.clouds;
    CreateObject("CloudSpawner")->AddComponent<CloudSpawner>()->settings = clouds;

    PooledObjectTemplate t{ObjectID::Cloud, {}};
    t.prefab.name = "Cloud";
    // Runs later, after this function has returned, so it captures the final order by value and
    // the cloud settings as a pointer into the content.
    t.prefab.build = [clouds, order](GameObject& root) {
        root.AddComponent<GameObjectID>(ObjectID::Cloud);
        Renderer(&root, clouds->sprites.empty() ? nullptr : clouds->sprites.front().sprite, order);
        root.AddComponent<Cloud>()->settings = clouds;
    };
    return {{std::move(t), *clouds}};
}
