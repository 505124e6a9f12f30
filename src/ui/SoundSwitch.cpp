/*
 * Picks a switch's sprite from the audio manager's mute state, both when it is enabled and right
 * after AddTo has set it up.
 */
#include "ui/SoundSwitch.h"

#include "fx/AudioManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void SoundSwitch::Refresh() {
    AudioManager* audio = AudioManager::instance.Get();
    if (!audio || !buttonImage) return;
    const bool muted = channel == Channel::Music ? audio->IsMusicMuted() : audio->IsSoundEffectMuted();
    buttonImage->sprite = muted ? offSprite : onSprite;
}

SoundSwitch* SoundSwitch::AddTo(engine::ui::Button& button, Channel channel, const engine::Sprite* on,
                                const engine::Sprite* off) {
    auto* look = button.gameObject->AddComponent<SoundSwitch>();
    look->channel = channel;
    // Null when the button has no Image; Refresh then does nothing.
    look->buttonImage = button.gameObject->GetComponent<engine::ui::Image>();
    look->onSprite = on;
    look->offSprite = off;
    // An OnEnable run during AddComponent would come before these fields were set, so the picture
    // is brought up to date here.
    look->Refresh();
    return look;
}
