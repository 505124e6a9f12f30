#include "platform/games/LocalGamesService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/LocalTime.h"
#include "platform/runtime/Log.h"

namespace engine::games {

namespace {
GamesService*& CurrentService() {
    static GamesService* service = nullptr;
    return service;
}

// A slot name becomes a file name: nothing in it may lead outside the service's directory.
bool IsSafeSlotName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

std::string Now() { return LocalTimeText("%Y-%m-%d %H:%M:%S"); }

template <class E>
bool ReadStatus(const nlohmann::json& doc, const char* key, const std::string& path, E& out,
                std::initializer_list<E> values) {
    if (!doc.contains(key)) return true;
    if (doc[key].is_string())
        for (E v : values)
            if (ToString(v) == doc[key].get<std::string>()) {
                out = v;
                return true;
            }
    Log::Error(path + ": field '" + key + "' must name a status; the service answers Success");
    return false;
}
} // namespace

std::string ToString(SignInStatus s) {
    switch (s) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
    }
    return "?";
}

std::string ToString(SavedGameRequestStatus s) {
    switch (s) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
    }
    return "?";
}

GamesService* GamesService::Current() { return CurrentService(); }
void GamesService::SetCurrent(GamesService* service) { CurrentService() = service; }

LocalGamesService::LocalGamesService(std::string dir, Settings s) : settings(std::move(s)), directory(std::move(dir)) {}

LocalGamesService::~LocalGamesService() {
    if (CurrentService() == this) CurrentService() = nullptr;
}

LocalGamesService::Settings LocalGamesService::LoadSettings(const std::string& path) {
    Settings s;
    if (!Files::IsRegularFile(path)) return s;
    nlohmann::json doc;
    try {
        if (std::string error; !JsonText::ParseObject(Files::ReadAll(path), doc, error)) {
            Log::Error(path + ": " + error + "; the games service uses its defaults");
            return s;
        }
    } catch (const std::exception& e) {
        Log::Error("Games-service settings could not be read, the defaults are used: " + std::string(e.what()));
        return s;
    }
    using R = SavedGameRequestStatus;
    const std::initializer_list<R> requestStatuses{R::Success, R::TimeoutError, R::InternalError,
                                                   R::AuthenticationError, R::BadInputError};
    ReadStatus(doc, "signInAnswer", path, s.signInAnswer,
               {SignInStatus::Success, SignInStatus::InternalError, SignInStatus::Canceled});
    ReadStatus(doc, "openAnswer", path, s.openAnswer, requestStatuses);
    ReadStatus(doc, "commitAnswer", path, s.commitAnswer, requestStatuses);
    ReadStatus(doc, "readAnswer", path, s.readAnswer, requestStatuses);
    if (doc.contains("answerDelayFrames")) {
        if (doc["answerDelayFrames"].is_number_integer() && doc["answerDelayFrames"].get<int>() >= 1)
            s.answerDelayFrames = doc["answerDelayFrames"].get<int>();
        else
            Log::Error(path + ": field 'answerDelayFrames' must be a whole number of at least 1");
    }
    if (doc.contains("leaderboardId")) {
        if (doc["leaderboardId"].is_string() && !doc["leaderboardId"].get<std::string>().empty())
            s.leaderboardId = doc["leaderboardId"].get<std::string>();
        else
            Log::Error(path + ": field 'leaderboardId' must be a non-empty text");
    }
    return s;
}

void LocalGamesService::Answer(std::function<void()> deliver) {
    queue.push_back({frame + std::max(1, settings.answerDelayFrames), std::move(deliver)});
}

void LocalGamesService::Pump() {
    ++frame;
    // Answers are delivered in request order; one delivered here may queue another.
    while (!queue.empty() && queue.front().due <= frame) {
        Pending next = std::move(queue.front());
        queue.pop_front();
        next.deliver();
    }
}

void LocalGamesService::SetDebugLogEnabled(bool enabled) {
    debugLog = enabled;
    if (enabled) Log::Info("Games service: debug log on");
}

void LocalGamesService::Activate() {
    activated = true;
    if (debugLog) Log::Info("Games service: activated, storing in " + directory);
}

void LocalGamesService::Authenticate(std::function<void(SignInStatus)> answer) {
    Answer([this, answer = std::move(answer)] {
        authenticated = activated && settings.signInAnswer == SignInStatus::Success;
        const SignInStatus status = activated ? settings.signInAnswer : SignInStatus::InternalError;
        if (debugLog) Log::Info("Games service: sign-in answered " + ToString(status));
        if (answer) answer(status);
    });
}

std::string LocalGamesService::SlotPath(const std::string& name) const {
    return Files::Combine(Files::Combine(directory, "saved-games"), name);
}

std::string LocalGamesService::LeaderboardPath(const std::string& id) const {
    return Files::Combine(Files::Combine(directory, "leaderboards"), id + ".json");
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> answer) {
    {
        bool ok = authenticated && IsSafeSlotName(leaderboardId);
        if (ok) {
            std::vector<LeaderboardEntry> entries = Leaderboard(leaderboardId);
            entries.push_back({score, Now()});
            std::stable_sort(entries.begin(), entries.end(),
                             [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
            if (entries.size() > static_cast<size_t>(std::max(1, settings.leaderboardSize)))
                entries.resize(static_cast<size_t>(std::max(1, settings.leaderboardSize)));
            nlohmann::json list = nlohmann::json::array();
            for (const auto& e : entries) list.push_back({{"score", e.score}, {"when", e.when}});
            try {
                Files::CreateDirectories(Files::DirectoryOf(LeaderboardPath(leaderboardId)));
                Files::AtomicReplace(LeaderboardPath(leaderboardId), list.dump(2));
            } catch (const std::exception& e) {
                Log::Error(std::string("Games service: the score could not be stored: ") + e.what());
                ok = false;
            }
        }
        Answer([ok, answer = std::move(answer)] {
            if (answer) answer(ok);
        });
    }
}

std::vector<LeaderboardEntry> LocalGamesService::Leaderboard(const std::string& leaderboardId) const {
    std::vector<LeaderboardEntry> entries;
    const std::string path = LeaderboardPath(leaderboardId);
    if (!IsSafeSlotName(leaderboardId) || !Files::IsRegularFile(path)) return entries;
    try {
        nlohmann::json doc;
        if (std::string error; !JsonText::Parse(Files::ReadAll(path), doc, error))
            throw std::runtime_error(error);
        for (const auto& e : doc)
            if (e.is_object() && e.contains("score") && e["score"].is_number_integer())
                entries.push_back({e["score"].get<int64_t>(), e.value("when", std::string())});
    } catch (const std::exception& e) {
        Log::Error("Games service: the leaderboard " + path + " could not be read: " + e.what());
    }
    return entries;
}

void LocalGamesService::ShowLeaderboardUI() {
    ++leaderboardShown;
    if (onShowLeaderboard)
        onShowLeaderboard(Leaderboard(settings.leaderboardId));
    else if (debugLog)
        Log::Info("Games service: leaderboard screen requested");
}

void LocalGamesService::OpenWithAutomaticConflictResolution(
    const std::string& name, DataSource, ConflictResolutionStrategy,
    std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) {
    {
        SavedGameMetadata meta;
        meta.filename = name;
        SavedGameRequestStatus status = settings.openAnswer;
        if (status == SavedGameRequestStatus::Success && !authenticated) status = SavedGameRequestStatus::AuthenticationError;
        if (status == SavedGameRequestStatus::Success && !IsSafeSlotName(name)) status = SavedGameRequestStatus::BadInputError;
        if (status == SavedGameRequestStatus::Success) {
            meta.isOpen = true;
            const std::string metaPath = SlotPath(name) + ".meta.json";
            if (Files::IsRegularFile(metaPath)) {
                try {
                    nlohmann::json doc;
                    std::string error;
                    if (JsonText::ParseObject(Files::ReadAll(metaPath), doc, error) && doc.contains("description") &&
                        doc["description"].is_string())
                        meta.description = doc["description"].get<std::string>();
                } catch (const std::exception&) {
                    // A broken description is not worth failing the open for.
                }
            }
        }
        Answer([status, meta, answer = std::move(answer)] {
            if (answer) answer(status, meta);
        });
    }
}

void LocalGamesService::CommitUpdate(const SavedGameMetadata& game, const std::string& description,
                                     const std::vector<uint8_t>& bytes,
                                     std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) {
    // The service takes the data at once (a quit right after still keeps it); the answer comes later.
    {
        SavedGameRequestStatus status = settings.commitAnswer;
        SavedGameMetadata meta = game;
        if (status == SavedGameRequestStatus::Success && (!game.isOpen || !IsSafeSlotName(game.filename)))
            status = SavedGameRequestStatus::BadInputError;
        if (status == SavedGameRequestStatus::Success) {
            try {
                Files::CreateDirectories(Files::DirectoryOf(SlotPath(game.filename)));
                Files::AtomicReplace(SlotPath(game.filename) + ".bin", std::string(bytes.begin(), bytes.end()));
                Files::AtomicReplace(SlotPath(game.filename) + ".meta.json",
                                     nlohmann::json{{"description", description}, {"modified", Now()}}.dump(2));
                meta.description = description;
            } catch (const std::exception& e) {
                Log::Error(std::string("Games service: the saved game could not be stored: ") + e.what());
                status = SavedGameRequestStatus::InternalError;
            }
        }
        Answer([status, meta, answer = std::move(answer)] {
            if (answer) answer(status, meta);
        });
    }
}

void LocalGamesService::ReadBinaryData(const SavedGameMetadata& game,
                                       std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) {
    {
        SavedGameRequestStatus status = settings.readAnswer;
        std::vector<uint8_t> bytes;
        if (status == SavedGameRequestStatus::Success && (!game.isOpen || !IsSafeSlotName(game.filename)))
            status = SavedGameRequestStatus::BadInputError;
        if (status == SavedGameRequestStatus::Success) {
            const std::string path = SlotPath(game.filename) + ".bin";
            try {
                // A slot never written reads as no bytes.
                if (Files::IsRegularFile(path)) {
                    const std::string text = Files::ReadAll(path);
                    bytes.assign(text.begin(), text.end());
                }
            } catch (const std::exception& e) {
                Log::Error(std::string("Games service: the saved game could not be read: ") + e.what());
                status = SavedGameRequestStatus::InternalError;
            }
        }
        Answer([status, bytes = std::move(bytes), answer = std::move(answer)] {
            if (answer) answer(status, bytes);
        });
    }
}

} // namespace engine::games
