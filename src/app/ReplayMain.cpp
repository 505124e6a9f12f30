/*
 * Parses the command line, opens the script and hands it with the standard streams to RunReplay,
 * whose result becomes the exit code; bad arguments or a script that cannot be opened give 2.
 */
#include <fstream>
#include <iostream>

#include "app/ReplayTool.h"
#include "platform/audio/AudioSystem.h"

int main(int argc, char** argv) {
    ReplayOptions options;
    std::string error;
    if (!ParseReplayArguments(argc, argv, options, error)) {
        std::cerr << "gatehold-replay: " << error << "\n"
                  << "usage: gatehold-replay [--seed N] [--dt SECONDS] [--save-dir DIR] [--screen WxH] [--content DIR] [--games-service FILE] [SCRIPT]\n";
        return 2;
    }
    engine::AudioSystem::UseLengthsOnly();  // nothing is heard: no sound is made
    // Reading standard input lets another program send commands one at a time.
    if (options.scriptPath.empty() || options.scriptPath == "-") return RunReplay(options, std::cin, std::cout, std::cerr);
    std::ifstream script(options.scriptPath);
    if (!script) {
        std::cerr << "gatehold-replay: cannot open script '" << options.scriptPath << "'\n";
        return 2;
    }
    return RunReplay(options, script, std::cout, std::cerr);
}
