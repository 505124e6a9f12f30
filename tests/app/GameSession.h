#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ReplayTool.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Application.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"

// The replay tool run inside the test, a line at a time, so a test can read where a button is
// drawn (`locate`) and then tap there, as a player would. The save directory is the test's own;
// a content directory other than the shipped one can be given (a copy with one value changed).
class GameSession {
public:
    struct Setup {
        std::string save = "none";  // "none": a fresh save; "tap": the tap tutorial done; "all": every tutorial done
        int highScore = 0;  // the saved best, with a save
        std::string slot;   // empty, or the record in the saved-game slot
        int width = 1920;
        int height = 1080;
        uint64_t seed = 1;
        std::string contentDir;  // empty: the shipped content
        std::string gamesService;  // empty, or the answers of an answer script (its JSON text)
        std::string language = "en";  // the phone's language
    };

    explicit GameSession(const Setup& setup) {
        dir = std::filesystem::temp_directory_path() /
              ("gatehold-session-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (setup.save != "none") {
            const bool all = setup.save == "all";
            std::ofstream(dir / "gatehold.save") << nlohmann::json{{"totalPlayTime", 0.0},
                                                                   {"highScore", setup.highScore},
                                                                   {"hasCompletedTapTutorial", true},
                                                                   {"hasCompletedUpgradeTutorial", all},
                                                                   {"hasCompletedMoraleTutorial", all}}
                                                                      .dump();
        }
        if (!setup.slot.empty()) {
            std::filesystem::create_directories(dir / "games-service/saved-games");
            std::ofstream(dir / "games-service/saved-games/gatehold.save.bin") << setup.slot;
        }
        shippedContent = engine::Application::contentPath();
        ReplayOptions options;
        options.contentDir = setup.contentDir;
        options.seed = setup.seed;
        options.saveDir = dir.string();
        options.width = setup.width;
        options.height = setup.height;
        if (!setup.gamesService.empty()) {
            options.gamesServiceFile = (dir / "answers.json").string();
            std::ofstream(options.gamesServiceFile) << setup.gamesService;
        }
        session = std::make_unique<ReplaySession>(options, out, err);
        // The game reads the phone's language on its first frame, after the tool chose English.
        engine::Localization::SetSystemLanguageOverride(setup.language);
    }

    ~GameSession() {
        session.reset();
        engine::Localization::SetSystemLanguageOverride("");
        engine::Application::SetContentPath(shippedContent);
        // What the other tests expect of the globals the game set (the time scale went with its runtime).
        engine::Camera::SetScreenSize({1920, 1080});
        engine::ui::Canvas::SetScreenSize({1920, 1080});
        std::filesystem::remove_all(dir);
    }

    // Runs script lines; a bad one fails the test with the tool's reason.
    bool Run(const std::string& lines) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            const std::string problem = session->RunLine(line);
            if (!problem.empty()) {
                ADD_FAILURE() << "'" << line << "': " << problem;
                return false;
            }
        }
        return true;
    }
    // The problem a line gives, empty when it ran.
    std::string Try(const std::string& line) { return session->RunLine(line); }

    nlohmann::json State() {
        Run("state");
        return LastLine();
    }
    std::string StateName() { return State()["gameState"].get<std::string>(); }

    nlohmann::json Locate(const std::string& name) {
        if (!Run("locate " + name)) return {};
        return LastLine();
    }

    // A tap at the middle of the element as it is drawn now; false (with a failure) when it is
    // not shown.
    bool TapOn(const std::string& name) {
        const nlohmann::json at = Locate(name);
        if (!at.is_object() || !at["active"].get<bool>()) {
            ADD_FAILURE() << name << " is not shown: " << at.dump();
            return false;
        }
        const double x = at["x"].get<double>() + at["w"].get<double>() / 2;
        const double y = at["y"].get<double>() + at["h"].get<double>() / 2;
        return Run("tap " + std::to_string(x) + " " + std::to_string(y));
    }

    // Runs frames until the state has that name; false when it did not within the limit.
    bool Until(const std::string& state, int frames = 3600) {
        return Try("until " + state + " " + std::to_string(frames)).empty();
    }

    std::string Log() const { return err.str(); }

private:
    nlohmann::json LastLine() {
        const std::string text = out.str();
        const auto end = text.find_last_not_of('\n');
        if (end == std::string::npos) return {};
        const auto start = text.rfind('\n', end);
        return nlohmann::json::parse(text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1)));
    }
    static int& Counter() {
        static int n = 0;
        return n;
    }

    std::filesystem::path dir;
    std::string shippedContent;
    std::ostringstream out, err;
    std::unique_ptr<ReplaySession> session;
};

// A copy of the shipped content in a directory of its own, to change one value in.
class ContentCopy {
public:
    ContentCopy() {
        dir = std::filesystem::temp_directory_path() /
              ("gatehold-content-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(engine::Application::contentPath(), dir, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(dir); }

    // Sets the value at a JSON pointer ("/queue/charactersStartingNumber") of a content file.
    void Set(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
        const auto path = dir / file;
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(path));
        doc[nlohmann::json::json_pointer(pointer)] = value;
        std::ofstream(path) << doc.dump(2);
    }
    std::string Dir() const { return dir.string(); }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir;
};
