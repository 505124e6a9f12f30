/*
 * Builds a JSON snapshot of the running game from its manager singletons, and finds the button a
 * name or path stands for. State asks one helper for each larger part and adds the keys in a fixed
 * order, which ordered_json keeps when it prints. A part whose manager is not there becomes null,
 * so the set of keys does not change from scene to scene. Nothing is cached: each call reads the
 * managers, the save file and the service slot again.
 */
#include "app/GameProbe.h"

#include <cmath>
#include <sstream>

#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/QueueController.h"
#include "core/CharacterData.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/GPGSManager.h"
#include "platform/games/LocalGamesService.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "progression/GadgetData.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "progression/HighScoreData.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "ui/CanvasManager.h"

namespace {

using GameProbe::Number;

nlohmann::ordered_json MoraleJson() {
    MoraleManager* morale = MoraleManager::instance.Get();
    if (!morale) return nullptr;
    return {{"value", morale->currentMorale}, {"state", ToString(morale->GetMoraleState())}};
}

// The index in the list is the slot's index: an empty slot prints null instead of being left out,
// so a gadget in the second slot alone still comes second.
nlohmann::ordered_json GadgetsJson() {
    GadgetManager* gadgets = GadgetManager::instance.Get();
    if (!gadgets) return nullptr;
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const GadgetSlot* slot : gadgets->gadgetSlots) {
        const GadgetData* data = slot ? slot->GetData() : nullptr;
        slots.push_back(data ? nlohmann::ordered_json(ToString(data->gadgetType)) : nlohmann::ordered_json(nullptr));
    }
    return slots;
}

nlohmann::ordered_json PanelsJson() {
    CanvasManager* canvas = CanvasManager::instance.Get();
    if (!canvas) return nullptr;
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    // An unset panel is skipped, so the list can be shorter than this one and readers should look
    // a panel up by name, not by position.
    for (engine::GameObject* panel : {canvas->pausePanel, canvas->moralePanel, canvas->upgradePanel,
                                      canvas->gadgetPanel, canvas->rewardedVideoPanel, canvas->gameOverPanel})
        if (panel) panels.push_back({{"name", panel->name}, {"shown", panel->activeInHierarchy()}});
    return panels;
}

nlohmann::ordered_json CastleJson() {
    CastleController* castle = CastleController::instance.Get();
    if (!castle) return nullptr;
    nlohmann::ordered_json c;
    c["health"] = Number(castle->GetCastleHealth());
    c["maxHealth"] = Number(castle->GetMaxHealth());
    c["destroyed"] = castle->IsCastleDestroyed();
    return c;
}

nlohmann::ordered_json QueueJson() {
    QueueController* queue = QueueController::instance.Get();
    if (!queue) return nullptr;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Keeps the queue's own order; each entry is read without a test, so the queue must hold no
    // null.
    for (const CharacterBrain* character : queue->GetCharactersQueue()) {
        nlohmann::ordered_json c;
        c["id"] = queue->CharacterNumber(character);
        const CharacterData* data = character->GetCharacterData();
        c["charType"] = data ? ToString(data->charType) : std::string();
        c["isBoss"] = character->isBoss;
        c["attackType"] = ToString(character->attackType);
        c["health"] = Number(character->currentHealth);
        list.push_back(std::move(c));
    }
    return list;
}

// The record in the save file as it stands, or null when there is none to read.
nlohmann::ordered_json SavedRecord() {
    if (!DataPersistenceManager::instance || !DataPersistenceManager::instance->Handler()) return nullptr;
    const FileDataHandler& handler = *DataPersistenceManager::instance->Handler();
    if (!engine::Files::IsRegularFile(handler.FullPath())) return nullptr;
    try {
        std::string text = engine::Files::ReadAll(handler.FullPath(), FileDataHandler::maxFileBytes);
        if (DataPersistenceManager::instance->settings->useEncryption) text = handler.EncryptDecrypt(text);
        auto record = FileDataHandler::FromJson(text);
        if (!record) return nullptr;
        // Goes through the record type and back, so the state shows the fields the game itself
        // understands rather than the raw text of the file.
        return nlohmann::ordered_json::parse(FileDataHandler::ToJson(*record));
    } catch (const std::exception&) {
        // An unreadable or malformed file counts as no record, so the rest of the state still
        // prints.
        return nullptr;
    }
}

// The record in the saved-game slot of the games service, or null when it holds none.
nlohmann::ordered_json CloudRecord() {
    // The cast gives null both when no service is current and when it is of another kind; neither
    // has a slot to read here.
    auto* service = dynamic_cast<engine::games::LocalGamesService*>(engine::games::GamesService::Current());
    if (!DataPersistenceManager::instance || !DataPersistenceManager::instance->Handler() || !service) return nullptr;
    const FileDataHandler& handler = *DataPersistenceManager::instance->Handler();
    const auto text = service->SlotText(handler.GetFileName());
    if (!text) return nullptr;
    try {
        // The slot is read under the save file's name and with the same encryption setting, so
        // both records decode alike.
        auto record =
            FileDataHandler::FromJson(DataPersistenceManager::instance->settings->useEncryption ? handler.EncryptDecrypt(*text) : *text);
        if (!record) return nullptr;
        return nlohmann::ordered_json::parse(FileDataHandler::ToJson(*record));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// "Parent/Child/Button": the first active object of the first name, then down by name.
engine::GameObject* FindByPath(const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    engine::GameObject* at = nullptr;
    while (std::getline(parts, part, '/')) {
        at = at ? at->FindInChildren(part) : engine::Runtime::Current().FindObject(part);
        // Each step must be active, and a step that finds nothing ends the walk; an empty path
        // takes no step and gives null.
        if (!at || !at->activeInHierarchy()) return nullptr;
    }
    return at;
}

} // namespace

namespace GameProbe {

nlohmann::ordered_json Number(double v) {
    // 2.0 becomes 2 and 0.5 stays 0.5. Below 9.0e15, just under 2^53, each whole double is exact
    // and fits int64_t; larger values, infinity and NaN stay doubles, which keeps the cast
    // defined.
    if (std::floor(v) == v && std::fabs(v) < 9.0e15) return static_cast<int64_t>(v);
    return v;
}

nlohmann::ordered_json State() {
    nlohmann::ordered_json s;
    s["scene"] = engine::SceneManager::GetActiveScene().name;
    if (GameManager::instance) {
        s["gameState"] = ToString(GameManager::instance->gameState);
        s["playTime"] = Number(GameManager::instance->PlaytimeSeconds());
    } else {
        s["gameState"] = nullptr;
        s["playTime"] = nullptr;
    }
    s["timeScale"] = Number(engine::Time::timeScale());
    // Both arms are wrapped because a conditional needs one common type; a plain number and
    // nullptr have none.
    s["gold"] = ResourcesManager::instance ? nlohmann::ordered_json(ResourcesManager::instance->GetCurrentGold())
                                           : nlohmann::ordered_json(nullptr);
    s["score"] = ScoreManager::instance ? nlohmann::ordered_json(ScoreManager::instance->GetCurrentScore())
                                        : nlohmann::ordered_json(nullptr);
    s["highScore"] = GameManager::instance && GameManager::instance->highScoreData
                         ? nlohmann::ordered_json(GameManager::instance->highScoreData->highestScore)
                         : nlohmann::ordered_json(nullptr);
    s["morale"] = MoraleJson();
    s["gadgets"] = GadgetsJson();
    s["panels"] = PanelsJson();
    s["castle"] = CastleJson();
    s["queue"] = QueueJson();
    s["signedIn"] = GPGSManager::instance && GPGSManager::instance->IsConnectedToGooglePlay();
    s["save"] = SavedRecord();
    s["cloud"] = CloudRecord();
    return s;
}

engine::ui::Button* FindButton(const std::string& nameOrPath) {
    engine::ui::Button* button = engine::ui::EventSystem::FindButtonNamed(nameOrPath);
    // A slash always means a path, whatever the first search found. A plain name the event system
    // does not know gets a second try among active objects, and an object without a Button
    // component gives null.
    if (!button || nameOrPath.find('/') != std::string::npos) {
        engine::GameObject* object = FindByPath(nameOrPath);
        button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    }
    return button;
}

} // namespace GameProbe
