/*
 * Flips a sound setting or shows the sign-in state on a button's image. The two toggles change the
 * audio manager first and then read the mute state back, so the picture follows the manager rather
 * than a copy kept here.
 */
#include "ui/MenuButtonLooks.h"

#include "fx/AudioManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace menubuttons {

bool ToggleMusic(engine::ui::Image* buttonImage, const engine::Sprite* on, const engine::Sprite* off) {
    if (!AudioManager::instance) return false;
    AudioManager::instance->SetMusic();
    // Read after the flip: music that has just been muted gets the off sprite.
    if (buttonImage) buttonImage->sprite = AudioManager::instance->IsMusicMuted() ? off : on;
    return true;
}

bool ToggleSoundEffects(engine::ui::Image* buttonImage, const engine::Sprite* on, const engine::Sprite* off) {
    if (!AudioManager::instance) return false;
    AudioManager::instance->SetAudio();
    if (buttonImage) buttonImage->sprite = AudioManager::instance->IsSoundEffectMuted() ? off : on;
    return true;
}

void ShowSignIn(engine::ui::Button* button, bool isConnected, const engine::Sprite* connected,
                const engine::Sprite* signedOut) {
    if (!button) return;
    // A button without an Image component is left as it is.
    if (auto* image = button->gameObject->GetComponent<engine::ui::Image>()) image->sprite = isConnected ? connected : signedOut;
}

} // namespace menubuttons
