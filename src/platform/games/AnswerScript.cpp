/*
 * Turns a JSON text into one queue of answers per request kind and hands them out one at a time.
 * Load reads a file and passes its text to Parse, which checks every key, status and delay before
 * it gives out a script; Push appends to a kind's queue and Next takes from its front. The same
 * status lists serve both the check and the error messages, so a message names exactly what would
 * have been accepted.
 */
#include "platform/games/AnswerScript.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/games/GamesService.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"

namespace engine::games {

namespace {

// In the order of RequestKind, because names are found by enum value and kinds by index. A new
// kind needs its name at the same position and a higher kRequestKinds.
constexpr std::array<const char*, kRequestKinds> kKindNames{"sign-in", "open", "read", "commit", "leaderboard", "select"};

// The statuses a script may name for the kind, spelled by the service's own ToString. Open, read,
// commit and leaderboard share one list; NoAnswer is added for every kind.
std::vector<std::string> Statuses(RequestKind kind) {
    std::vector<std::string> names;
    // The fold calls ToString once per value, so each enum type picks its own overload.
    auto add = [&](auto... values) { (names.push_back(ToString(values)), ...); };
    using R = SavedGameRequestStatus;
    switch (kind) {
    case RequestKind::SignIn: add(SignInStatus::Success, SignInStatus::InternalError, SignInStatus::Canceled); break;
    case RequestKind::Open:
    case RequestKind::Read:
    case RequestKind::Commit:
    case RequestKind::Leaderboard:
        add(R::Success, R::TimeoutError, R::InternalError, R::AuthenticationError, R::BadInputError);
        break;
    case RequestKind::Select:
        add(SelectUIStatus::SavedGameSelected, SelectUIStatus::UserClosedUI, SelectUIStatus::InternalError,
            SelectUIStatus::TimeoutError, SelectUIStatus::AuthenticationError, SelectUIStatus::BadInputError);
        break;
    }
    names.push_back(ScriptedAnswer::kNoAnswer);
    return names;
}

} // namespace

std::string ToString(RequestKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

std::optional<RequestKind> RequestKindFromString(const std::string& text) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (text == kKindNames[i]) return static_cast<RequestKind>(i);
    return std::nullopt;
}

bool AnswerScript::IsStatusOf(RequestKind kind, const std::string& status) {
    const auto names = Statuses(kind);
    return std::find(names.begin(), names.end(), status) != names.end();
}

std::string AnswerScript::StatusesOf(RequestKind kind) {
    std::string list;
    for (const std::string& name : Statuses(kind)) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Stops at the first mistake and puts it in error. An empty object is valid and gives an empty
// script.
bool AnswerScript::Parse(const std::string& text, const std::string& source, AnswerScript& out, std::string& error) {
    nlohmann::json doc;
    if (std::string why; !JsonText::Parse(text, doc, why)) {
        error = source + ": not JSON: " + why;
        return false;
    }
    if (!doc.is_object()) {
        error = source + ": must be a JSON object of answer lists keyed by request kind";
        return false;
    }
    // Filled apart from out, so a failed parse leaves the caller's script as it was.
    AnswerScript script;
    for (const auto& [key, list] : doc.items()) {
        const auto kind = RequestKindFromString(key);
        if (!kind) {
            std::string kinds;
            for (const char* k : kKindNames) kinds += (kinds.empty() ? "" : ", ") + std::string(k);
            error = source + ": '" + key.substr(0, 64) + "' is not a request kind (" + kinds + ")";
            return false;
        }
        if (!list.is_array()) {
            error = source + ": field '" + key + "' must be a list of answers";
            return false;
        }
        // Checked before the items are looked at; a list of exactly maxAnswersPerKind still
        // passes.
        if (list.size() > maxAnswersPerKind) {
            error = source + ": field '" + key + "' holds more than " + std::to_string(maxAnswersPerKind) + " answers";
            return false;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = source + ": field '" + key + "[" + std::to_string(i) + "]'";
            const auto& item = list[i];
            ScriptedAnswer answer;
            // A bare string is its own status. An object without "status" also points to itself
            // here, and as it is no string the next check refuses it.
            const nlohmann::json* status = item.is_object() && item.contains("status") ? &item["status"] : &item;
            if (!status->is_string() || !IsStatusOf(*kind, status->get<std::string>())) {
                error = at + " must name a status (" + StatusesOf(*kind) + "), or be an object with \"status\" and " +
                        "\"frames\"";
                return false;
            }
            answer.status = status->get<std::string>();
            if (item.is_object()) {
                for (const auto& [field, value] : item.items())
                    if (field != "status" && field != "frames") {
                        error = at + " has an unknown field '" + field.substr(0, 64) + "'";
                        return false;
                    }
                if (item.contains("frames")) {
                    const auto& frames = item["frames"];
                    // The type is tested before the value is read, so 30.5 and "30" are refused.
                    // So is 0: leaving the field out is how a script asks for the usual delay. The
                    // upper bound also makes the narrowing to int below fit.
                    if (!frames.is_number_integer() || frames.get<int64_t>() < 1 || frames.get<int64_t>() > maxDelayFrames) {
                        error = at + ".frames must be a whole number from 1 to " + std::to_string(maxDelayFrames);
                        return false;
                    }
                    answer.delayFrames = frames.get<int>();
                }
            }
            script.Push(*kind, answer);
        }
    }
    out = std::move(script);
    return true;
}

// The path serves as the source name in Parse's messages; when reading fails, the exception's text
// becomes the error and out is untouched.
bool AnswerScript::Load(const std::string& path, AnswerScript& out, std::string& error) {
    std::string text;
    try {
        text = Files::ReadAll(path, 1 << 20);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return Parse(text, path, out, error);
}

void AnswerScript::Push(RequestKind kind, ScriptedAnswer answer) {
    answers[static_cast<size_t>(kind)].push_back(std::move(answer));
}

std::optional<ScriptedAnswer> AnswerScript::Next(RequestKind kind) {
    auto& list = answers[static_cast<size_t>(kind)];
    if (list.empty()) return std::nullopt;
    // Moved out before the pop, which destroys the front element.
    ScriptedAnswer next = std::move(list.front());
    list.pop_front();
    return next;
}

bool AnswerScript::Empty() const {
    return std::all_of(answers.begin(), answers.end(), [](const auto& list) { return list.empty(); });
}

} // namespace engine::games
