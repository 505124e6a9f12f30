/*
 * Runs the booted game without a window, one fixed step at a time, and counts heap allocations
 * through replaced global operators. The constructor sets process-wide engine state before
 * booting, so settings made there hold for the whole run. Frame is the one place that ticks the
 * runtime; waiting, warming up and playing all go through it. Simulated play queues taps as input
 * ahead of a tick instead of calling game code directly.
 */
#include "GameHarness.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>

#include "app/GameProbe.h"
#include "battle/CharacterBrain.h"
#include "core/CharacterData.h"
#include "battle/QueueController.h"
#include "core/GameManager.h"
#include "progression/GadgetManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Random.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {
// Relaxed order is enough because these are plain totals that no other data depends on. They only
// grow: frees are not subtracted, so the cost of a stretch of code is the difference between two
// readings.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> allocatedBytes{0};

void* Allocate(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(n, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(n, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(a);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 128, while the counter above adds 100.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
} // namespace

// The counting allocator: every heap allocation of the benchmarks passes through here.
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
// Both malloc and aligned_alloc memory goes back through free, so every form of delete can ignore
// size and alignment.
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

GameHarness::GameHarness(uint64_t seed, engine::Vec2 screen) {
    dir = std::filesystem::temp_directory_path() / ("gatehold-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the save is on disk before
    // BootGame runs.
    std::ofstream(dir / "gatehold.save") << R"({"totalPlayTime": 0.0, "highScore": 0,
        "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})";
    engine::Application::SetPersistentDataPath(dir.string());
    // Seeded before the boot, so random draws made while booting follow the seed too.
    engine::Random::InitState(seed);
    engine::Localization::SetSystemLanguageOverride("en");
    engine::Camera::SetScreenSize(screen);
    engine::ui::Canvas::SetScreenSize(screen);
    engine::InputSystem::Reset();
    engine::ui::EventSystem::ClearQueue();
    rt = std::make_unique<engine::Runtime>();
    rt->render = [] { engine::FramePresenter::LateUpdate(); };
    boot = BootGame();
}

GameHarness::~GameHarness() {
    rt->ApplicationQuit();
    // The runtime's hooks call into the boot object, so it must go first. Default member
    // destruction would run the other way round, as boot is declared after rt.
    rt.reset();
    boot.reset();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void GameHarness::Frame() {
    const auto state = static_cast<size_t>(State());
    // The frame counts for the state it starts in, even if the tick changes it.
    if (state < stateFrames.size()) ++stateFrames[state];
    rt->Tick(1.0 / 60.0);
    ++frames;
}

GameState GameHarness::State() const {
    return GameManager::instance ? GameManager::instance->gameState : GameState::Loading;
}

bool GameHarness::QueueFull() const {
    const QueueController* queue = QueueController::instance.Get();
    // Without the empty check, zero characters for zero waypoints would count as full.
    return State() == GameState::InGame && queue && !queue->waypointsList.empty() &&
           queue->GetCharactersQueue().size() >= queue->waypointsList.size();
}

bool GameHarness::GadgetSlotsFull() const {
    const GadgetManager* gadgets = GadgetManager::instance.Get();
    return gadgets && !gadgets->HasEmptySlot();
}

std::string GameHarness::StateSummary() const {
    std::string out;
    for (size_t i = 0; i < stateFrames.size(); ++i)
        if (stateFrames[i])
            out += (out.empty() ? "" : ", ") + ToString(static_cast<GameState>(i)) + " " + std::to_string(stateFrames[i]);
    return out;
}

// Checks before each frame and once after the last, so a state already reached costs no frames.
bool GameHarness::RunUntil(GameState state, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (GameManager::instance && GameManager::instance->gameState == state) return true;
        Frame();
    }
    return GameManager::instance && GameManager::instance->gameState == state;
}

bool GameHarness::StartPlaying(int warmUpFrames) {
    if (!RunUntil(GameState::MainMenu, 600) || !TapButton("PlayButton")) return false;
    if (!RunUntil(GameState::InGame, 900)) return false;
    for (int i = 0; i < warmUpFrames; ++i) PlayFrame();
    return true;
}

bool GameHarness::TapButton(const std::string& nameOrPath) {
    // Layout is brought up to date first, since the tap position comes from the button's
    // rectangle.
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::ui::Button* button = GameProbe::FindButton(nameOrPath);
    const auto* rect = button ? button->gameObject->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !button->gameObject->activeInHierarchy()) return false;
    engine::InputSystem::QueueTap(rect->ScreenRect().Center());
    return true;
}

void GameHarness::PlayFrame() {
    constexpr uint64_t kDecisionFrames = 6;
    // At 60 frames a second, acting on every sixth frame gives ten decisions a second.
    if (frames % kDecisionFrames == 0) {
        const engine::Vec2 screen = engine::ui::Canvas::ScreenSize();
        const QueueController* queue = QueueController::instance.Get();
        switch (State()) {
        case GameState::InGame:
            if (const CharacterBrain* first = queue ? queue->GetFirstInQueue() : nullptr) {
                const CharacterData* data = first->GetCharacterData();
                const bool enemy = data && data->charType == CharType::Enemy;
                // On a 1920x1080 screen an enemy gets a tap at (480, 486), anyone else at (1440,
                // 486).
                engine::InputSystem::QueueTap({screen.x * (enemy ? 0.25f : 0.75f), screen.y * 0.45f});
            }
            gadgetChosen = false;
            break;
        case GameState::Gadget:
            // Choosing and confirming take separate decisions. The flag turns true once the gadget
            // tap is queued, and false once the pick tap is; a button not yet shown leaves it as
            // it was, so the same step is retried.
            gadgetChosen = gadgetChosen ? !TapButton("GadgetPanel/PickButton") : TapButton("GadgetPanel/GadgetButton0");
            break;
        case GameState::RewardedVideo: TapButton("RewardedVideoPanel/ReviveButton"); break;
        case GameState::GameOver: TapButton("GameOverPanel/RestartButton"); break;
        case GameState::MainMenu: TapButton("PlayButton"); break;
        default: break;
        }
    }
    Frame();
}
