#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

// The headless replay tool: runs the real game at a fixed frame time from a script of
// commands, printing the observable state as JSON lines.
struct ReplayOptions {
    // No device has a longer frame or a larger screen side.
    static constexpr double kMaxDt = 1;
    static constexpr int kMaxScreenSide = 16384;

    uint64_t seed = 1;
    double dt = 1.0 / 60.0;
    std::string saveDir;  // empty: a new temporary directory
    int width = 1920;
    int height = 1080;
    std::string scriptPath;  // empty or "-": standard input
    std::string contentDir;  // empty: beside the executable or in the installed data folder
    std::string gamesServiceFile;  // empty: the games service answers as its settings say
};

// False with a message when the arguments cannot be used.
bool ParseReplayArguments(int argc, const char* const* argv, ReplayOptions& options, std::string& error);

// Returns the process exit code: 0 when the script ran to its end or to `quit`, 1 on a bad line,
// 2 when an option's file cannot be used.
int RunReplay(const ReplayOptions& options, std::istream& script, std::ostream& out, std::ostream& err);

// One replay driven a line at a time, for a caller that answers what the game prints (a test
// that locates a button and then taps where it is drawn). RunReplay is this over a script.
class ReplaySession {
public:
    ReplaySession(const ReplayOptions& options, std::ostream& out, std::ostream& err);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    bool Started() const;  // false when the content or the save directory was not found (err says why)
    int StartError() const;  // then the exit code RunReplay gives: 2 without content, else 1
    bool HasQuit() const;
    // Runs one script line; empty when it ran (or held nothing), otherwise why it could not.
    std::string RunLine(const std::string& line);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
