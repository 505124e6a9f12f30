#pragma once
#include <string>
#include <vector>

namespace engine {

// The fixed back-to-front order of the world's sorting layers.
class SortingLayers {
public:
    static const std::vector<std::string>& Names();  // Background, Default, Characters, Foreground, Effects
    // Position of the layer in the order; an unknown name logs one error per name and counts as
    // "Default".
    static int IndexOf(const std::string& layerName);
};

} // namespace engine
