#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "persistence/GPGSManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/games/AnswerScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/runtime/Application.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "scenes/GameScenes.h"

namespace {
// SDL falls back to its off-screen driver when there is no display; a player would see nothing.
bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_GetNumVideoDisplays() < 1) return false;
    const bool virtualDriver = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !virtualDriver || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// glibc raises its threshold for mapping a block of its own to the size of each large block
// freed. Pictures are made, uploaded and let go: after the first few, every later one would come
// from the heap, and the heap, holed around what was allocated since, stays resident (a scene
// loaded again grew the window by a tenth). A fixed threshold keeps each picture in a mapping
// of its own, given back when it goes.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

struct WindowSize {
    int width = 1280, height = 720;
};

// The options: --content DIR, the content folder to start from; --games-service FILE, the
// games service's answers request by request; --size WxH, the window's size at the start.
bool ParseArguments(int argc, char** argv, std::string& contentDir, std::string& gamesServiceFile, WindowSize& size) {
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        char rest = 0;
        if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (std::strcmp(argv[i], "--games-service") == 0 && i + 1 < argc) {
            gamesServiceFile = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d%c", &w, &h, &rest) == 2 && w >= 64 && h >= 64 && w <= 16384 && h <= 16384) {
            size = {w, h};
            ++i;
        } else {
            std::fprintf(stderr,
                         "gatehold: unknown argument '%s'\nusage: gatehold [--content DIR] [--games-service FILE] [--size WxH]\n",
                         argv[i]);
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    KeepLargeBlocksMapped();
    std::string contentDir, contentError, gamesServiceFile;
    WindowSize startSize;
    if (!ParseArguments(argc, argv, contentDir, gamesServiceFile, startSize)) return 2;
    engine::games::AnswerScript answers;
    if (!gamesServiceFile.empty() && !engine::games::AnswerScript::Load(gamesServiceFile, answers, contentError)) {
        std::fprintf(stderr, "gatehold: --games-service: %s\n", contentError.c_str());
        return 2;
    }
    if (!engine::Application::UseContent(contentDir, contentError)) {
        std::fprintf(stderr, "gatehold: %s\n", contentError.c_str());
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !HasRealDisplay()) {
        std::fprintf(stderr, "gatehold: there is no display to open a window on; gatehold-replay runs the game headless\n");
        SDL_Quit();
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Gatehold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, startSize.width, startSize.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "gatehold: cannot open a window (%s); gatehold-replay runs the game headless\n",
                     SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::unique_ptr<engine::SdlGraphicsDevice> device = engine::SdlGraphicsDevice::CreateForWindow(window);
    if (!device) {
        std::fprintf(stderr, "gatehold: cannot draw in the window (%s)\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    engine::SdlGraphicsDevice* d = device.get();
    engine::ui::Text::measure = [d](const std::string& text, float size) { return d->MeasureText(text, size); };
    // The size is logged once a frame of that size is on screen, so whoever watches the log
    // (a test driving the window) knows the picture it sees is the refitted one.
    bool fitShown = false;
    auto fitScreen = [d, &fitShown] {
        const engine::Vec2 size = d->ScreenSize();
        engine::Camera::SetScreenSize(size);
        engine::ui::Canvas::SetScreenSize(size);
        fitShown = false;
    };
    fitScreen();

    if (char* pref = SDL_GetPrefPath("gatehold", "gatehold")) {
        engine::Application::SetPersistentDataPath(pref);
        SDL_free(pref);
    }
    engine::Random::InitState(static_cast<uint64_t>(SDL_GetPerformanceCounter()));
    // With a device, sounds not yet in the cache are made on a worker while the game starts.
    if (engine::AudioSystem::OpenDevice()) engine::SoundSynth::MakeInBackground(true);

    {
        engine::Runtime rt;
        // A load works for part of each frame, so the loading screen keeps drawing; it stays up
        // for as long as the work takes, or the content's minimum time.
        rt.loadPacing = engine::LoadPacing::OnScreen();
        bool running = true;
        rt.eventPump = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                const engine::Vec2 drawable = d->ScreenSize();
                engine::InputSystem::ProcessSDLEvent(e, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
                if (e.type == SDL_QUIT) {
                    running = false;
                } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    fitScreen();
                } else if (e.type == SDL_APP_WILLENTERBACKGROUND ||
                           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
                    rt.ApplicationPause(true);
                } else if (e.type == SDL_APP_DIDENTERFOREGROUND ||
                           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)) {
                    rt.ApplicationPause(false);
                }
            }
        };
        rt.render = [d, &fitShown] {
            engine::FramePresenter::LateUpdate();
            engine::FramePresenter::Draw(*d);
            d->Present();
            if (!fitShown) {
                fitShown = true;
                const engine::Vec2 size = d->ScreenSize();
                engine::Log::Info("Screen is " + std::to_string(static_cast<int>(size.x)) + "x" +
                                  std::to_string(static_cast<int>(size.y)));
            }
        };
        auto boot = BootGame(std::move(answers));
        // The games service's screenshot: the last frame, scaled to the picture's size.
        GPGSManager::readScreen = [d](engine::games::Picture& picture) {
            return picture.rgba.size() >= static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4 &&
                   d->ReadScaled(picture.width, picture.height, picture.rgba.data());
        };
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (running && !rt.HasQuit()) {
            const Uint64 now = SDL_GetPerformanceCounter();
            rt.Tick(static_cast<double>(now - last) / frequency);
            last = now;
        }
        rt.ApplicationQuit();
        GPGSManager::readScreen = nullptr;
    }
    device.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
