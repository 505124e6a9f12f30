/*
 * Runs the game without a window from a script of one command a line, and prints what it is asked
 * for as lines of JSON. RunReplay opens a ReplaySession, which prepares the content, save
 * directory, seed and language, loads the scripted service answers, then builds a Replay and boots
 * the game in it. Each script line loses its comment, is split into words and goes to Replay::Run,
 * which returns an empty string or the reason it failed. The runtime ticks only in the frames and
 * until commands, so a script must use them to let game time pass.
 */
#include "app/ReplayTool.h"

#include "app/GameProbe.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include <SDL.h>

#include "core/Enums.h"
#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/QueueController.h"
#include "core/CharacterData.h"
#include "core/GameManager.h"
#include "progression/GadgetData.h"
#include "progression/HighScoreData.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "ui/CanvasManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/GPGSManager.h"
#include "platform/games/AnswerScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/runtime/Application.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/sdl/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/text/Localization.h"
#include "scenes/GameScenes.h"

namespace {

// The whole text must be the number: "12x" stops at the x and is refused, as are a leading space,
// a plus sign and a value too large for T. The refused "12x" has still written 12 to out, so
// callers must not use out after false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// strtod also reads "inf" and "nan" and turns "1e999" into infinity; the isfinite test refuses all
// three.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

using GameProbe::Number;

// Splits at white space with no quoting, so a name that contains a space arrives as two words and
// fails the argument counts in Run.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// One booted game and the runtime that drives it. It keeps references to the options and the
// output stream, so both must outlive it. The screen sizes and the link hook are set through
// static calls, not on the runtime, which is why the destructor has a hook to clear.
class Replay {
public:
    // The screen size and the hooks are in place before Boot is called, so the game starts up with
    // them already set.
    Replay(const ReplayOptions& o, std::ostream& output) : options(o), out(output) {
        const engine::Vec2 screen{static_cast<float>(o.width), static_cast<float>(o.height)};
        engine::Camera::SetScreenSize(screen);
        engine::ui::Canvas::SetScreenSize(screen);
        // Nothing is drawn unless a screenshot asks for it; the UI still lays itself out.
        rt.render = [] { engine::FramePresenter::LateUpdate(); };
        // A headless run starts no other program: a link the game opens is named in the log.
        engine::UrlOpener::SetOpenHook([](const char* url) {
            engine::Log::Info(std::string("A headless run opens no browser; the link it would open: ") + url);
            return 0;
        });
    }
    ~Replay() { engine::UrlOpener::SetOpenHook({}); }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Empty when the command ran; otherwise why it could not.
    std::string Run(const std::vector<std::string>& w) {
        // Needs at least one word; RunLine keeps blank and comment-only lines away from here.
        const std::string& cmd = w[0];
        if (cmd == "frames") {
            long long n = 0;
            if (w.size() != 2 || !ParseNumber(w[1], n) || n < 0) return "frames needs one whole number of frames";
            // Zero frames is allowed and does nothing. A game that quits part way ends the loop
            // early, and the command still counts as done.
            for (long long i = 0; i < n && !rt.HasQuit(); ++i) Frame();
            return {};
        }
        if (cmd == "until") {
            if (w.size() < 2 || w.size() > 3) return "until needs a game state and an optional frame limit";
            auto state = EnumFromString<GameState>(w[1]);
            if (!state) return "'" + w[1] + "' is not a game state";
            long long limit = 3600;
            if (w.size() == 3 && (!ParseNumber(w[2], limit) || limit < 0)) return "bad frame limit '" + w[2] + "'";
            // Tests the state before each frame and once more after the last. With a limit of 2
            // that is three tests around two frames; with a limit of 0 the present state is tested
            // and no frame runs.
            for (long long i = 0; i <= limit; ++i) {
                if (GameManager::instance && GameManager::instance->gameState == *state) return {};
                if (i == limit || rt.HasQuit()) break;
                Frame();
            }
            return "the game state did not become " + w[1] + " within " + std::to_string(limit) + " frames";
        }
        if (cmd == "pause") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return "pause needs on or off";
            rt.ApplicationPause(w[1] == "on");
            return {};
        }
        if (cmd == "quit") {
            if (w.size() != 1) return "quit takes no arguments";
            rt.ApplicationQuit();
            return {};
        }
        if (cmd == "play") {
            if (w.size() != 1) return "play takes no arguments";
            if (!GameManager::instance) return "there is no game manager to start a run";
            // Starts a run straight from the game manager, with no need for a menu button to be on
            // show.
            GameManager::instance->ChangeScene(GameManager::instance->settings->gameplayScene);
            return {};
        }
        if (cmd == "tap") {
            double x = 0, y = 0;
            if (w.size() != 3 || !ParseDouble(w[1], x) || !ParseDouble(w[2], y))
                return "tap needs x and y in pixels from the left and bottom edges";
            // No finger lands off the screen: such a tap reaches neither the UI nor the battlefield.
            if (x < 0 || y < 0 || x > options.width || y > options.height) {
                engine::Log::Info("A tap at " + w[1] + " " + w[2] + " lies outside the screen and hits nothing");
                return {};
            }
            engine::InputSystem::QueueTap({static_cast<float>(x), static_cast<float>(y)});
            return {};
        }
        if (cmd == "action") {
            if (w.size() != 2) return "action needs the name of an action";
            // The name is checked here so that a misspelt action stops the script with a message
            // instead of being queued.
            if (w[1] != "TouchPosition" && w[1] != "Attack" && w[1] != "AllowToPass")
                return "'" + w[1] + "' is not an action of the game";
            engine::InputSystem::QueueAction(w[1]);
            return {};
        }
        if (cmd == "click") {
            if (w.size() != 2) return "click needs the name of a button";
            // Takes a plain name or a "Parent/Child" path. Either way a button that is not active
            // now is reported as missing, and the script stops there.
            engine::ui::Button* button = GameProbe::FindButton(w[1]);
            if (!button) return "no active button is named '" + w[1] + "'";
            button->Press();  // a button that cannot be clicked now does nothing, as for a player
            return {};
        }
        if (cmd == "locate") {
            if (w.size() != 2) return "locate needs the name of an element";
            return Locate(w[1]);
        }
        if (cmd == "buttons") {
            if (w.size() != 1) return "buttons takes no arguments";
            PrintButtons();
            return {};
        }
        if (cmd == "screenshot") {
            if (w.size() != 2) return "screenshot needs a file name";
            return Screenshot(w[1]);
        }
        if (cmd == "service") {
            if (w.size() < 3 || w.size() > 4) return "service needs a request kind, a status and an optional frame delay";
            const auto kind = engine::games::RequestKindFromString(w[1]);
            if (!kind) return "'" + w[1] + "' is not a request kind (sign-in, open, read, commit, leaderboard, select)";
            // The statuses allowed depend on the request kind, so the message lists those of the
            // kind that was asked for.
            if (!engine::games::AnswerScript::IsStatusOf(*kind, w[2]))
                return "'" + w[2] + "' is not a status of " + w[1] + " (" + engine::games::AnswerScript::StatusesOf(*kind) +
                       ")";
            // The delay stays 0 when the script gives none. A delay that is written out must lie
            // from 1 to maxDelayFrames, so an explicit 0 is refused.
            engine::games::ScriptedAnswer answer{w[2], 0};
            if (w.size() == 4 && (!ParseNumber(w[3], answer.delayFrames) || answer.delayFrames < 1 ||
                                  answer.delayFrames > engine::games::AnswerScript::maxDelayFrames))
                return "bad frame delay '" + w[3] + "' (a whole number from 1)";
            if (!boot || !boot->gamesService) return "there is no games service to answer";
            boot->gamesService->script.Push(*kind, answer);
            return {};
        }
        if (cmd == "state") {
            if (w.size() != 1) return "state takes no arguments";
            PrintState();
            return {};
        }
        return "unknown command '" + cmd + "'";
    }

    // Kept apart from the constructor so that the hooks and screen size come first; until it has
    // run, boot is null and the service command reports that there is no service.
    void Boot(engine::games::AnswerScript answers) { boot = BootGame(std::move(answers)); }
    bool Quit() const { return rt.HasQuit(); }

private:
    // The step is the fixed one from the options, never the time that really passed, so a slow
    // machine plays the same frames as a fast one.
    void Frame() {
        rt.Tick(options.dt);
        ++frames;
    }

    // "Parent/Child/Button": the first active object of the first name, then down by name.
    engine::GameObject* FindByPath(const std::string& path) const {
        std::istringstream parts(path);
        std::string part;
        engine::GameObject* at = nullptr;
        while (std::getline(parts, part, '/')) {
            at = at ? at->FindInChildren(part) : rt.FindObject(part);
            if (!at || !at->activeInHierarchy()) return nullptr;
        }
        return at;
    }

    // The element as `click` would find it: the topmost active button of that name, else an
    // active element, else one that exists but is not shown; a path narrows it down.
    engine::GameObject* FindElement(const std::string& name) const {
        // Without a slash there are three tries, from the button a click would press down to a
        // hidden object. Each returns at once, so a hidden object is given only when nothing shown
        // has the name.
        if (name.find('/') == std::string::npos) {
            if (engine::ui::Button* button = engine::ui::EventSystem::FindButtonNamed(name)) return button->gameObject;
            if (engine::GameObject* shown = rt.FindObject(name)) return shown;
            return rt.FindObject(name, true);
        }
        if (engine::GameObject* shown = FindByPath(name)) return shown;
        std::istringstream parts(name);
        std::string part;
        engine::GameObject* at = nullptr;
        // Nothing active lies at the path, so it is walked again with hidden objects allowed. The
        // flag marks the first part, which is looked up in the whole runtime; later parts are
        // looked up below the object before them.
        bool first = true;
        while (std::getline(parts, part, '/')) {
            at = first ? rt.FindObject(part, true) : at->FindInChildren(part);
            first = false;
            if (!at) return nullptr;
        }
        return at;
    }

    // Prints where the element is drawn now, in tap coordinates, so a script can tap it.
    std::string Locate(const std::string& name) {
        engine::GameObject* object = FindElement(name);
        if (!object) return "no element is named '" + name + "'";
        const auto* rect = object->GetComponent<engine::ui::RectTransform>();
        if (!rect) return "'" + name + "' is not a UI element";
        // Brings the layout up to date without running a frame, so the rectangle reflects what
        // earlier commands changed.
        engine::ui::Canvas::ForceUpdateCanvases();
        const engine::Rect r = rect->ScreenRect();
        nlohmann::ordered_json line;
        line["locate"] = name;
        // Hundredths of a pixel: enough to tap inside, and the same on every machine.
        auto pixels = [](float v) { return Number(std::round(static_cast<double>(v) * 100.0) / 100.0); };
        // 12.3456 prints as 12.35, and 40.001 as plain 40, because Number drops the fraction once
        // the rounding has left none.
        line["x"] = pixels(r.x);
        line["y"] = pixels(r.y);
        line["w"] = pixels(r.width);
        line["h"] = pixels(r.height);
        // FindElement may have returned a hidden element, so a script should look at this before
        // it taps the place.
        line["active"] = object->activeInHierarchy();
        // Flushed so that a program reading through a pipe gets the answer before it has to send
        // the next command.
        out << line.dump() << '\n' << std::flush;
        return {};
    }

    // One line naming every button shown now, with where it is drawn and whether it acts.
    void PrintButtons() {
        engine::ui::Canvas::ForceUpdateCanvases();
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        auto pixels = [](float v) { return Number(std::round(static_cast<double>(v) * 100.0) / 100.0); };
        for (engine::ui::Button* b : engine::ui::EventSystem::ActiveButtons()) {
            nlohmann::ordered_json entry;
            entry["name"] = b->gameObject->name;
            entry["interactable"] = b->IsInteractable();
            // A button without a RectTransform is still listed, but without the x, y, w and h
            // keys.
            if (const auto* rect = b->gameObject->GetComponent<engine::ui::RectTransform>()) {
                const engine::Rect r = rect->ScreenRect();
                entry["x"] = pixels(r.x);
                entry["y"] = pixels(r.y);
                entry["w"] = pixels(r.width);
                entry["h"] = pixels(r.height);
            }
            list.push_back(std::move(entry));
        }
        nlohmann::ordered_json line;
        line["buttons"] = std::move(list);
        out << line.dump() << '\n' << std::flush;
    }

    // The device is made by the first screenshot and kept for later ones. From then on UI text is
    // measured by that device, for layout as well as for the picture.
    std::string Screenshot(const std::string& path) {
        if (!device) {
            device = engine::SdlGraphicsDevice::CreateHeadless(options.width, options.height);
            if (!device) return "the picture could not be drawn";
            engine::SdlGraphicsDevice* d = device.get();
            engine::ui::Text::measure = [d](const std::string& text, float size) { return d->MeasureText(text, size); };
        }
        // Prepares the picture from the game as it stands now. The runtime does not tick, so a
        // screenshot neither moves game time on nor changes the frame count.
        engine::FramePresenter::LateUpdate();
        engine::FramePresenter::Draw(*device);
        if (!device->Screenshot(path)) return "the screenshot could not be written to '" + path + "': " + SDL_GetError();
        return {};
    }

    void PrintState() {
        nlohmann::ordered_json s;
        // Put in before the update so that it prints first; the keys of State follow in their own
        // order.
        s["frame"] = frames;
        s.update(GameProbe::State());
        out << s.dump() << '\n' << std::flush;
    }

    // Refers to the session's own copy, which Impl declares before the replay and so destroys
    // after it.
    const ReplayOptions& options;
    std::ostream& out;
    std::unique_ptr<GameBoot> boot;  // outlives the runtime, whose hooks call into it
    // Null until the first screenshot; a script that takes none never creates a device.
    std::unique_ptr<engine::SdlGraphicsDevice> device;
    engine::Runtime rt;
    // Counts the ticks made by frames and until together, and is what the state command prints as
    // "frame".
    long long frames = 0;
};

} // namespace

// Overwrites only the options that are named, so the rest keep the values the caller passed in.
// After false, error holds the message and the options may be partly changed.
bool ParseReplayArguments(int argc, const char* const* argv, ReplayOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value, so the loop does not read it again as an option. The next
        // argument is taken as it is, even one that begins with a dash.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--seed") {
            // Two failures meet here: a missing value has already set error, a bad number has not.
            // Testing for an empty error tells them apart, so the caller must pass error in empty.
            if (!value(v) || !ParseNumber(v, options.seed)) return error.empty() ? (error = "bad --seed '" + v + "'", false) : false;
        } else if (arg == "--dt") {
            if (!value(v)) return false;
            // A device's frames come more than once a second; the game caps a longer one anyway.
            if (!ParseDouble(v, options.dt) || options.dt <= 0 || options.dt > ReplayOptions::kMaxDt)
                return error = "bad --dt '" + v + "' (seconds above 0, at most 1)", false;
        } else if (arg == "--save-dir") {
            if (!value(options.saveDir)) return false;
        } else if (arg == "--content") {
            if (!value(options.contentDir)) return false;
        } else if (arg == "--games-service") {
            if (!value(options.gamesServiceFile)) return false;
        } else if (arg == "--screen") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            auto side = [](int s) { return s > 0 && s <= ReplayOptions::kMaxScreenSide; };
            // "1280x720" is cut at the first x. "1280x720x2" leaves "720x2" as the height, which
            // ParseNumber refuses; the sides are tested only once both have been read.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), options.width) ||
                !ParseNumber(v.substr(x + 1), options.height) || !side(options.width) || !side(options.height))
                return error = "bad --screen '" + v + "' (expected WxH, each side 1 to 16384 pixels)", false;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            // A lone "-" is let through as a script path, since main reads it as standard input.
            // The comma operator stores the message and then returns false.
            return error = "unknown option '" + arg + "'", false;
        } else if (options.scriptPath.empty()) {
            options.scriptPath = arg;
        } else {
            return error = "only one script may be given", false;
        }
    }
    return true;
}

namespace {
// The save directory the replay made for itself goes when the run ends, however it ends.
struct OwnSaveDirectory {
    std::string path;
    ~OwnSaveDirectory() {
        // An empty path means the user named the directory, and that one must not be deleted.
        if (path.empty()) return;
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor, where an escaping exception would end the program.
        std::filesystem::remove_all(path, ec);
    }
};

// The content, the save directory, the seed and the language, as every replay starts: 0, or the
// exit code (with a message) when the replay cannot start.
int PrepareRun(ReplayOptions& options, OwnSaveDirectory& ownSaveDirectory, std::ostream& err) {
    std::string contentError;
    // Comes first, so that bad content stops the run before a temporary directory has been made.
    if (!engine::Application::UseContent(options.contentDir, contentError)) {
        err << "gatehold-replay: " << contentError << '\n';
        return 2;
    }
    if (options.saveDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "gatehold-replay-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so from here pattern holds the name of the
        // directory it created.
        if (!::mkdtemp(pattern.data())) {
            err << "gatehold-replay: cannot make a temporary save directory\n";
            return 1;
        }
        options.saveDir = pattern;
        // Recorded only on this branch, so a directory given with --save-dir survives the run.
        ownSaveDirectory.path = pattern;
    } else {
        try {
            engine::Files::CreateDirectories(options.saveDir);
        } catch (const std::exception& e) {
            err << "gatehold-replay: " << e.what() << '\n';
            return 1;
        }
    }
    engine::Application::SetPersistentDataPath(options.saveDir);
    engine::Random::InitState(options.seed);
    // The same script gives the same run on every machine, whatever its language.
    engine::Localization::SetSystemLanguageOverride("en");
    return 0;
}

// Strips the comment; empty when nothing is left to run.
std::vector<std::string> CommandWords(std::string line) {
    // A # starts a comment anywhere in the line, even inside a word: "click Play#1" runs as "click
    // Play".
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    return Words(line);
}
} // namespace

// Members are destroyed from the last to the first: the replay goes before the options it refers
// to, and the temporary directory is removed after both.
struct ReplaySession::Impl {
    OwnSaveDirectory ownSaveDirectory;  // outlives the game, which saves into it on quit
    ReplayOptions options;
    std::unique_ptr<Replay> replay;
    int startError = 0;
};

ReplaySession::ReplaySession(const ReplayOptions& options, std::ostream& out, std::ostream& err)
    : impl(std::make_unique<Impl>()) {
    // A copy, because PrepareRun fills in the save directory and the Replay keeps a reference for
    // as long as it lives.
    impl->options = options;
    impl->startError = PrepareRun(impl->options, impl->ownSaveDirectory, err);
    // Leaves replay null, which is how Started and the other methods know that the start failed.
    if (impl->startError != 0) return;
    engine::games::AnswerScript answers;
    if (!impl->options.gamesServiceFile.empty()) {
        std::string problem;
        // The answers are loaded before the game is built, so a bad file is reported without
        // booting anything.
        if (!engine::games::AnswerScript::Load(impl->options.gamesServiceFile, answers, problem)) {
            err << "gatehold-replay: --games-service: " << problem << '\n';
            impl->startError = 2;
            return;
        }
    }
    impl->replay = std::make_unique<Replay>(impl->options, out);
    impl->replay->Boot(std::move(answers));
}

ReplaySession::~ReplaySession() {
    // The game must go first, while the input system it is hooked into is still set up; the reset
    // then clears what is left for a later session in the same process.
    impl->replay.reset();
    engine::InputSystem::Reset();  // the UI hook pointed into the game that has gone
}

bool ReplaySession::Started() const { return impl->replay != nullptr; }
int ReplaySession::StartError() const { return impl->startError; }
// A session that never started counts as quit, so a loop that waits for this still ends.
bool ReplaySession::HasQuit() const { return !impl->replay || impl->replay->Quit(); }

// An empty result means the line ran or held nothing to run; otherwise it is the reason, without a
// line number, which RunReplay adds.
std::string ReplaySession::RunLine(const std::string& line) {
    if (!impl->replay) return "the replay did not start";
    const auto words = CommandWords(line);
    return words.empty() ? std::string() : impl->replay->Run(words);
}

// Returns 0 when the script ends or the game quits, 1 at the first command that fails, and the
// session's own code when it could not start.
int RunReplay(const ReplayOptions& options, std::istream& script, std::ostream& out, std::ostream& err) {
    ReplaySession session(options, out, err);
    if (!session.Started()) return session.StartError();
    std::string line;
    int number = 0;
    // The quit test comes before the read, so a run fed from standard input does not wait for
    // another line after the game has quit.
    while (!session.HasQuit() && std::getline(script, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the script.
        ++number;
        const std::string problem = session.RunLine(line);
        if (!problem.empty()) {
            err << "gatehold-replay: line " << number << ": " << problem << '\n';
            return 1;
        }
    }
    return 0;
}
