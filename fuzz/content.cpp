// A content folder with one file replaced by the input, loaded the way the game loads it at
// start-up: settings, every record file, the strings, the input actions, the sprite index (its
// sprites drawn into textures when it is the file replaced) and the sound recipes (every sound
// made when they are). Then the game boots on it, as the window does, reaches the main menu
// and plays a run for a few seconds (or shows the refusal): what only play reads is read too.
//
// The input is a file's path inside the content folder, a newline, then the file's text
// ("battle/waves.json\n{...}"); an input naming no content file is skipped. The folder is a copy
// of GATEHOLD_FUZZ_CONTENT (default: the source tree's content/) made once per process.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "FuzzSupport.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/ui/Canvas.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/text/Localization.h"
#include "scenes/GameContent.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSettings.h"

namespace fs = std::filesystem;

namespace {

fs::path folder;
std::set<std::string> files;  // relative paths of the JSON files that may be replaced

void CopyContent() {
    const char* from = std::getenv("GATEHOLD_FUZZ_CONTENT");
    const fs::path source = from ? from : GATEHOLD_FUZZ_CONTENT_DIR;
    folder = fuzz::ScratchDir() / "content";
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.insert(fs::relative(entry.path(), folder).generic_string());
    engine::Application::SetContentPath(folder.string());
}

void LoadEverything(const std::string& replaced) {
    const std::string dir = folder.string();
    GameContent content;
    content.settings = GameSettings::Load(engine::Files::Combine(dir, "game.json"));
    content.Load(dir);
    // Making every sound and drawing every sprite is slow: only for the file that says how.
    if (replaced == "sounds/sounds.json")
        for (const std::string& name : content.sounds.Names()) (void)content.sounds.Make(name);
    engine::Localization::LoadDirectory(engine::Files::Combine(dir, "text"));
    engine::InputActionAsset actions;
    (void)engine::InputActionAsset::FromText(engine::Files::ReadAll(engine::Files::Combine(dir, "input/actions.json")),
                                             "actions.json", actions);
    // The sprites the index names, as the scenes would draw them.
    nlohmann::json index;
    std::string error;
    if (replaced == "sprites/sprites.json" &&
        engine::JsonText::ParseObject(engine::Files::ReadAll(engine::Files::Combine(dir, "sprites/sprites.json")), index,
                                      error))
        for (const auto& item : index.items()) {
            const auto sprite = content.sprites.Get(item.key());
            fuzz::Require(sprite && sprite->texture && std::isfinite(sprite->pixelsPerUnit) && sprite->pixelsPerUnit > 0);
        }
    engine::Localization::Clear();
}

// The game booted on the folder from a save with the tutorials done (or none, for the
// tutorials), to the main menu and into a run, with the player shooting and letting in.
void Play(bool tutorialsDone) {
    const std::filesystem::path save = fuzz::FreshDir("save");
    if (tutorialsDone)
        engine::Files::WriteAll((save / "gatehold.save").string(),
                                R"({"totalPlayTime": 0.0, "highScore": 0, "hasCompletedTapTutorial": true,
                                    "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})");
    engine::Application::SetPersistentDataPath(save.string());
    engine::Random::InitState(1);
    {
        std::unique_ptr<GameBoot> boot;  // outlives the runtime, whose hooks call into it
        engine::Runtime rt;
        rt.render = [] { engine::FramePresenter::LateUpdate(); };
        boot = BootGame();
        auto frames = [&rt](int n, bool act) {
            for (int i = 0; i < n; ++i) {
                if (act && i % 7 == 0) engine::InputSystem::QueueAction(i % 14 ? "Attack" : "AllowToPass");
                rt.Tick(1.0 / 60);
            }
        };
        for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name != "MainMenu"; ++i) frames(1, false);
        if (GameManager::instance) {
            GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
            frames(240, true);
        }
        rt.ApplicationQuit();
    }
    engine::InputSystem::Reset();
    engine::Localization::Clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    CopyContent();
    // Nothing is heard or kept: sounds are their lengths only, and none is cached.
    engine::AudioSystem::UseLengthsOnly();
    engine::SoundSynth::SetCacheDirectory("");
    engine::Camera::SetScreenSize({1920, 1080});
    engine::ui::Canvas::SetScreenSize({1920, 1080});
    engine::Localization::SetSystemLanguageOverride("en");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    const size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string name(input.substr(0, newline));
    if (!files.count(name)) return -1;  // not worth keeping in the corpus
    const std::string path = (folder / name).string();
    const std::string original = engine::Files::ReadAll(path);
    engine::Files::WriteAll(path, std::string(input.substr(newline + 1)));
    LoadEverything(name);
    Play(size % 2 == 0);
    engine::Files::WriteAll(path, original);
    return 0;
}
