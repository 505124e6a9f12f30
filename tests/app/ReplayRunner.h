#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// Runs the real replay binary on a script, as a designer would, in a directory of the test's own
// that holds the save directory ("saves") and any files the options name.
class ReplayRunner {
public:
    struct Run {
        int exitCode = -1;
        std::vector<nlohmann::json> states;
        std::string err;
    };

    ReplayRunner() {
        // A parameterised test's name holds a '/': one folder all the same.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = std::filesystem::temp_directory_path() / ("gatehold-runner-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "saves");
    }
    ~ReplayRunner() { std::filesystem::remove_all(dir); }

    std::filesystem::path Saves() const { return dir / "saves"; }
    std::filesystem::path SlotFile() const { return Saves() / "games-service/saved-games/gatehold.save.bin"; }
    void Write(const std::filesystem::path& path, const std::string& text) const {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The replay binary on `script`, written into `folder`, with `args` before the script's path.
    static Run RunIn(const std::filesystem::path& folder, const std::string& script, const std::string& args) {
        const auto scriptPath = folder / "script.txt";
        const auto errPath = folder / "stderr.txt";
        std::ofstream(scriptPath) << script;
        const std::string command =
            std::string(GATEHOLD_REPLAY_BIN) + " " + args + " " + scriptPath.string() + " 2>" + errPath.string();
        Run run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        std::string out;
        std::array<char, 4096> buffer{};
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) run.states.push_back(nlohmann::json::parse(line));
        std::ifstream errFile(errPath);
        run.err.assign(std::istreambuf_iterator<char>(errFile), {});
        return run;
    }
    Run Replay(const std::string& script, const std::string& args = "") const {
        return RunIn(dir, script, "--save-dir " + Saves().string() + " " + args);
    }

    std::filesystem::path dir;
};
