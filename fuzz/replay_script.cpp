// A script of gatehold-replay: every line is run or refused with its reason, on the real game
// booted from the shipped content, without a crash or a hang.
//
// So that an input takes a moment: at most 64 lines, and a line that would run more than 200
// frames runs 200. A screenshot is written into the target's own folder, whatever file it names.
#include <sstream>
#include <vector>

#include "FuzzSupport.h"
#include "app/ReplayTool.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Application.h"

namespace {

constexpr size_t kMaxLines = 64;
constexpr long long kMaxFrames = 200;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The line as the target runs it: frame counts held to kMaxFrames, screenshots kept here.
std::string Bounded(const std::string& line, const std::string& shot) {
    std::vector<std::string> w = Words(line);
    if (w.empty()) return line;
    auto cap = [](std::string& count) {
        long long n = 0;
        std::istringstream in(count);
        if (in >> n && n > kMaxFrames) count = std::to_string(kMaxFrames);
    };
    if (w[0] == "frames" && w.size() == 2) cap(w[1]);
    if (w[0] == "until" && w.size() == 2) w.push_back(std::to_string(kMaxFrames));
    if (w[0] == "until" && w.size() == 3) cap(w[2]);
    if (w[0] == "screenshot" && w.size() == 2) w[1] = shot;
    std::string out;
    for (const std::string& word : w) out += (out.empty() ? "" : " ") + word;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::AudioSystem::UseLengthsOnly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Text(data, size));
    ReplayOptions options;
    options.contentDir = GATEHOLD_FUZZ_CONTENT_DIR;
    options.saveDir = fuzz::FreshDir("replay").string();
    const std::string shot = (fuzz::ScratchDir() / "shot.png").string();
    std::ostringstream out, err;
    {
        ReplaySession session(options, out, err);
        fuzz::Require(session.Started());
        std::istringstream lines(text);
        std::string line;
        for (size_t n = 0; n < kMaxLines && !session.HasQuit() && std::getline(lines, line); ++n)
            (void)session.RunLine(Bounded(line, shot));
    }
    return 0;
}
