#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "fx/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

// A real audio manager on the null backend with one silent clip per sound, named after its
// type, so a test reads which sounds the game played and in what order.
class SoundLog {
public:
    SoundLog() {
        auto owned = std::make_unique<engine::NullAudioBackend>();
        backend = owned.get();
        engine::AudioSystem::SetBackend(std::move(owned));
        engine::BuildScope scope;
        engine::GameObject* o = engine::CreateObject("AudioManager", nullptr, false);
        manager = o->AddComponent<AudioManager>();
        manager->soundEffectAudioSource = engine::CreateObject("Effects", o)->AddComponent<engine::AudioSource>();
        for (int t = 0; t <= static_cast<int>(AudioType::Revive); ++t) {
            const auto type = static_cast<AudioType>(t);
            sounds.soundEffects.push_back({engine::AudioClip::Silent(ToString(type), 0.01), type, 1, ToString(type)});
        }
        manager->settings = &sounds;
        o->SetActive(true);
    }
    ~SoundLog() { engine::AudioSystem::SetBackend(nullptr); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // The sounds started since the last Clear, oldest first.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& call : backend->Calls())
            if (call.what == "Play") names.emplace_back(call.clip);
        return names;
    }
    int Count(AudioType type) const {
        const auto names = Played();
        return static_cast<int>(std::count(names.begin(), names.end(), ToString(type)));
    }
    void Clear() { backend->ClearCalls(); }

    engine::NullAudioBackend* backend = nullptr;
    AudioSettings sounds;
    AudioManager* manager = nullptr;
};
