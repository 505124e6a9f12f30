// The browser build's main: the same game as the window build, with the browser platform's
// main loop, file store, console and page events.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/GameProbe.h"
#include "core/GameManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "persistence/GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/web/BrowserConsole.h"
#include "platform/web/BrowserFileStore.h"
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserTouch.h"
#include "scenes/GameScenes.h"

namespace {

constexpr const char* canvasSelector = "#canvas";

struct WebGame {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlGraphicsDevice> device;
    std::unique_ptr<GameBoot> boot;  // outlives the runtime, whose hooks call into it
    engine::Runtime rt;
    bool menuReported = false;
};
WebGame* game = nullptr;
std::string reply;  // the text the last hook returned, alive until the next call

void FitScreen() {
    const engine::Vec2 size = game->device->ScreenSize();
    engine::Camera::SetScreenSize(size);
    engine::ui::Canvas::SetScreenSize(size);
}

void PumpEvents() {
    SDL_Event e;
    double cssW = -1, cssH = -1;  // the canvas's size, read at the first touch of the frame
    while (SDL_PollEvent(&e)) {
        if (cssW < 0 && (e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION))
            emscripten_get_element_css_size(canvasSelector, &cssW, &cssH);
        if (!engine::BrowserTouch::Passes(e, cssW, cssH)) continue;
        const engine::Vec2 drawable = game->device->ScreenSize();
        engine::InputSystem::ProcessSDLEvent(e, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            FitScreen();
    }
}

// Where a button is drawn, in the page's terms: CSS pixels from the top left (screen rects are
// in drawing pixels from the bottom left). Null when it has no rectangle or nothing is drawn.
nlohmann::json CssRect(const engine::ui::Button& button) {
    const auto* rect = button.gameObject->GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 drawable = game->device->ScreenSize();
    if (!rect || drawable.x <= 0 || drawable.y <= 0) return nullptr;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(canvasSelector, &cssW, &cssH);
    const engine::Rect r = rect->ScreenRect();
    const double sx = cssW / drawable.x, sy = cssH / drawable.y;
    return {{"x", r.x * sx}, {"y", (drawable.y - r.y - r.height) * sy}, {"width", r.width * sx}, {"height", r.height * sy}};
}

// Tabs of the game share one save folder. The save file written by one keeps the best of it and
// of what storage holds by then (another tab's save), by the record's one merge rule; a text that
// is no record gives way to one that is.
void MergeSavesAcrossTabs() {
    engine::BrowserFileStore::SetMergeRule(
        {[](const std::string& path) {
             const DataPersistenceManager* saves = DataPersistenceManager::instance.Get();
             return saves && saves->Handler() && path == saves->Handler()->FullPath();
         },
         [](const std::string&, const std::string& stored, const std::string& mine) {
             const DataPersistenceManager& saves = *DataPersistenceManager::instance;
             const FileDataHandler& handler = *saves.Handler();
             const std::optional<GameData> theirs = handler.RecordOfCloudText(stored);
             const std::optional<GameData> ours = handler.RecordOfCloudText(mine);
             if (!theirs) return mine;
             if (!ours) return stored;
             // What storage holds stays byte for byte when it has all of it: tabs that agree
             // write nothing more.
             const GameData merged = MergeGameData(*theirs, *ours);
             if (merged == *theirs) return stored;
             if (merged == *ours) return mine;
             const std::string text = FileDataHandler::ToJson(merged);
             return saves.settings->useEncryption ? handler.EncryptDecrypt(text) : text;
         }});
}

void Frame(double seconds) {
    game->rt.Tick(seconds);
    if (!game->menuReported && GameManager::instance && GameManager::instance->gameState == GameState::MainMenu) {
        game->menuReported = true;
        EM_ASM({ Module.gateholdMainMenuAt = performance.now(); });
        engine::Log::Info("The main menu is shown");
    }
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* gatehold_state() {
    reply = game ? GameProbe::State().dump() : "null";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* gatehold_button_rect(const char* name) {
    engine::ui::Button* button = game && name ? GameProbe::FindButton(name) : nullptr;
    reply = button ? CssRect(*button).dump() : "null";
    return reply.c_str();
}

// Every button shown now, in drawing order: {name, interactable, x, y, width, height}.
EMSCRIPTEN_KEEPALIVE const char* gatehold_buttons() {
    nlohmann::json list = nlohmann::json::array();
    if (game) {
        engine::ui::Canvas::ForceUpdateCanvases();
        for (engine::ui::Button* button : engine::ui::EventSystem::ActiveButtons()) {
            nlohmann::json entry = CssRect(*button);
            entry["name"] = button->gameObject->name;
            entry["interactable"] = button->IsInteractable();
            list.push_back(std::move(entry));
        }
    }
    reply = list.dump();
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* gatehold_frame_stats() {
    reply = engine::BrowserLoop::StatsJson();
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void gatehold_reset_frame_stats() { engine::BrowserLoop::ResetStats(); }

} // extern "C"

int main() {
    engine::BrowserConsole::Install();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("The game cannot start in this browser: ") + SDL_GetError());
        return 1;
    }
    // The page sizes the canvas (the whole viewport); the window takes that size and follows it.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(canvasSelector, &cssW, &cssH);
    SDL_Window* window = SDL_CreateWindow("Gatehold", 0, 0, std::max(1, static_cast<int>(std::lround(cssW))),
                                          std::max(1, static_cast<int>(std::lround(cssH))),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    std::unique_ptr<engine::SdlGraphicsDevice> device =
        window ? engine::SdlGraphicsDevice::CreateForWindow(window) : nullptr;
    if (!device) {
        engine::Log::Error(std::string("The game cannot draw in this page: ") + SDL_GetError());
        return 1;
    }

    game = new WebGame();  // lives as long as the page
    game->window = window;
    game->device = std::move(device);
    engine::SdlGraphicsDevice* d = game->device.get();
    engine::ui::Text::measure = [d](const std::string& text, float size) { return d->MeasureText(text, size); };
    FitScreen();

    engine::Application::SetPersistentDataPath(engine::BrowserFileStore::saveDirectory);
    engine::Application::SetContentPath(engine::BrowserFileStore::contentDirectory);
    engine::BrowserFileStore::Install();
    MergeSavesAcrossTabs();
    engine::BrowserTouch::Install();
    std::random_device entropy;  // the browser's own random source
    engine::Random::InitState((static_cast<uint64_t>(entropy()) << 32) | entropy());
    engine::AudioSystem::OpenDevice();

    // As in the window build: a load works for part of each frame, so the loading screen draws.
    game->rt.loadPacing = engine::LoadPacing::OnScreen();
    game->rt.eventPump = PumpEvents;
    game->rt.render = [] {
        engine::FramePresenter::LateUpdate();
        engine::FramePresenter::Draw(*game->device);
        game->device->Present();
    };
    // Hidden is the phone's application pause: the game saves, and the store copies the save.
    engine::BrowserPage::OnHiddenChanged([](bool hidden) { game->rt.ApplicationPause(hidden); });
    game->boot = BootGame();
    engine::BrowserLoop::Run(Frame);
    return 0;
}
