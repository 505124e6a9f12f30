/*
 * Turns a sorting layer's name into its place in one fixed list, so "Characters" gives 2.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/runtime/Log.h"

namespace engine {

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names{"Background", "Default", "Characters", "Foreground", "Effects"};
    return names;
}

int SortingLayers::IndexOf(const std::string& layerName) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), layerName);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    static std::set<std::string> reported;
    // `second` is true only on a name's first insertion, so repeated lookups stay silent.
    if (reported.insert(layerName).second)
        Log::Error("Unknown sorting layer \"" + layerName + "\"; drawing it as \"Default\"");
    // The place of "Default" in Names(), written out: reordering that list means changing this
    // too.
    return 1;
}

} // namespace engine
