/*
 * Implements a games service that keeps saved games and leaderboards as files under one directory
 * and answers through callbacks. A request method first has Decide settle the status and delay,
 * then does its file work at once, and passes the callback to Answer, which queues it. Pump, run
 * once per frame, delivers what is due, so a callback does not run inside the request that made
 * it. Activate must come before a sign-in can succeed, a sign-in before scores and opens, and an
 * open before commits and reads, since those two refuse metadata that is not marked open.
 */
#include "platform/games/LocalGamesService.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/LocalTime.h"
#include "platform/runtime/KnownKeys.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/WholeNumber.h"

namespace engine::games {

namespace {
// Text from the service's folder is outside input: parsed with a nesting cap; a refusal throws.
nlohmann::json ParseOutside(const std::string& text) {
    // The parser reports failure by its return value; turning that into an exception lets callers
    // handle an unreadable file and a malformed text in one try block.
    nlohmann::json doc;
    if (std::string error; !JsonText::Parse(text, doc, error)) throw std::runtime_error(error);
    return doc;
}
} // namespace

namespace {
// Returns a reference to the pointer itself, so Current reads and SetCurrent writes the same
// variable. It starts null and owns nothing.
GamesService*& CurrentService() {
    static GamesService* service = nullptr;
    return service;
}

std::string Now() { return LocalTimeText("%Y-%m-%d %H:%M:%S"); }

// Leaves out untouched unless the text matches the name of one of the values, so the caller's
// default survives both an absent key and a wrong one. An absent key counts as fine and returns
// true; a number, or a text such as "Timeout" that names no status, is logged and returns false.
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

// A name outside the list falls back to the first value, so the list must not be empty and its
// order matters: callers put the success status first. For example, "Canceled" is a sign-in status
// only, so RequestStatus("Canceled") gives Success.
template <class E>
E StatusNamed(const std::string& name, std::initializer_list<E> values) {
    for (E v : values)
        if (ToString(v) == name) return v;
    return *values.begin();
}

SavedGameRequestStatus RequestStatus(const std::string& name) {
    using R = SavedGameRequestStatus;
    return StatusNamed(name, {R::Success, R::TimeoutError, R::InternalError, R::AuthenticationError, R::BadInputError});
}

// Cut at a character boundary, so a long UTF-8 text stays valid.
std::string Capped(std::string text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back until it stands on a
    // byte that starts one. With a limit of 64 and a two-byte character at offsets 63 and 64, end
    // goes from 64 to 63 and the whole character is dropped. Reading text[end] is in range because
    // the text is longer than the limit here.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// Whether anything is at the path, a link that leads nowhere included.
bool Occupied(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself and does not follow it, which is what makes a
    // dangling link count as present.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames the file within its own folder and returns the new name, or an empty string when the
// rename fails; callers must check for that before they write to the old path. A slot moved this
// way no longer ends in ".bin", so the saved-game chooser passes it over.
std::string KeepAside(const std::string& path) {
    std::string aside = path + ".unreadable-" + LocalTimeText("%Y%m%d-%H%M%S");
    // The time stamp has a resolution of one second, so a second file put aside within the same
    // second gets "-2", the next one "-3", and the earlier copies are not overwritten.
    for (int n = 2; Files::IsRegularFile(aside); ++n)
        aside = path + ".unreadable-" + LocalTimeText("%Y%m%d-%H%M%S") + "-" + std::to_string(n);
    return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}
} // namespace

// These names are also what ReadStatus and StatusNamed compare against, so changing a text here
// changes which words the settings file and the answer script may use.
std::string ToString(SignInStatus s) {
    switch (s) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets the compiler
    // warn when a new status is left without a name.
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

// ShowSelectSavedGameUI turns a status into its name for Decide and back again through
// StatusNamed, so the texts must differ from one another.
std::string ToString(SelectUIStatus s) {
    switch (s) {
    case SelectUIStatus::SavedGameSelected: return "SavedGameSelected";
    case SelectUIStatus::UserClosedUI: return "UserClosedUI";
    case SelectUIStatus::InternalError: return "InternalError";
    case SelectUIStatus::TimeoutError: return "TimeoutError";
    case SelectUIStatus::AuthenticationError: return "AuthenticationError";
    case SelectUIStatus::BadInputError: return "BadInputError";
    }
    return "?";
}

GamesService* GamesService::Current() { return CurrentService(); }
// The service is not owned: the caller keeps it alive, and null means there is none.
void GamesService::SetCurrent(GamesService* service) { CurrentService() = service; }

LocalGamesService::LocalGamesService(std::string dir, Settings s) : settings(std::move(s)), directory(std::move(dir)) {
    // Writes cut short in an earlier run left their temporaries beside the slot and the boards.
    for (const char* sub : {"saved-games", "leaderboards"}) Files::RemoveStaleTemporariesIn(Files::Combine(directory, sub));
}

LocalGamesService::~LocalGamesService() {
    // Clears the shared pointer only if it still points here, so destroying an old service does
    // not unregister a newer one that has taken its place.
    if (CurrentService() == this) CurrentService() = nullptr;
}

// Starts from the defaults and overwrites a field only after its value has passed its check, so
// one bad field costs only itself. A missing file, an unreadable one or a document that is not an
// object gives the defaults as a whole. Each refusal is logged.
LocalGamesService::Settings LocalGamesService::LoadSettings(const std::string& path) {
    Settings s;
    if (!Files::IsRegularFile(path)) {
        Log::Error(path + ": there is no games-service settings file; the games service uses its defaults");
        return s;
    }
    nlohmann::json doc;
    try {
        // The file is read up to 1 << 20 bytes, which is 1 MiB; whatever the read or the parse
        // throws ends in the handler below.
        doc = ParseOutside(Files::ReadAll(path, 1 << 20));
    } catch (const std::exception& e) {
        Log::Error(path + ": the games-service settings cannot be read, the games service uses its defaults: " +
                   std::string(e.what()));
        return s;
    }
    if (!doc.is_object()) {
        Log::Error(path + ": not a JSON object; the games service uses its defaults");
        return s;
    }
    // A new setting must be added to this list as well as read below, or its key is logged as
    // unknown even though it is used.
    const std::vector<std::string_view> known{"signInAnswer",     "openAnswer",    "commitAnswer",
                                              "readAnswer",       "answerDelayFrames", "leaderboardId",
                                              "requestTimeoutSeconds"};
    for (const auto& item : doc.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            Log::Error(path + ": field '" + item.key().substr(0, 200) + "' " + UnknownKeyReason(item.key(), known) +
                       "; it is left out");
    using R = SavedGameRequestStatus;
    const std::initializer_list<R> requestStatuses{R::Success, R::TimeoutError, R::InternalError,
                                                   R::AuthenticationError, R::BadInputError};
    ReadStatus(doc, "signInAnswer", path, s.signInAnswer,
               {SignInStatus::Success, SignInStatus::InternalError, SignInStatus::Canceled});
    ReadStatus(doc, "openAnswer", path, s.openAnswer, requestStatuses);
    ReadStatus(doc, "commitAnswer", path, s.commitAnswer, requestStatuses);
    ReadStatus(doc, "readAnswer", path, s.readAnswer, requestStatuses);
    if (doc.contains("answerDelayFrames")) {
        std::int64_t frames = 0;
        // The range check comes before the cast to int. The lower bound of 1 keeps an answer from
        // falling due in the frame of its own request.
        if (ReadWholeNumber(doc["answerDelayFrames"], 1, AnswerScript::maxDelayFrames, frames) == WholeNumberRead::Ok)
            s.answerDelayFrames = static_cast<int>(frames);
        else
            Log::Error(path + ": field 'answerDelayFrames' must be a whole number from 1 to " +
                       std::to_string(AnswerScript::maxDelayFrames));
    }
    if (doc.contains("leaderboardId")) {
        // The board is kept in a file of its name: "" would make it ".json".
        if (doc["leaderboardId"].is_string() && !doc["leaderboardId"].get<std::string>().empty() &&
            Files::IsPlainFileName(doc["leaderboardId"].get<std::string>() + ".json"))
            s.leaderboardId = doc["leaderboardId"].get<std::string>();
        else
            Log::Error(path + ": field 'leaderboardId' must be a non-empty text that can name a file");
    }
    if (doc.contains("requestTimeoutSeconds")) {
        const auto& v = doc["requestTimeoutSeconds"];
        // Whole numbers pass as well as fractions, so 30 and 0.5 are both taken, while 0 and 601
        // are logged and leave the default.
        if (v.is_number() && v.get<double>() >= 0.1 && v.get<double>() <= 600)
            s.requestTimeoutSeconds = v.get<double>();
        else
            Log::Error(path + ": field 'requestTimeoutSeconds' must be a number of seconds from 0.1 to 600");
    }
    return s;
}

// Settles the status, the delay and whether an answer comes at all. The settings supply the usual
// status, and a scripted entry for this kind of request overrides it. Request methods call this
// once, before their own checks, so even a request that is then refused for its name or a missing
// sign-in has asked the script for its entry.
LocalGamesService::Decision LocalGamesService::Decide(RequestKind kind, const std::string& usual) {
    // The settings are public and can be changed after loading, so the minimum of one frame is
    // enforced again here.
    Decision d{usual, std::max(1, settings.answerDelayFrames), true};
    if (auto scripted = script.Next(kind)) {
        d.status = scripted->status;
        d.answers = scripted->Answers();
        // A scripted delay of 0 or less means the script sets none, and the delay from the
        // settings stays.
        if (scripted->delayFrames > 0) d.delayFrames = scripted->delayFrames;
    }
    if (debugLog) {
        if (d.answers)
            Log::Info("Games service: " + ToString(kind) + " answers " + d.status + " in " +
                      std::to_string(d.delayFrames) + " frame(s)");
        else
            Log::Info("Games service: " + ToString(kind) + " is never answered");
    }
    return d;
}

// Turns the delay into an absolute frame number: at frame 10 with a delay of 1 the answer is due
// at 11, which the next Pump reaches. When the decision is not to answer, the callback is dropped
// and never runs.
void LocalGamesService::Answer(const Decision& decision, std::function<void()> deliver) {
    if (!decision.answers) return;
    queue.push_back({frame + decision.delayFrames, std::move(deliver)});
}

void LocalGamesService::Pump() {
    ++frame;
    // Due answers go out earliest first, in request order among equals; one delivered here may
    // queue another.
    for (;;) {
        // The whole queue is searched because delays differ: a request with a delay of 5 may stand
        // before a later one with a delay of 1. The strict comparison keeps the first found among
        // equal due frames, which gives request order.
        auto next = queue.end();
        for (auto it = queue.begin(); it != queue.end(); ++it)
            if (it->due <= frame && (next == queue.end() || it->due < next->due)) next = it;
        if (next == queue.end()) return;
        // The callback is moved out and its entry erased before the call, because the callback may
        // add to the queue, and that invalidates deque iterators. What it adds is due in a later
        // frame, so this loop ends.
        std::function<void()> deliver = std::move(next->deliver);
        queue.erase(next);
        deliver();
    }
}

// Delivers answers without waiting for their frames, still in order of due frame; min_element
// returns the first of equals, so request order holds there too. The frame counter does not move.
// The limit of 1000 deliveries stops callbacks that keep making new requests from holding the
// caller here forever.
void LocalGamesService::FinishPendingRequests() {
    // Answers given now may ask for more (an open's answer commits); those are given too.
    for (int round = 0; round < 1000 && !queue.empty(); ++round) {
        auto next = std::min_element(queue.begin(), queue.end(),
                                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
        std::function<void()> deliver = std::move(next->deliver);
        queue.erase(next);
        deliver();
    }
}

void LocalGamesService::SetDebugLogEnabled(bool enabled) {
    debugLog = enabled;
    if (enabled) Log::Info("Games service: debug log on");
}

// Only sets the flag that Authenticate checks when its answer is delivered; until then a sign-in
// ends in InternalError.
void LocalGamesService::Activate() {
    activated = true;
    if (debugLog) Log::Info("Games service: activated, storing in " + directory);
}

void LocalGamesService::SignOut() {
    authenticated = false;
    if (debugLog) Log::Info("Games service: signed out");
}

// The outcome takes effect on delivery, not on request: IsAuthenticated changes just before the
// callback runs, so the callback can make requests that need a sign-in. The activated flag is read
// at that moment too, so an Activate made between request and answer still counts.
void LocalGamesService::Authenticate(std::function<void(SignInStatus)> answer) {
    const Decision d = Decide(RequestKind::SignIn, ToString(settings.signInAnswer));
    const SignInStatus scripted =
        StatusNamed(d.status, {SignInStatus::Success, SignInStatus::InternalError, SignInStatus::Canceled});
    // Capturing this is sound because the queue holding the callback is a member and goes away
    // with the service.
    Answer(d, [this, scripted, answer = std::move(answer)] {
        authenticated = activated && scripted == SignInStatus::Success;
        const SignInStatus status = activated ? scripted : SignInStatus::InternalError;
        if (debugLog) Log::Info("Games service: sign-in answered " + ToString(status));
        if (answer) answer(status);
    });
}

// Joins the name without checking it. Callers test it with IsPlainFileName before they touch a
// file, so that a name cannot lead out of the folder, and add ".bin" for the data or ".meta.json"
// for the description.
std::string LocalGamesService::SlotPath(const std::string& name) const {
    return Files::Combine(Files::Combine(directory, "saved-games"), name);
}

std::string LocalGamesService::LeaderboardPath(const std::string& id) const {
    return Files::Combine(Files::Combine(directory, "leaderboards"), id + ".json");
}

std::optional<std::string> LocalGamesService::SlotText(const std::string& name) const {
    const std::string path = SlotPath(name) + ".bin";
    // The path above is only composed text; the name is checked here before the file system is
    // asked about it.
    if (!Files::IsPlainFileName(name) || !Files::IsRegularFile(path)) return std::nullopt;
    try {
        return Files::ReadAll(path, maxSavedGameBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Tells three failures and absences apart for ReportScore. A missing file is an empty board with
// both flags true, so a first score can start it. A file that could not be read clears readable
// and must not be replaced; a text that is not a list clears parses and may be moved aside.
// Entries come back sorted but not cut to the board's size.
LocalGamesService::BoardFile LocalGamesService::ReadBoard(const std::string& path) const {
    BoardFile board;
    if (!Files::IsRegularFile(path)) return board;
    nlohmann::json doc;
    try {
        doc = ParseOutside(Files::ReadAll(path, maxLeaderboardFileBytes));
    } catch (const Files::ReadError& e) {
        Log::Error("Games service: the leaderboard " + path + " could not be read: " + e.what());
        board.readable = false;
        return board;
    } catch (const std::exception& e) {
        Log::Error("Games service: the leaderboard " + path + " is not a list of scores: " + e.what());
        board.parses = false;
        return board;
    }
    if (!doc.is_array()) {
        Log::Error("Games service: the leaderboard " + path + " is not a list of scores");
        board.parses = false;
        return board;
    }
    // One entry at a time: a bad one is skipped, the others stay.
    size_t skipped = 0, undated = 0, firstUndated = 0;
    std::string firstProblem;
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        std::string problem;
        std::int64_t score = 0;
        if (!e.is_object()) {
            problem = "is not an object";
        } else if (!e.contains("score")) {
            problem = "has no score";
        } else {
            // The limits are those of the 64-bit type itself, so negative scores are accepted and
            // only a number that cannot be held counts as out of range.
            switch (ReadWholeNumber(e["score"], std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max(), score)) {
            case WholeNumberRead::Ok: break;
            case WholeNumberRead::OutOfRange: problem = "has a score outside the 64-bit range"; break;
            default: problem = "has a score that is not a whole number"; break;
            }
        }
        if (!problem.empty()) {
            // Only the first problem is kept, so a badly damaged file gives one log line. For
            // [{"score":5},{},7] skipped ends at 2 and the line names "entry 1 has no score".
            if (skipped++ == 0) firstProblem = "entry " + std::to_string(i) + " " + problem;
            continue;
        }
        // A score is kept whatever its date: a date that is not a text is dropped alone.
        std::string when;
        // An entry without a date is normal and not counted; only a date of the wrong type adds to
        // undated.
        if (e.contains("when") && e["when"].is_string())
            when = Capped(e["when"].get<std::string>(), maxEntryTextBytes);
        else if (e.contains("when") && undated++ == 0)
            firstUndated = i;
        board.entries.push_back({score, std::move(when)});
    }
    std::string problems;
    if (skipped > 0)
        problems = std::to_string(skipped) + " entr" + (skipped == 1 ? "y" : "ies") +
                   " that are not scores, skipped (the first: " + firstProblem + ")";
    if (undated > 0)
        problems += (problems.empty() ? "" : "; ") + std::to_string(undated) + " score(s) whose date is not a text, " +
                    "kept without it (the first: entry " + std::to_string(firstUndated) + ")";
    if (!problems.empty()) Log::Error("Games service: the leaderboard " + path + " has " + problems);
    // A stable sort leaves equal scores in file order, so the one stored earlier stays ahead.
    std::stable_sort(board.entries.begin(), board.entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    return board;
}

// Stores the score during the call and queues only the result. The answer is true when the
// decision is "Success", the player is signed in, the id can name a file and the write went
// through. A request that will never be answered stores nothing.
void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> answer) {
    const Decision d = Decide(RequestKind::Leaderboard, "Success");
    bool ok = d.answers && d.status == "Success" && authenticated && Files::IsPlainFileName(leaderboardId + ".json");
    if (ok) {
        const std::string path = LeaderboardPath(leaderboardId);
        BoardFile board = ReadBoard(path);
        if (!board.readable) {
            // It may hold scores: never replaced by what could not be read.
            ok = false;
        } else if (!board.parses) {
            // Once the unusable file has been renamed, the board in hand is empty and the new
            // score starts a fresh file. If the rename fails, ok turns false and the file stays as
            // it is.
            const std::string aside = KeepAside(path);
            if (aside.empty()) {
                Log::Error("Games service: the leaderboard " + path + " could not be moved aside; the score is not stored");
                ok = false;
            } else {
                Log::Error("Games service: the leaderboard that is not a list of scores was kept as " + aside);
            }
        }
        if (ok) {
            // The new score is added last and sorted stably, so it ranks below older equal ones.
            // With a size of 2 and a board of 50 and 40, a new 40 comes third and is cut off, yet
            // the answer is still true.
            board.entries.push_back({score, Now()});
            std::stable_sort(board.entries.begin(), board.entries.end(),
                             [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
            const size_t size = static_cast<size_t>(std::max(1, settings.leaderboardSize));
            if (board.entries.size() > size) board.entries.resize(size);
            nlohmann::json list = nlohmann::json::array();
            for (const auto& e : board.entries) list.push_back({{"score", e.score}, {"when", e.when}});
            try {
                // The folder may not exist before the first score, so it is created ahead of the
                // write.
                Files::CreateDirectories(Files::DirectoryOf(path));
                Files::AtomicReplace(path, list.dump(2));
            } catch (const std::exception& e) {
                Log::Error(std::string("Games service: the score could not be stored: ") + e.what());
                ok = false;
            }
        }
    }
    Answer(d, [ok, answer = std::move(answer)] {
        if (answer) answer(ok);
    });
}

// Reads the file again on each call, so it shows a reported score even before its answer has been
// delivered. The cut is needed here as well, since the file may hold more entries than the present
// size. A bad id gives an empty list.
std::vector<LeaderboardEntry> LocalGamesService::Leaderboard(const std::string& leaderboardId) const {
    if (!Files::IsPlainFileName(leaderboardId + ".json")) return {};
    std::vector<LeaderboardEntry> entries = ReadBoard(LeaderboardPath(leaderboardId)).entries;
    const size_t size = static_cast<size_t>(std::max(1, settings.leaderboardSize));
    if (entries.size() > size) entries.resize(size);
    return entries;
}

// Runs at once, without Decide or the queue, so neither the script nor the delay affects it. The
// counter goes up whether or not a panel is connected.
void LocalGamesService::ShowLeaderboardUI() {
    ++leaderboardShown;
    if (onShowLeaderboard)
        onShowLeaderboard(Leaderboard(settings.leaderboardId));
    else if (debugLog)
        Log::Info("Games service: leaderboard screen requested");
}

// Produces the metadata that CommitUpdate and ReadBinaryData require, with isOpen set only on
// success. The checks run in order, each only while the status is still Success, so a scripted
// failure is reported ahead of a missing sign-in, and that ahead of a bad name. A slot never
// written opens too, with no description.
void LocalGamesService::OpenWithAutomaticConflictResolution(
    const std::string& name, DataSource, ConflictResolutionStrategy,
    std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) {
    const Decision d = Decide(RequestKind::Open, ToString(settings.openAnswer));
    SavedGameMetadata meta;
    meta.filename = name;
    SavedGameRequestStatus status = RequestStatus(d.status);
    if (status == SavedGameRequestStatus::Success && !authenticated) status = SavedGameRequestStatus::AuthenticationError;
    if (status == SavedGameRequestStatus::Success && !Files::IsPlainFileName(name + ".meta.json"))
        status = SavedGameRequestStatus::BadInputError;
    if (status == SavedGameRequestStatus::Success) {
        meta.isOpen = true;
        const std::string metaPath = SlotPath(name) + ".meta.json";
        if (Files::IsRegularFile(metaPath)) {
            try {
                auto doc = ParseOutside(Files::ReadAll(metaPath, 1 << 16));
                // Each field is taken only if it has the right type, so a wrong description does
                // not cost the played time.
                if (doc.is_object() && doc.contains("description") && doc["description"].is_string())
                    meta.description = Capped(doc["description"].get<std::string>(), 256);
                if (doc.is_object() && doc.contains("playedTime") && doc["playedTime"].is_number())
                    meta.totalTimePlayedSeconds = doc["playedTime"].get<double>();
            } catch (const std::exception&) {
                // A broken description is not worth failing the open for.
            }
        }
    }
    Answer(d, [status, meta, answer = std::move(answer)] {
        if (answer) answer(status, meta);
    });
}

void LocalGamesService::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                     const std::vector<uint8_t>& bytes,
                                     std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) {
    // The service takes the data at once (a quit right after still keeps it); the answer comes
    // later. A request never answered went nowhere.
    const Decision d = Decide(RequestKind::Commit, ToString(settings.commitAnswer));
    SavedGameRequestStatus status = RequestStatus(d.status);
    SavedGameMetadata meta = game;
    if (status == SavedGameRequestStatus::Success &&
        (!game.isOpen || !Files::IsPlainFileName(game.filename + ".meta.json")))
        status = SavedGameRequestStatus::BadInputError;
    if (status == SavedGameRequestStatus::Success && d.answers) {
        const std::string bin = SlotPath(game.filename) + ".bin";
        try {
            // The try block covers the folder, the move aside and both writes, so a failure in any
            // of them is answered as InternalError.
            Files::CreateDirectories(Files::DirectoryOf(SlotPath(game.filename)));
            if (update.keepReplacedDataAside && Occupied(bin)) {
                const std::string aside = KeepAside(bin);
                // Thrown before the write below, so data that could not be kept is not
                // overwritten.
                if (aside.empty()) throw std::runtime_error("what it held could not be kept aside, so it is not replaced");
                Log::Error("Games service: the saved game the game could not read was kept as " + aside);
            }
            // The data goes first: if this write throws, the description file is not touched.
            Files::AtomicReplace(bin, std::string(bytes.begin(), bytes.end()));
            meta.description = update.description;
            // Without a new played time, the one carried in the metadata from the open is stored
            // again.
            if (update.playedTimeSeconds) meta.totalTimePlayedSeconds = *update.playedTimeSeconds;
            nlohmann::json doc{{"description", meta.description}, {"modified", Now()}};
            if (meta.totalTimePlayedSeconds > 0) doc["playedTime"] = meta.totalTimePlayedSeconds;
            // Only the size of the cover image is recorded, not its pixels.
            if (update.coverImage)
                doc["coverImage"] = {{"width", update.coverImage->width}, {"height", update.coverImage->height}};
            Files::AtomicReplace(SlotPath(game.filename) + ".meta.json", doc.dump(2));
        } catch (const std::exception& e) {
            Log::Error(std::string("Games service: the saved game could not be stored: ") + e.what());
            status = SavedGameRequestStatus::InternalError;
        }
    }
    Answer(d, [status, meta, answer = std::move(answer)] {
        if (answer) answer(status, meta);
    });
}

// Reads the slot during the call, so the queued answer carries the bytes as they were then, and a
// commit made before delivery does not change them.
void LocalGamesService::ReadBinaryData(const SavedGameMetadata& game,
                                       std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) {
    const Decision d = Decide(RequestKind::Read, ToString(settings.readAnswer));
    SavedGameRequestStatus status = RequestStatus(d.status);
    std::vector<uint8_t> bytes;
    if (status == SavedGameRequestStatus::Success &&
        (!game.isOpen || !Files::IsPlainFileName(game.filename + ".meta.json")))
        status = SavedGameRequestStatus::BadInputError;
    if (status == SavedGameRequestStatus::Success && d.answers) {
        const std::string path = SlotPath(game.filename) + ".bin";
        try {
            // A slot never written reads as no bytes; one that is not a regular file is refused.
            std::error_code ec;
            if (std::filesystem::exists(path, ec)) {
                const std::string text = Files::ReadAll(path, maxSavedGameBytes);
                bytes.assign(text.begin(), text.end());
            }
        } catch (const Files::TooLongError& e) {
            // No saved game of the service's: kept aside, so the game's saves reach the slot again.
            const std::string aside = KeepAside(path);
            if (aside.empty()) {
                Log::Error(std::string("Games service: the saved game could not be read: ") + e.what());
                status = SavedGameRequestStatus::InternalError;
            } else {
                Log::Error(std::string("Games service: ") + e.what() + "; it was kept as " + aside +
                           " and the saved game reads as empty");
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Games service: the saved game could not be read: ") + e.what());
            status = SavedGameRequestStatus::InternalError;
        }
    }
    Answer(d, [status, bytes = std::move(bytes), answer = std::move(answer)] {
        if (answer) answer(status, bytes);
    });
}

void LocalGamesService::ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool, bool,
                                              std::function<void(SelectUIStatus, SavedGameMetadata)> answer) {
    // No chooser is drawn: the player "picks" the first saved game there is.
    const Decision d = Decide(RequestKind::Select, ToString(SelectUIStatus::SavedGameSelected));
    SelectUIStatus status = StatusNamed(
        d.status, {SelectUIStatus::SavedGameSelected, SelectUIStatus::UserClosedUI, SelectUIStatus::InternalError,
                   SelectUIStatus::TimeoutError, SelectUIStatus::AuthenticationError, SelectUIStatus::BadInputError});
    if (status == SelectUIStatus::SavedGameSelected && !authenticated) status = SelectUIStatus::AuthenticationError;
    SavedGameMetadata picked;
    if (status == SelectUIStatus::SavedGameSelected) {
        std::vector<std::string> names;
        std::error_code ec;
        // A folder that does not exist sets ec and the loop does not run; increment(ec) likewise
        // reports a failure through ec instead of throwing.
        for (std::filesystem::directory_iterator it(Files::Combine(directory, "saved-games"), ec), end;
             !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            const std::string bin = ".bin";
            // The size test leaves out a file called just ".bin", which would give an empty name.
            // For "slot1.bin" the last 4 of 9 characters match and "slot1" is listed.
            if (file.size() > bin.size() && file.compare(file.size() - bin.size(), bin.size(), bin) == 0)
                names.push_back(file.substr(0, file.size() - bin.size()));
        }
        // Directory order is unspecified, so sorting makes the pick repeatable. The order is by
        // character code, which puts "B" before "a".
        std::sort(names.begin(), names.end());
        // With maxDisplayed at 0 the list becomes empty, and the answer is UserClosedUI, as when
        // there are no saved games.
        if (names.size() > maxDisplayed) names.resize(maxDisplayed);
        if (names.empty())
            status = SelectUIStatus::UserClosedUI;
        else
            picked.filename = names.front();
    }
    if (debugLog) Log::Info("Games service: \"" + title + "\" chooser answered " + ToString(status));
    Answer(d, [status, picked, answer = std::move(answer)] {
        if (answer) answer(status, picked);
    });
}

} // namespace engine::games
