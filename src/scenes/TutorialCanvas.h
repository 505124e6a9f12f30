#pragma once
#include <string>
#include <vector>

class GameContent;

namespace engine {
class GameObject;
}

// Builds the tutorials of the gameplay scene under its HUD canvas (after BuildGameplayCanvas):
// the TutorialManager object, the two tap-tutorial screens (a cut-out overlay over the half of
// the screen to tap, a note with its texts and a hand), the morale and upgrade arrows with their
// notes and the upgrade screen's explanation, which lies on the upgrade screen itself. Every
// text stands on an opaque note, clear of the castle, the line and the HUD's other controls.
// The tutorial characters come from content/tutorial/tutorial.json.
// The tutorial overlay is moved under the HUD container, beside the upgrade container that is
// lifted over it.
// The tutorial characters are the content's (GameContent::tutorial), read with the rest of it.
void BuildTutorialCanvas(GameContent& content, engine::GameObject* canvas);
