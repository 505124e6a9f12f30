#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// How a JSON value reads as a whole number: written "5" or "5.0" alike, checked against the
// range of the type it lands in before any conversion (so 2^64-1 never wraps to -1).
enum class WholeNumberRead { Ok, NotANumber, NotWhole, OutOfRange };

template <class Json>
WholeNumberRead ReadWholeNumber(const Json& v, std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
            static_cast<std::int64_t>(u) > max || static_cast<std::int64_t>(u) < min)
            return WholeNumberRead::OutOfRange;
        out = static_cast<std::int64_t>(u);
        return WholeNumberRead::Ok;
    }
    if (v.is_number_integer()) {
        const auto i = v.template get<std::int64_t>();
        if (i < min || i > max) return WholeNumberRead::OutOfRange;
        out = i;
        return WholeNumberRead::Ok;
    }
    if (v.is_number_float()) {
        const double d = static_cast<double>(v.template get<double>());
        if (!std::isfinite(d)) return WholeNumberRead::OutOfRange;
        if (d != std::floor(d)) return WholeNumberRead::NotWhole;
        // 2^63 is exact as a double; every double below it and at least -2^63 converts.
        if (d >= 9223372036854775808.0 || d < -9223372036854775808.0) return WholeNumberRead::OutOfRange;
        const auto i = static_cast<std::int64_t>(d);
        if (i < min || i > max) return WholeNumberRead::OutOfRange;
        out = i;
        return WholeNumberRead::Ok;
    }
    return WholeNumberRead::NotANumber;
}

// a + b, held at the int range instead of overflowing (a long run adds without a ceiling).
inline int SaturatedAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace engine
