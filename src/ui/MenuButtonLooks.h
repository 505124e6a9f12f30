#pragma once

namespace engine {
struct Sprite;
namespace ui {
class Button;
class Image;
}
}

// What the main menu and the pause panel share: the sound switches flip their setting in the
// audio manager and show it on their button, and the games-service button shows the sign-in.
namespace menubuttons {

// False when there is no audio manager to switch.
bool ToggleMusic(engine::ui::Image* buttonImage, const engine::Sprite* on, const engine::Sprite* off);
bool ToggleSoundEffects(engine::ui::Image* buttonImage, const engine::Sprite* on, const engine::Sprite* off);
void ShowSignIn(engine::ui::Button* button, bool isConnected, const engine::Sprite* connected,
                const engine::Sprite* signedOut);

} // namespace menubuttons
