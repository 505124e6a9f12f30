#pragma once
#include <string>

namespace engine {

// The current local date and time as strftime formats it.
std::string LocalTimeText(const char* format);

} // namespace engine
