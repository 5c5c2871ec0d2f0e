#include "engine/math/Rounding.h"

#include <cmath>
#include <limits>

namespace engine {

// std::nearbyint rounds in the current mode, which is round-half-even by default; std::round would send
// halves away from zero, which is not the rule the game's amounts were balanced with.

std::int64_t RoundHalfEven(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double r = std::nearbyint(v);
    // 2^63 is exact in double; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (r >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (r < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(r);
}

int RoundHalfEvenToInt(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    const float r = std::nearbyint(v);
    // 2^31 is exact in float; every float below it in magnitude is an integer that fits.
    constexpr float kLimit = 2147483648.0f;
    if (r >= kLimit) {
        return std::numeric_limits<int>::max();
    }
    if (r < -kLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(r);
}

}  // namespace engine
