/*
 * Builds a plain screen that reports refused content. The title and the first few problems are
 * wrapped by hand and laid over a dark background, followed by a count of those left out. The main
 * menu button is added on request, while the event system is created either way.
 */
#include "scenes/ContentErrorScreen.h"

#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameContent.h"
#include "scenes/UiFactory.h"

namespace {
constexpr size_t kShownProblems = 4;  // the rest are in the log

// Labels do not wrap: break at spaces so each line fits a portrait screen too.
std::string Wrap(const std::string& text, size_t width) {
    // Words gather in line, which moves to out when the next word would exceed width, counted in
    // bytes. A single word longer than width is left uncut.
    std::string out, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the joining space: at width 10, "alpha beta" fits exactly and a following
        // "gamma" starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}
} // namespace

void BuildContentErrorScreen(const std::string& title, const std::vector<std::string>& problems, bool withMainMenuButton) {
    using namespace uifactory;
    engine::GameObject* canvas = uifactory::Canvas("ContentErrorCanvas", 10);
    uifactory::Image(Rect("Background", canvas, Stretch(), {0, 0}), nullptr, {0.1f, 0.05f, 0.05f, 1});
    uifactory::Text(Rect("Message", canvas, At(0.5f, 0.8f), {1700, 160}), Wrap(title, 36), 48, {1, 0.9f, 0.9f, 1});
    std::string details;
    for (size_t i = 0; i < problems.size() && i < kShownProblems; ++i) details += (i ? "\n\n" : "") + Wrap(problems[i], 60);
    // Six problems show four, then "(and 2 more in the log)".
    if (problems.size() > kShownProblems)
        details += "\n(and " + std::to_string(problems.size() - kShownProblems) + " more in the log)";
    uifactory::Text(Rect("Problems", canvas, At(0.5f, 0.52f), {1760, 420}), details, 30, {1, 0.8f, 0.75f, 1});
    if (withMainMenuButton) {
        engine::ui::Button* back =
            uifactory::Button("MainMenuButton", canvas, At(0.5f, 0.16f), {460, uifactory::kFingerSize}, {0, 0},
                              GameContent::Current() ? GameContent::Current()->Sprite("ui_button_blue") : nullptr,
                              "Main menu", 48);
        // The game manager is looked up at the click, not while building; without one the click
        // does nothing.
        back->onClick.AddListener([] {
            if (GameManager::instance) GameManager::instance->SetGameState(GameState::MainMenu);
        });
    }
    engine::CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
}
