#include "platform/web/BrowserFileStore.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/runtime/Files.h"

namespace engine {

namespace {
EM_JS(void, StoreWritten, (const char* path), {
    if (Module.gateholdStore) Module.gateholdStore.written(UTF8ToString(path));
});

bool InSaveDirectory(const std::string& path) {
    const std::string root = std::string(BrowserFileStore::saveDirectory) + "/";
    return path.compare(0, root.size(), root) == 0;
}

BrowserFileStore::MergeRule& Rule() {
    static BrowserFileStore::MergeRule rule;
    return rule;
}
std::string& Merged() {
    static std::string merged;  // the last merge's bytes, read by the page before the next call
    return merged;
}
} // namespace

void BrowserFileStore::Install() {
    Files::SetWriteListener([](const std::string& path) {
        if (InSaveDirectory(path)) StoreWritten(path.c_str());
    });
}

void BrowserFileStore::SetMergeRule(MergeRule rule) { Rule() = std::move(rule); }

} // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE int gatehold_store_merges(const char* path) {
    const auto& rule = engine::Rule();
    return path && rule.applies && rule.merge && rule.applies(path) ? 1 : 0;
}

// -1 when the file is not one the game merges; else the length of the bytes to keep, which
// gatehold_store_merged then points at.
EMSCRIPTEN_KEEPALIVE int gatehold_store_merge(const char* path, const char* stored, int storedLength,
                                              const char* mine, int mineLength) {
    if (!gatehold_store_merges(path) || storedLength < 0 || mineLength < 0) return -1;
    engine::Merged() = engine::Rule().merge(path, std::string(stored, static_cast<size_t>(storedLength)),
                                            std::string(mine, static_cast<size_t>(mineLength)));
    return static_cast<int>(engine::Merged().size());
}

EMSCRIPTEN_KEEPALIVE const char* gatehold_store_merged() { return engine::Merged().data(); }

} // extern "C"
