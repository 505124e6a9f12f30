/*
 * Explains an unrecognised key by measuring its edit distance to each known key, then suggests the
 * closest one or, when none is close enough, lists the known keys. On a tie the earlier known key
 * wins, since only a strictly smaller distance replaces the best.
 */
#include "platform/runtime/KnownKeys.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Edits (insert, delete, replace) from one key to the other, ignoring case.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // One row stands in for the whole table: diagonal holds the previous row's value at j - 1,
        // which has already been overwritten in row.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

} // namespace

std::string UnknownKeyReason(std::string_view key, const std::vector<std::string_view>& known) {
    key = key.substr(0, 200);  // a hostile key is not compared at length
    std::string_view nearest;
    size_t best = std::string::npos;
    for (std::string_view k : known)
        if (const size_t d = EditDistance(key, k); d < best) best = d, nearest = k;
    std::string why = "is not a field the game knows";
    // The allowance grows with the known key: up to 8 letters it is 2 edits, at 12 letters it is
    // 4.
    if (!nearest.empty() && best <= std::max<size_t>(2, nearest.size() / 3)) {
        why += "; did you mean '" + std::string(nearest) + "'?";
    } else if (!known.empty()) {
        why += " (the fields here:";
        for (size_t i = 0; i < known.size(); ++i) why += (i ? ", " : " ") + std::string(known[i]);
        why += ")";
    }
    return why;
}

} // namespace engine
