// The game's benchmarks. Run by scripts/bench, which also runs the regions below under
// callgrind to count their instructions (wall times on a shared machine are only a guide).
//
//   gatehold_bench [benchmark options]     the Google Benchmark cases
//   gatehold_bench --region NAME [N]       one measured region, for an instruction count
//   gatehold_bench --record-frame FILE     one gameplay frame's draw list, for bare_draw
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>

#include <fstream>
#include <memory>

#include "GameHarness.h"
#include "platform/render/RecordingGraphicsDevice.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Files.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kSteadyFrames = 3600;
// Played before a steady measurement: the first half minute fills pools, spare lists and
// caches once (first offers, first sounds of each source).
constexpr int kWarmUpFrames = 1800;

// The regions callgrind counts: kept out of line so their names can switch collection on.
extern "C" __attribute__((noinline)) void BenchRegionSteadyFrames(GameHarness& game, int n) {
    for (int i = 0; i < n; ++i) game.PlayFrame();
}

extern "C" __attribute__((noinline)) void BenchRegionLayout(int n) {
    for (int i = 0; i < n; ++i) engine::ui::Canvas::ForceUpdateCanvases();
}

extern "C" __attribute__((noinline)) GameHarness* BenchRegionStartup() {
    auto* game = new GameHarness;
    game->Frame();
    return game;
}

void SteadyReplayFrame(benchmark::State& state) {
    GameHarness game;
    if (!game.StartPlaying()) {
        state.SkipWithError("the run did not start");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) game.PlayFrame();
    const uint64_t allocationsBefore = AllocationCount(), bytesBefore = AllocatedBytes();
    for (auto _ : state) game.PlayFrame();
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
    std::unique_ptr<engine::SdlGraphicsDevice> device = engine::SdlGraphicsDevice::CreateHeadless(1920, 1080);
    std::unique_ptr<GameHarness> game;
    bool ok = false;
    DrawSetup() {
        if (!device) return;
        engine::SdlGraphicsDevice* d = device.get();
        engine::ui::Text::measure = [d](const std::string& text, float size) { return d->MeasureText(text, size); };
        game = std::make_unique<GameHarness>();
        ok = game->StartPlaying();
        // Frames as the window draws them, until each picture's raster has settled at the
        // size it is drawn and is uploaded.
        for (int i = 0; ok && i <= engine::SdlGraphicsDevice::kSteadyFrames + 2; ++i) {
            engine::FramePresenter::Draw(*device);
            device->Present();
        }
    }
    ~DrawSetup() {
        game.reset();
        engine::ui::Text::measure = &engine::ui::Text::DefaultMeasure;
    }
};

extern "C" __attribute__((noinline)) void BenchRegionDrawFrames(engine::SdlGraphicsDevice& device, int n) {
    for (int i = 0; i < n; ++i) {
        engine::FramePresenter::Draw(device);
        SDL_RenderFlush(device.Renderer());
    }
}

void GameplayFrameDrawn(benchmark::State& state) {
    DrawSetup setup;
    if (!setup.ok) {
        state.SkipWithError("no headless renderer or no run");
        return;
    }
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) BenchRegionDrawFrames(*setup.device, 1);
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(GameplayFrameDrawn)->Iterations(60)->Unit(benchmark::kMillisecond);

// A text on one line: line breaks travel as the unit separator, which bare_draw turns back.
std::string LineSafe(std::string text) {
    for (char& ch : text)
        if (ch == '\n') ch = '\x1f';
    return text;
}

// One frame's draw calls as tab-separated lines, for bare_draw.
int RecordFrame(const char* path) {
    DrawSetup setup;
    if (!setup.ok) return 1;
    engine::RecordingGraphicsDevice recording({1920, 1080});
    engine::FramePresenter::Draw(recording);
    std::ofstream out(path);
    out << "screen\t1920\t1080\n";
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
        case engine::RecordingGraphicsDevice::Kind::Present: break;
        }
    }
    return out ? 0 : 1;
}

int RunRegion(const std::string& name, int n) {
    if (name == "draw") {
        DrawSetup setup;
        if (!setup.ok) return 1;
        BenchRegionDrawFrames(*setup.device, n);
        std::printf("frames %d\n", n);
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
        for (int i = 0; i < kWarmUpFrames; ++i) game.PlayFrame();
        const uint64_t before = AllocationCount();
        BenchRegionSteadyFrames(game, n);
        std::printf("frames %d allocations %llu (after %d warm-up frames: %llu)\n", n,
                    static_cast<unsigned long long>(AllocationCount() - before), kWarmUpFrames,
                    static_cast<unsigned long long>(before - start));
    } else if (name == "layout") {
        BenchRegionLayout(n);
        std::printf("passes %d\n", n);
    } else {
        std::fprintf(stderr, "gatehold_bench: no region '%s'\n", name.c_str());
        return 2;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--record-frame") == 0) return RecordFrame(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "--region") == 0)
        return RunRegion(argv[2], argc >= 4 ? std::atoi(argv[3]) : kSteadyFrames);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
