#include "platform/web/BrowserFileStore.h"

#include <emscripten.h>

#include <string>

#include "platform/runtime/Files.h"

namespace engine {

namespace {
// The page script coalesces requests: one copy runs at a time, and writes that arrive during
// it are taken by one more copy after it.
EM_JS(void, RequestPersist, (), {
    if (Module.gateholdStore) Module.gateholdStore.persist();
});

bool InSaveDirectory(const std::string& path) {
    const std::string root = std::string(BrowserFileStore::saveDirectory) + "/";
    return path.compare(0, root.size(), root) == 0;
}
} // namespace

void BrowserFileStore::Install() {
    Files::SetWriteListener([](const std::string& path) {
        if (InSaveDirectory(path)) RequestPersist();
    });
}

} // namespace engine
