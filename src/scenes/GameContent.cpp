/*
 * Loads the content that scenes are built from, in parts that can be spread over a loading screen
 * or run at once. LoadStart reads the sprite index, sounds and effects immediately and queues the
 * rest as closures. Scene load steps and FinishLoad both go through RunNextPart and share one
 * position, so parts run in queue order whichever of them asks. That order matters, because later
 * parts read what earlier ones loaded. Refusals gather in two lists, one for the main menu and one
 * for gameplay, and the settings must be filled before the text check runs.
 */
#include "scenes/GameContent.h"

#include <cassert>
#include <set>

#include "battle/TouchManager.h"
#include "platform/input/InputActionAsset.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/text/Localization.h"
#include "scenes/ScreenTexts.h"
#include "scenes/ContentReader.h"

// The shared pointer is dropped on return, so the raw pointer relies on the library keeping its
// own reference.
const engine::Sprite* GameContent::Sprite(const std::string& name) { return sprites.Get(name).get(); }

void GameContent::Load(const std::string& directory) {
    LoadStart(directory);
    FinishLoad();
}

namespace {
// Every sprite a file names must exist: the loaders refuse one that does not.
template <class Read>
void WithSpriteCheck(engine::SpriteLibrary& sprites, Read read) {
    ContentReader::spriteExists = [&sprites](const std::string& name) { return sprites.Has(name); };
    ContentReader::spriteLookup = [&sprites](const std::string& name) { return sprites.Get(name); };
    // A destructor clears the hooks on every way out of read(), exceptions included, so no later
    // reader calls into a library captured by reference.
    struct Reset {
        ~Reset() {
            ContentReader::spriteExists = nullptr;
            ContentReader::spriteLookup = nullptr;
        }
    } reset;
    read();
}
} // namespace

void GameContent::LoadStart(const std::string& directory) {
    using engine::Files;
    // Clears what an earlier load left, so old problems are not listed again and old parts are not
    // run.
    gameplayProblems.clear();
    mainMenuProblems.clear();
    effectsProblems.clear();
    parts.clear();
    nextPart = 0;
    // Must come before the effects are read and the pictures are queued: both ask this library for
    // names.
    sprites = engine::SpriteLibrary(Files::Combine(directory, "sprites"));
    WithSpriteCheck(sprites, [&] {
        // Sounds come before effects, because clip names are checked only against a synth that is
        // already loaded.
        sounds.LoadFile(Files::Combine(directory, "sounds/sounds.json"));
        EffectsContent::Load(Files::Combine(directory, "fx/effects.json"), &sounds, effects, &effectsProblems);
    });

    // The sprite check is installed when a part runs, not when it is queued, since the hooks are
    // cleared after each use. The bodies copy `directory` because the caller's string may be gone
    // by then.
    auto read = [this](auto body) { parts.push_back([this, body] { WithSpriteCheck(sprites, body); }); };
    read([this, directory] { BattleContent::Load(Files::Combine(directory, "battle"), battle, &gameplayProblems); });
    read([this, directory] {
        ProgressionContent::Load(Files::Combine(directory, "progression"), progression, &gameplayProblems);
    });
    read([this, directory] {
        upgradeTrees.Load(Files::Combine(directory, "ui/upgrade_trees.json"), &gameplayProblems);
        // Compares the trees with the castle's repair modifier, so the battle part must stay ahead
        // of this one. An empty string means there is no problem.
        if (const std::string repair = upgradeTrees.RepairProblem(battle.castle.baseRepairModifier); !repair.empty()) {
            engine::Log::Error(repair);
            gameplayProblems.push_back(repair);
        }
    });
    read([this, directory] { tutorial.Load(Files::Combine(directory, "tutorial/tutorial.json"), &gameplayProblems); });
    read([this, directory] {
        // The menus' file holds the main menu's link and the revive offer's texts: both need it.
        std::vector<std::string> menuFile;
        menus.Load(Files::Combine(directory, "ui/menus.json"), &menuFile);
        gameplayProblems.insert(gameplayProblems.end(), menuFile.begin(), menuFile.end());
        mainMenuProblems.insert(mainMenuProblems.end(), menuFile.begin(), menuFile.end());
        // Held since LoadStart and added to the gameplay list alone, so a refused effects record
        // does not keep the main menu from opening.
        gameplayProblems.insert(gameplayProblems.end(), effectsProblems.begin(), effectsProblems.end());
    });
    read([this, directory] {
        // Stays behind the progression, upgrade tree and menu parts, whose records supply the keys
        // it checks.
        CheckTexts(Files::Combine(directory, "text"));
        // Without the tap action, or without its binding, every tap would do nothing, silently.
        const auto actions = engine::InputActionAsset::Problems(Files::Combine(directory, "input/actions.json"),
                                                                TouchManager::kActions);
        gameplayProblems.insert(gameplayProblems.end(), actions.begin(), actions.end());
    });
    // Checked before the pictures are queued, while the list holds only the reading parts. Adding
    // or removing a read() call means changing kReadParts too.
    assert(parts.size() == kReadParts);
    // Every picture's file read while the loading screen is up, so none is first opened in play.
    for (const std::string& name : sprites.PictureNames())
        parts.push_back([this, name] { sprites.Get(name); });
}

// Gathers every key with the place that names it, looks them all up in one call, then reports the
// missing ones in the order gathered.
void GameContent::CheckTexts(const std::string& directory) {
    engine::StringTables texts;
    if (!engine::Localization::ReadDirectory(directory, texts)) {
        // One line for each list stands in for a complaint about every single key.
        const std::string why = "text/: the string tables could not be read (the log says why)";
        gameplayProblems.push_back(why);
        mainMenuProblems.push_back(why);
        return;
    }
    // Each key with where it is named, for the scenes that show it.
    struct Named {
        std::string key, where;
        bool menu;
    };
    std::vector<Named> keys;
    auto screen = [&keys](const std::vector<std::string>& list, bool menu) {
        for (const std::string& key : list) keys.push_back({key, "a screen shows it", menu});
    };
    screen(screentexts::kLoading, true);
    screen(screentexts::kMainMenu, true);
    screen(screentexts::kGameplay, false);
    auto named = [&keys](const std::string& key, const std::string& file, const std::string& field, bool menu) {
        keys.push_back({key, file + " names it in field '" + field + "'", menu});
    };
    const auto& tips = settings.loadingScreen.descriptionsLocalizationKey;
    for (size_t i = 0; i < tips.size(); ++i)
        named(tips[i], "game.json", "loadingScreen.descriptionsLocalizationKey[" + std::to_string(i) + "]", true);
    // These texts come from the menus' file but count as gameplay's, so a missing one is listed
    // there.
    const auto& revive = menus.revive.reviveDescriptionsLocalizationKey;
    for (size_t i = 0; i < revive.size(); ++i)
        named(revive[i], "menus.json", "revive.reviveDescriptionsLocalizationKey[" + std::to_string(i) + "]", false);
    for (size_t i = 0; i < progression.gadgets.size(); ++i) {
        // The index counts from 0 in the loaded list: the second gadget's name is reported as
        // gadgets[1].nameLocalizationKey.
        const std::string at = "gadgets[" + std::to_string(i) + "].";
        named(progression.gadgets[i].nameLocalizationKey, "gadgets.json", at + "nameLocalizationKey", false);
        named(progression.gadgets[i].descriptionLocalizationKey, "gadgets.json", at + "descriptionLocalizationKey", false);
    }
    for (size_t t = 0; t < upgradeTrees.treeRecords.size(); ++t)
        for (size_t u = 0; u < upgradeTrees.treeRecords[t].upgrades.size(); ++u) {
            const UpgradeData& d = upgradeTrees.treeRecords[t].upgrades[u];
            const std::string at = "trees[" + std::to_string(t) + "].upgrades[" + std::to_string(u) + "].";
            named(d.nameLocalizationKey, UpgradeTreesContent::kFile, at + "nameLocalizationKey", false);
            named(d.descriptionLocalizationKey, UpgradeTreesContent::kFile, at + "descriptionLocalizationKey", false);
            named(d.valueDescriptionLocalizationKey, UpgradeTreesContent::kFile, at + "valueDescriptionLocalizationKey", false);
        }
    std::vector<std::string> all;
    for (const Named& n : keys) all.push_back(n.key);
    const auto missing = texts.Missing("UI Text", all);
    std::set<std::string> told;
    for (const Named& n : keys) {
        const auto it = missing.find(n.key);
        // One line per key and place: a key named by two fields is told twice, but one repeated
        // with the same wording only once.
        if (it == missing.end() || !told.insert(n.key + n.where).second) continue;
        std::string locales;
        // Joins the locale codes with commas, so "de" and "fr" become "de, fr".
        for (const std::string& code : it->second) locales += (locales.empty() ? "" : ", ") + code;
        const std::string why = "text/: the key '" + n.key + "' has no text in the locale " + locales + " (" + n.where + ")";
        engine::Log::Error(why);
        (n.menu ? mainMenuProblems : gameplayProblems).push_back(why);
    }
}

void GameContent::RunNextPart() {
    if (nextPart >= parts.size()) return;
    // Counted first: a part that reads content never runs twice, whatever it does.
    parts[nextPart++]();
    // The closures are freed only after the last one has returned, since clearing the list from
    // inside would destroy the one running. With both at 0, IsLoaded stays true.
    if (IsLoaded()) {
        parts.clear();
        nextPart = 0;
    }
}

void GameContent::AddLoadSteps(engine::SceneLoadPlan& plan) {
    // The index only counts steps; each step runs whichever part is next at that moment. With 10
    // parts and 3 already run, 7 steps are added.
    for (size_t i = nextPart; i < parts.size(); ++i) plan.Add([this] { RunNextPart(); });
}

// Ends because the position advances with each part, and returns at once when nothing is left.
void GameContent::FinishLoad() {
    while (!IsLoaded()) RunNextPart();
}
