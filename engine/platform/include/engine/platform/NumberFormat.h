// Numbers written the way .NET's default ToString() writes them under a culture: ASCII digits, the culture's marks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Culture.h"

namespace engine {

/// Floats are written as their shortest round-trip digits, laid out like .NET's "G" format: fixed notation unless
/// the number of integer digits exceeds max(digit count, 9) or the value is below 1e-4 in size, then "1.5E+10" /
/// "1E-05". Digits are always ASCII; the decimal mark and the signs are those of the culture's default numbering
/// system (so Arabic cultures write "1٫25").
class NumberFormat {
public:
    explicit NumberFormat(const Culture& culture);
    /// Culture-free form: "." and "-".
    NumberFormat();

    std::string FormatFloat(float value) const;
    /// No grouping, like .NET's int.ToString().
    std::string FormatInt(std::int64_t value) const;

    const std::string& decimalMark() const { return decimalMark_; }
    const std::string& minusSign() const { return minusSign_; }

private:
    std::string LayOut(std::string_view digits, int integerDigits) const;

    std::string decimalMark_ = ".";
    std::string minusSign_ = "-";
    std::string plusSign_ = "+";
    std::string infinity_ = "Infinity";
    std::string nan_ = "NaN";
};

}  // namespace engine
