#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine::ui {
class Button;
}

// What the running game shows, read from outside it: by the replay tool and by the browser
// build's test hooks, so both report the same state keys.
namespace GameProbe {

// Whole numbers print without a fraction, as the state's readers expect ("timeScale":1).
nlohmann::ordered_json Number(double v);

// "scene", "gameState", "playTime", "timeScale", "gold", "score", "highScore", "morale",
// "gadgets", "panels", "castle", "queue", "signedIn" and "save", in that order.
nlohmann::ordered_json State();

// The active button of that name, or at that "Parent/Child" path; null when there is none.
engine::ui::Button* FindButton(const std::string& nameOrPath);

} // namespace GameProbe
