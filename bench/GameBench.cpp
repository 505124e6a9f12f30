// The game's benchmarks. Run by scripts/bench, which also runs the regions below under
// callgrind to count their instructions (wall times on a shared machine are only a guide).
//
//   gatehold_bench [benchmark options]          the Google Benchmark cases
//   gatehold_bench --region NAME [N]            one measured region, for an instruction count
//   gatehold_bench --region draw N --record FILE  and the drawn frames' draw lists, for bare_draw
//   gatehold_bench --tour [WxH]                 every screen of the game drawn, frame by frame
//
// Each region checks that it measured what it names and exits 1 otherwise: the steady frames
// and the drawn frames are all in InGame with a full queue.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "battle/CharacterBrain.h"
#include "battle/QueueController.h"
#include "core/CharacterData.h"
#include "platform/input/InputSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/SoundWorker.h"
#include "platform/render/RecordingGraphicsDevice.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/SceneManager.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kSteadyFrames = 3600;
// Played before a steady measurement, until every gadget slot is full so no boss opens the
// offer in the measured minute: pools, spare lists and caches are filled once (first offers,
// first sounds of each source, every kind of character).
constexpr int kMostWarmUpFrames = 60 * 60 * 8;
constexpr int kSettleFrames = 600;

// The regions callgrind counts: kept out of line so their names can switch collection on.
extern "C" __attribute__((noinline)) void BenchRegionSteadyFrame(GameHarness& game) { game.PlayFrame(); }

extern "C" __attribute__((noinline)) void BenchRegionLayout(int n) {
    for (int i = 0; i < n; ++i) engine::ui::Canvas::ForceUpdateCanvases();
}

extern "C" __attribute__((noinline)) GameHarness* BenchRegionStartup() {
    auto* game = new GameHarness;
    game->Frame();
    return game;
}

extern "C" __attribute__((noinline)) void BenchRegionDrawFrame(engine::SdlGraphicsDevice& device) {
    engine::FramePresenter::Draw(device);
    SDL_RenderFlush(device.Renderer());
}

// A window's frame: the game's frame, then the drawing and the present.
void WindowFrame(GameHarness& game, engine::SdlGraphicsDevice& device, bool play) {
    if (play)
        game.PlayFrame();
    else
        game.Frame();
    engine::FramePresenter::Draw(device);
    device.Present();
}

extern "C" __attribute__((noinline)) void BenchRegionTourFrame(GameHarness& game, engine::SdlGraphicsDevice& device,
                                                                bool play) {
    WindowFrame(game, device, play);
}

// One measured frame of the tour, in a callgrind dump of its own.
void MeasuredTourFrame(GameHarness& game, engine::SdlGraphicsDevice& device, bool play) {
    CALLGRIND_ZERO_STATS;
    BenchRegionTourFrame(game, device, play);
    CALLGRIND_DUMP_STATS;
}

// Until every slot holds a gadget and the run is in play again with a full queue.
bool WarmUp(GameHarness& game) {
    for (int i = 0; i < kMostWarmUpFrames && !(game.GadgetSlotsFull() && game.QueueFull()); ++i) game.PlayFrame();
    for (int i = 0; i < kSettleFrames; ++i) game.PlayFrame();
    return game.QueueFull();
}

// Steady play, frame by frame; false, naming the state, when a measured frame left InGame with
// a full queue.
bool SteadyFrames(GameHarness& game, int n, std::string& why) {
    for (int i = 0; i < n; ++i) {
        if (!game.QueueFull()) {
            why = "measured frame " + std::to_string(i) + " was in " + ToString(game.State()) + " without a full queue";
            return false;
        }
        BenchRegionSteadyFrame(game);
    }
    if (!game.QueueFull()) {
        why = "the last measured frame ended in " + ToString(game.State());
        return false;
    }
    return true;
}

void SteadyReplayFrame(benchmark::State& state) {
    GameHarness game;
    if (!game.StartPlaying() || !WarmUp(game)) {
        state.SkipWithError("the run did not reach steady play");
        return;
    }
    const uint64_t allocationsBefore = AllocationCount(), bytesBefore = AllocatedBytes();
    for (auto _ : state) {
        if (!game.QueueFull()) {
            state.SkipWithError(("a measured frame was in " + ToString(game.State())).c_str());
            return;
        }
        game.PlayFrame();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - allocationsBefore) / frames;
    state.counters["bytes/frame"] = static_cast<double>(AllocatedBytes() - bytesBefore) / frames;
}
BENCHMARK(SteadyReplayFrame)->Iterations(kSteadyFrames)->Unit(benchmark::kMicrosecond);

void LayoutPass(benchmark::State& state) {
    GameHarness game;
    if (!game.StartPlaying()) {
        state.SkipWithError("the run did not start");
        return;
    }
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) engine::ui::Canvas::ForceUpdateCanvases();
    state.counters["allocs/pass"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(LayoutPass)->Unit(benchmark::kMicrosecond);

void StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const uint64_t allocationsBefore = AllocationCount();
        GameHarness* game = BenchRegionStartup();
        state.counters["allocs"] = static_cast<double>(AllocationCount() - allocationsBefore);
        state.PauseTiming();
        delete game;
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToFirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- drawing: the game's renderer and the draw list it records ----

struct DrawSetup {
    std::unique_ptr<engine::SdlGraphicsDevice> device;
    std::unique_ptr<GameHarness> game;
    bool ok = false;
    explicit DrawSetup(engine::Vec2 screen = {1920, 1080}, bool play = true)
        : device(engine::SdlGraphicsDevice::CreateHeadless(static_cast<int>(screen.x), static_cast<int>(screen.y))) {
        if (!device) return;
        engine::SdlGraphicsDevice* d = device.get();
        engine::ui::Text::measure = [d](const std::string& text, float size) { return d->MeasureText(text, size); };
        game = std::make_unique<GameHarness>(7, screen);
        ok = !play || game->StartPlaying();
        // Frames as the window draws them, until each picture's raster has settled at the
        // size it is drawn and is uploaded.
        for (int i = 0; ok && play && i <= engine::SdlGraphicsDevice::kSettleDownFrames + 2; ++i)
            WindowFrame(*game, *device, true);
    }
    ~DrawSetup() {
        game.reset();
        device.reset();
        engine::ui::Text::measure = &engine::ui::Text::DefaultMeasure;
    }
};

// A text on one line: line breaks travel as the unit separator, which bare_draw turns back.
std::string LineSafe(std::string text) {
    for (char& ch : text)
        if (ch == '\n') ch = '\x1f';
    return text;
}

// One frame's draw calls as tab-separated lines, for bare_draw: "frame", then a line a call.
void WriteFrame(const engine::RecordingGraphicsDevice& recording, std::ostream& out) {
    out << "frame\n";
    for (const auto& c : recording.calls) {
        const auto& k = c.color;
        switch (c.kind) {
        case engine::RecordingGraphicsDevice::Kind::Clear:
            out << "clear\t" << k.r << '\t' << k.g << '\t' << k.b << '\t' << k.a << '\n';
            break;
        case engine::RecordingGraphicsDevice::Kind::Quad: {
            const std::string source = c.texture && engine::Files::IsRegularFile(c.texture->Source()) ? c.texture->Source() : "-";
            out << "quad\t" << source << '\t' << c.center.x << '\t' << c.center.y << '\t' << c.size.x << '\t' << c.size.y << '\t'
                << c.rotationDegrees << '\t' << k.r << '\t' << k.g << '\t' << k.b << '\t' << k.a << '\t' << c.silhouette << '\t'
                << c.flipX << '\n';
            break;
        }
        case engine::RecordingGraphicsDevice::Kind::Text:
            out << "text\t" << c.fontSize << '\t' << k.r << '\t' << k.g << '\t' << k.b << '\t' << k.a << '\t' << c.box.x << '\t'
                << c.box.y << '\t' << c.box.width << '\t' << c.box.height << '\t' << static_cast<int>(c.align) << '\t'
                << LineSafe(c.text) << '\n';
            break;
        }
    }
}

// Drawn frames of steady play: the game moves on between them (outside the region), so each
// frame draws what play shows; false when one is not in InGame with a full queue. With
// `record`, each frame's draw calls are written there too, for bare_draw to draw the same.
bool DrawnFrames(DrawSetup& setup, int n, std::string& why, std::ostream* record = nullptr) {
    const engine::Vec2 screen = setup.device->ScreenSize();
    if (record) *record << "screen\t" << screen.x << '\t' << screen.y << '\n';
    for (int i = 0; i < n; ++i) {
        setup.game->PlayFrame();
        if (!setup.game->QueueFull()) {
            why = "drawn frame " + std::to_string(i) + " was in " + ToString(setup.game->State());
            return false;
        }
        if (record) {
            engine::RecordingGraphicsDevice recording(screen);
            engine::FramePresenter::Draw(recording);
            WriteFrame(recording, *record);
        }
        BenchRegionDrawFrame(*setup.device);
        setup.device->Present();
    }
    return true;
}

void GameplayFrameDrawn(benchmark::State& state) {
    DrawSetup setup;
    if (!setup.ok) {
        state.SkipWithError("no headless renderer or no run");
        return;
    }
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        state.PauseTiming();
        setup.game->PlayFrame();
        state.ResumeTiming();
        BenchRegionDrawFrame(*setup.device);
        state.PauseTiming();
        setup.device->Present();
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(GameplayFrameDrawn)->Iterations(60)->Unit(benchmark::kMillisecond);

// ---- the tour: every screen of the game, drawn as the window draws it ----

// Frames are measured leg by leg: each measured frame is one call of BenchRegionTourFrame in a
// callgrind dump of its own, and one line "tour LEG STATE" here, in the same order. Between legs the game is played, drawn only every tenth frame and
// uninstrumented, to get to the next screen.
class Tour {
public:
    explicit Tour(engine::Vec2 screen) : setup(screen, false) {}
    bool Ok() const { return setup.ok; }
    GameHarness& Game() { return *setup.game; }
    engine::SdlGraphicsDevice& Device() { return *setup.device; }

    // `frames` measured frames under the name `leg`; the player plays when `play`.
    void Measure(const char* leg, int frames, bool play = false) {
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < frames; ++i) {
            const std::string state = ToString(Game().State());
            MeasuredTourFrame(Game(), *setup.device, play);
            std::printf("tour %s %s\n", leg, state.c_str());
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    // Until `done` holds, at most `limit` frames, the first `measured` of them measured; false
    // when it never does.
    bool MeasureUntil(const char* leg, const std::function<bool()>& done, int limit, int measured, bool play = false) {
        CALLGRIND_START_INSTRUMENTATION;
        int i = 0;
        for (; i < limit && i < measured && !done(); ++i) {
            const std::string state = ToString(Game().State());
            MeasuredTourFrame(Game(), *setup.device, play);
            std::printf("tour %s %s\n", leg, state.c_str());
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        for (; i < limit && !done(); ++i) WindowFrame(Game(), *setup.device, play);
        return done();
    }
    // Frames not measured until `done` holds; every frame is drawn when `drawAll`.
    bool Skip(const std::function<bool()>& done, int limit, const std::function<void()>& player, bool drawAll = false) {
        for (int i = 0; i < limit && !done(); ++i) {
            player();
            if (drawAll || i % 10 == 0) {
                engine::FramePresenter::Draw(*setup.device);
                setup.device->Present();
            }
        }
        return done();
    }

private:
    DrawSetup setup;
};

bool InState(GameHarness& game, GameState state) { return game.State() == state; }

int RunTour(engine::Vec2 screen) {
    Tour tour(screen);
    if (!tour.Ok()) return 1;
    GameHarness& game = tour.Game();
    auto fail = [&game](const char* what) {
        std::fprintf(stderr, "gatehold_bench: the tour did not reach %s (%s)\n", what, game.StateSummary().c_str());
        return 1;
    };
    auto idle = [&] { game.Frame(); };
    auto play = [&] { game.PlayFrame(); };
    // A player who lets the enemies in and shoots the allies: the castle falls soon. A boss's
    // gadget offer on the way is taken, as a player would.
    auto letIn = [&] {
        if (game.State() == GameState::Gadget) {
            game.PlayFrame();
            return;
        }
        const QueueController* queue = QueueController::instance.Get();
        const CharacterBrain* first = queue ? queue->GetFirstInQueue() : nullptr;
        if (game.Frames() % 6 == 0 && game.State() == GameState::InGame && first && first->GetCharacterData()) {
            const bool enemy = first->GetCharacterData()->charType == CharType::Enemy;
            engine::InputSystem::QueueTap({screen.x * (enemy ? 0.75f : 0.25f), screen.y * 0.45f});
        }
        game.Frame();
    };
    auto inGame = [&] { return game.QueueFull(); };

    // The loading screen, drawn every frame as the window draws it, is not measured. A leg of
    // a panel is measured for 40 frames: the pop-in, then 20 frames of the panel standing.
    if (!tour.Skip([&] { return InState(game, GameState::MainMenu); }, 1200, idle, true)) return fail("the menu");
    tour.Measure("MainMenu", 40);
    if (!game.TapButton("PlayButton")) return fail("the play button");
    if (!tour.Skip([&] { return engine::SceneManager::GetActiveScene().name != "MainMenu"; }, 600, idle, true))
        return fail("the gameplay scene");
    if (!tour.MeasureUntil("RunStart", inGame, 900, 30, true)) return fail("play");
    tour.Measure("InGame", 60, true);

    if (!game.TapButton("HUDUpgradeButton")) return fail("the upgrade button");
    tour.Measure("Upgrade", 40);
    if (!game.TapButton("Tree_CastleHealth/UpgradeButton1")) return fail("an upgrade of the castle's health");
    tour.Measure("UpgradeChosen", 20);
    if (!game.TapButton("UpgradePanel/Info/CloseButton")) return fail("the upgrade screen's close button");
    tour.Measure("UpgradeClosed", 20, true);

    if (!game.TapButton("PauseButton")) return fail("the pause button");
    tour.Measure("Pause", 40);
    if (!game.TapButton("ResumeButton")) return fail("the resume button");
    tour.Measure("Resumed", 20, true);

    if (!game.TapButton("MoraleButton")) return fail("the morale button");
    tour.Measure("MoraleSystem", 40);
    if (!game.TapButton("MoralePanel/CloseButton")) return fail("the morale panel's close button");
    tour.Measure("MoraleClosed", 20, true);

    if (!tour.Skip([&] { return InState(game, GameState::Gadget); }, 60 * 60 * 4, play)) return fail("a gadget offer");
    tour.Measure("Gadget", 40);
    if (!game.TapButton("GadgetPanel/GadgetButton0")) return fail("a gadget");
    tour.Measure("GadgetChosen", 20);
    if (!game.TapButton("GadgetPanel/PickButton")) return fail("the gadget's pick button");
    tour.Measure("GadgetPicked", 20, true);

    if (!tour.Skip([&] { return InState(game, GameState::RewardedVideo); }, 60 * 60 * 4, letIn)) return fail("the revive offer");
    tour.Measure("RewardedVideo", 40);
    if (!game.TapButton("RewardedVideoPanel/ReviveButton")) return fail("the revive button");
    if (!tour.MeasureUntil("Countdown", inGame, 600, 40)) return fail("play after the countdown");
    tour.Measure("Revived", 20, true);

    if (!tour.Skip([&] { return InState(game, GameState::GameOver); }, 60 * 60 * 4, letIn)) return fail("game over");
    tour.Measure("GameOver", 40);
    if (!game.TapButton("GameOverPanel/RestartButton")) return fail("the restart button");
    if (!tour.MeasureUntil("Restart", inGame, 900, 30)) return fail("play after the restart");
    tour.Measure("Restarted", 30, true);
    std::printf("tour done: %s\n", game.StateSummary().c_str());
    // What the device holds in pictures at the end, the largest first.
    std::vector<std::pair<size_t, std::string>> held;
    std::printf("tour held %.1f MB in pictures\n", static_cast<double>(tour.Device().HeldBytes(&held)) / (1 << 20));
    for (size_t i = 0; i < held.size() && i < 25; ++i)
        std::printf("tour held %8.1f KB %s\n", static_cast<double>(held[i].first) / 1024, held[i].second.c_str());
    return 0;
}

// From the start to the menu's first drawn frame, as the window starts: the sounds not in the
// cache made on the worker. The cache folder is GATEHOLD_CACHE_DIR's: empty for a first start,
// filled by one for a second.
extern "C" __attribute__((noinline)) GameHarness* BenchRegionToMenu(engine::SdlGraphicsDevice& device) {
    auto* game = new GameHarness(7, device.ScreenSize());
    for (int i = 0; i < 1200 && game->State() != GameState::MainMenu; ++i) WindowFrame(*game, device, false);
    WindowFrame(*game, device, false);  // the menu's first frame
    return game;
}

int RunMenuStart() {
    auto device = engine::SdlGraphicsDevice::CreateHeadless(1920, 1080);
    if (!device) return 1;
    engine::SdlGraphicsDevice* d = device.get();
    engine::ui::Text::measure = [d](const std::string& text, float size) { return d->MeasureText(text, size); };
    engine::SoundSynth::MakeInBackground(true);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<GameHarness> game(BenchRegionToMenu(*device));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const size_t waiting = engine::SoundWorker::Shared().Waiting();
    engine::SoundWorker::Shared().Finish();  // the cache whole for the next start
    const bool menu = game->State() == GameState::MainMenu;
    std::printf("menu %s after %.1f ms, %zu sounds still being made\n", menu ? "reached" : "not reached", ms, waiting);
    game.reset();
    engine::ui::Text::measure = &engine::ui::Text::DefaultMeasure;
    return menu ? 0 : 1;
}

int RunRegion(const std::string& name, int n, const char* record) {
    if (name == "menu") return RunMenuStart();
    if (name == "draw") {
        DrawSetup setup;
        if (!setup.ok) return 1;
        std::string why;
        std::ofstream file;
        if (record) file.open(record);
        if (!DrawnFrames(setup, n, why, record ? &file : nullptr)) {
            std::fprintf(stderr, "gatehold_bench: %s\n", why.c_str());
            return 1;
        }
        std::printf("frames %d states: %s\n", n, setup.game->StateSummary().c_str());
        return 0;
    }
    if (name == "startup") {
        delete BenchRegionStartup();
        return 0;
    }
    GameHarness game;
    if (!game.StartPlaying()) {
        std::fprintf(stderr, "gatehold_bench: the run did not start\n");
        return 1;
    }
    if (name == "steady") {
        const uint64_t start = AllocationCount();
        if (!WarmUp(game)) {
            std::fprintf(stderr, "gatehold_bench: no steady play after warming up (%s)\n", game.StateSummary().c_str());
            return 1;
        }
        const uint64_t warmFrames = game.Frames();
        const std::string warmStates = game.StateSummary();
        const uint64_t before = AllocationCount();
        std::string why;
        if (!SteadyFrames(game, n, why)) {
            std::fprintf(stderr, "gatehold_bench: %s\n", why.c_str());
            return 1;
        }
        std::printf("frames %d allocations %llu (after %llu warm-up frames: %llu; %s)\n", n,
                    static_cast<unsigned long long>(AllocationCount() - before), static_cast<unsigned long long>(warmFrames),
                    static_cast<unsigned long long>(before - start), warmStates.c_str());
    } else if (name == "layout") {
        BenchRegionLayout(n);
        std::printf("passes %d\n", n);
    } else {
        std::fprintf(stderr, "gatehold_bench: no region '%s'\n", name.c_str());
        return 2;
    }
    return 0;
}

engine::Vec2 ParseScreen(const char* text) {
    int w = 0, h = 0;
    if (!text || std::sscanf(text, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return {1920, 1080};
    return {static_cast<float>(w), static_cast<float>(h)};
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--tour") == 0) return RunTour(ParseScreen(argc >= 3 ? argv[2] : nullptr));
    if (argc >= 3 && std::strcmp(argv[1], "--region") == 0)
        return RunRegion(argv[2], argc >= 4 ? std::atoi(argv[3]) : kSteadyFrames,
                         argc >= 6 && std::strcmp(argv[4], "--record") == 0 ? argv[5] : nullptr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
