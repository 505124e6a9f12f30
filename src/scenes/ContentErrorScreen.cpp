#include "scenes/ContentErrorScreen.h"

#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/UiFactory.h"

namespace {
constexpr size_t kShownProblems = 4;  // the rest are in the log
}

void BuildContentErrorScreen(const std::string& title, const std::vector<std::string>& problems, bool withMainMenuButton) {
    using namespace uifactory;
    engine::GameObject* canvas = uifactory::Canvas("ContentErrorCanvas", 10);
    uifactory::Image(Rect("Background", canvas, Stretch(), {0, 0}), nullptr, {0.1f, 0.05f, 0.05f, 1});
    uifactory::Text(Rect("Message", canvas, At(0.5f, 0.8f), {1700, 160}), title, 48, {1, 0.9f, 0.9f, 1});
    std::string details;
    for (size_t i = 0; i < problems.size() && i < kShownProblems; ++i) details += (i ? "\n" : "") + problems[i];
    if (problems.size() > kShownProblems)
        details += "\n(and " + std::to_string(problems.size() - kShownProblems) + " more in the log)";
    uifactory::Text(Rect("Problems", canvas, At(0.5f, 0.52f), {1760, 420}), details, 30, {1, 0.8f, 0.75f, 1});
    if (withMainMenuButton) {
        engine::ui::Button* back =
            uifactory::Button("MainMenuButton", canvas, At(0.5f, 0.16f), {460, 130}, {0, 0}, nullptr, "Main menu", 48);
        back->onClick.AddListener([] {
            if (GameManager::instance) GameManager::instance->SetGameState(GameState::MainMenu);
        });
    }
    engine::CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
}
