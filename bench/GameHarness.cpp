#include "GameHarness.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>

#include "core/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Random.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> allocatedBytes{0};

void* Allocate(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(n, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
} // namespace

// The counting allocator: every heap allocation of the benchmarks passes through here.
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t AllocatedBytes() { return allocatedBytes.load(std::memory_order_relaxed); }

GameHarness::GameHarness(uint64_t seed) {
    dir = std::filesystem::temp_directory_path() / ("gatehold-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "gatehold.save") << R"({"totalPlayTime": 0.0, "highScore": 0,
        "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})";
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Random::InitState(seed);
    engine::Localization::SetSystemLanguageOverride("en");
    engine::Camera::SetScreenSize({1920, 1080});
    engine::ui::Canvas::SetScreenSize({1920, 1080});
    engine::InputSystem::Reset();
    engine::ui::EventSystem::ClearQueue();
    rt = std::make_unique<engine::Runtime>();
    rt->render = [] { engine::FramePresenter::LateUpdate(); };
    boot = BootGame();
}

GameHarness::~GameHarness() {
    rt->ApplicationQuit();
    rt.reset();
    boot.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void GameHarness::Frame() {
    rt->Tick(1.0 / 60.0);
    ++frames;
}

GameState GameHarness::State() const {
    return GameManager::instance ? GameManager::instance->gameState : GameState::Loading;
}

bool GameHarness::RunUntil(GameState state, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (GameManager::instance && GameManager::instance->gameState == state) return true;
        Frame();
    }
    return GameManager::instance && GameManager::instance->gameState == state;
}

bool GameHarness::StartPlaying(int warmUpFrames) {
    if (!RunUntil(GameState::MainMenu, 600) || !GameManager::instance) return false;
    GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
    if (!RunUntil(GameState::InGame, 900)) return false;
    for (int i = 0; i < warmUpFrames; ++i) PlayFrame();
    return true;
}

void GameHarness::PlayFrame() {
    // Positions at 1920 x 1080: the halves of the screen, the first gadget and its pick button.
    const uint64_t f = frames % 600;
    if (f % 20 == 0) engine::InputSystem::QueueTap(f % 60 == 40 ? engine::Vec2{1600, 540} : engine::Vec2{300, 540});
    if (f == 310) engine::InputSystem::QueueTap({650, 560});
    if (f == 330) engine::InputSystem::QueueTap({960, 180});
    Frame();
}
