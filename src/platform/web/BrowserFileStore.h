#pragma once
#include <functional>
#include <string>

namespace engine {

// The browser's files live in memory; the folder at `saveDirectory` is kept in IndexedDB. The
// page script (store.js) reads it back before the game starts, so the first load sees the last
// save, and puts each file written there into IndexedDB at once.
class BrowserFileStore {
public:
    static constexpr const char* saveDirectory = "/save";
    static constexpr const char* contentDirectory = "/content";
    static constexpr const char* bundledFontPath = "/fonts/DejaVuSans.ttf";

    // How a file that several tabs write is combined with what storage holds: a save record
    // keeps the best of both copies instead of the latest write replacing the other.
    struct MergeRule {
        std::function<bool(const std::string& path)> applies;
        // The bytes to keep when storage holds `stored` and this tab wrote `mine`.
        std::function<std::string(const std::string& path, const std::string& stored, const std::string& mine)> merge;
    };

    // Every finished write under saveDirectory goes to the page's store.
    static void Install();
    static void SetMergeRule(MergeRule rule);
};

} // namespace engine
