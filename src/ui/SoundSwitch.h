#pragma once
#include "platform/runtime/Component.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
class Image;
}
}

// Keeps a music or sound-effect switch's picture true to the audio manager: the mute states
// outlive every scene, so each time the switch is shown it shows the state as it is, not the
// picture its scene was built with.
class SoundSwitch : public engine::Component {
public:
    enum class Channel { Music, SoundEffects };

    Channel channel = Channel::Music;
    engine::ui::Image* buttonImage = nullptr;
    const engine::Sprite* onSprite = nullptr;
    const engine::Sprite* offSprite = nullptr;

    void OnEnable() override { Refresh(); }
    // The image shows the channel's state now; without an audio manager it is left alone.
    void Refresh();

    // Puts one on a switch button, showing on its own image.
    static SoundSwitch* AddTo(engine::ui::Button& button, Channel channel, const engine::Sprite* on,
                              const engine::Sprite* off);
};
