/*
 * Formats the current local time through a 64-byte buffer; a result that does not fit comes back
 * empty.
 */
#include "platform/runtime/LocalTime.h"

#include <ctime>

namespace engine {

std::string LocalTimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

} // namespace engine
