// Rounding: round-half-to-even conversions to integers, the game's rule for "halves go to the even
// neighbour".
#pragma once

#include <cstdint>

namespace engine {

/// Nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2), as .NET's
/// default Math.Round does. Relies on the default floating-point rounding mode (round to nearest), which the
/// game never changes. NaN gives 0; values beyond the int64 range saturate.
std::int64_t RoundHalfEven(double v);

/// The same rule for a float, returning an int. Form products such as fraction * amount in float first and
/// pass the float: its exact value is what gets rounded. NaN gives 0; values beyond the int range saturate.
int RoundHalfEvenToInt(float v);

}  // namespace engine
