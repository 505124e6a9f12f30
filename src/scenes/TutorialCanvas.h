#pragma once
#include <string>
#include <vector>

class GameContent;

namespace engine {
class GameObject;
}

// Builds the tutorials of the gameplay scene under its HUD canvas (after BuildGameplayCanvas):
// the TutorialManager object, the two tap-tutorial screens (a cut-out overlay over the half of
// the screen to tap, a hand and its texts), the morale and upgrade arrows and the upgrade
// screen's explanation. The tutorial characters come from content/tutorial/tutorial.json.
// The tutorial overlay is moved under the HUD container, beside the upgrade container that is
// lifted over it.
// Reads the tutorial characters, logging each refused field and adding it to `problems`; false
// when the file was refused, and the scene is then not built. BuildTutorialCanvas reads them
// again for the screens it builds.
bool LoadTutorialContent(GameContent& content, std::vector<std::string>* problems = nullptr);
void BuildTutorialCanvas(GameContent& content, engine::GameObject* canvas);
