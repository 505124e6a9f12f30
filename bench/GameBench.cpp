// The game's benchmarks. Run by scripts/bench, which also runs the regions below under
// callgrind to count their instructions (wall times on a shared machine are only a guide).
//
//   gatehold_bench [benchmark options]     the Google Benchmark cases
//   gatehold_bench --region NAME [N]       one measured region, for an instruction count
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GameHarness.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr int kSteadyFrames = 3600;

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

int RunRegion(const std::string& name, int n) {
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
        const uint64_t before = AllocationCount();
        BenchRegionSteadyFrames(game, n);
        std::printf("frames %d allocations %llu\n", n, static_cast<unsigned long long>(AllocationCount() - before));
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
    if (argc >= 3 && std::strcmp(argv[1], "--region") == 0)
        return RunRegion(argv[2], argc >= 4 ? std::atoi(argv[3]) : kSteadyFrames);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
