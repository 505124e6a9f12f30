#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why a key of a designer file is refused when it is none of the `known` ones: the nearest of
// them when it is a slip of a few letters ("did you mean"), else the list of them.
std::string UnknownKeyReason(std::string_view key, const std::vector<std::string_view>& known);

} // namespace engine
