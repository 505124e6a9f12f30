#pragma once

namespace engine {

// The browser's files live in memory; the folder at `saveDirectory` is kept in IndexedDB. The
// page script mounts it and reads it back before the game starts (so the first load sees the
// last save); after that, each file written there is copied to IndexedDB at once.
class BrowserFileStore {
public:
    static constexpr const char* saveDirectory = "/save";
    static constexpr const char* contentDirectory = "/content";
    static constexpr const char* bundledFontPath = "/fonts/DejaVuSans.ttf";
    // Every finished write under saveDirectory asks the page to copy the folder to IndexedDB.
    static void Install();
};

} // namespace engine
