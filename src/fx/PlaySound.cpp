/*
 * Passes the chosen sound to the audio manager; without one, nothing happens.
 */
#include "fx/PlaySound.h"

#include "fx/AudioManager.h"

void PlaySound::PlayAudio() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(audioType);
}
