#pragma once
#include <array>
#include <deque>
#include <optional>
#include <string>

namespace engine::games {

// The kinds of request whose answers a script can set.
enum class RequestKind { SignIn, Open, Read, Commit, Leaderboard, Select };
constexpr int kRequestKinds = 6;

std::string ToString(RequestKind kind);                           // "sign-in", "open", ...
std::optional<RequestKind> RequestKindFromString(const std::string& text);

// One answer a script gives: a status named as the service names it, or "NoAnswer" for a
// request that is never answered; delayFrames 0 takes the service's usual delay.
struct ScriptedAnswer {
    std::string status;
    int delayFrames = 0;
    bool Answers() const { return status != kNoAnswer; }
    static constexpr const char* kNoAnswer = "NoAnswer";
};

// Per request kind, the answers the next requests get, in order; when a kind's list is used
// up, the service's settings answer again. Lets a test or a script say "sign-in fails, then
// succeeds", "the open fails only for the save", "the read never comes".
class AnswerScript {
public:
    // True with the script read from a JSON object of lists, keyed by kind:
    // {"sign-in": ["InternalError", {"status": "Success", "frames": 30}], "read": ["NoAnswer"]}.
    // False with a message naming the source, the field and what was wrong.
    static bool Parse(const std::string& text, const std::string& source, AnswerScript& out, std::string& error);
    static bool Load(const std::string& path, AnswerScript& out, std::string& error);
    // Whether the status is one the kind's answers can have (NoAnswer included).
    static bool IsStatusOf(RequestKind kind, const std::string& status);
    static std::string StatusesOf(RequestKind kind);  // for messages

    void Push(RequestKind kind, ScriptedAnswer answer);
    // The next scripted answer of the kind, taken off the list; none when the list is used up.
    std::optional<ScriptedAnswer> Next(RequestKind kind);
    bool Empty() const;

    // The longest delay and list a script may set.
    static constexpr int maxDelayFrames = 1000000;
    static constexpr size_t maxAnswersPerKind = 10000;

private:
    std::array<std::deque<ScriptedAnswer>, kRequestKinds> answers;
};

} // namespace engine::games
