// CompactNumber: whole amounts in engineering notation with a magnitude suffix ("12.3K", "1,5M"), for counters.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class NumberFormat;
}

namespace Tarvo {

/// Up to three significant digits and a suffix per thousand (K, M, B, T, Qa, Qi, Sx, Sp, Oc, No, Dc, Un, Du);
/// the digits are cut, not rounded (12399 → "12.3K"), and the decimal mark is the culture's.
std::string CompactNumber(std::uint64_t value, const engine::NumberFormat& culture);
/// Under the application's culture.
std::string CompactNumber(std::uint64_t value);
/// The application's culture's number format, kept between calls.
const engine::NumberFormat& CurrentNumberFormat();

}  // namespace Tarvo
