#include "engine/platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

namespace engine {
namespace {

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// .NET keeps at least 9 significant positions in fixed notation for a float ("G" with its round-trip precision).
constexpr int kFloatFixedDigits = 9;

}  // namespace

NumberFormat::NumberFormat() = default;

NumberFormat::NumberFormat(const Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    // The marks of the culture's own numbering system, as .NET reads them (ar_001 writes "٫"); the digits are
    // always ours, ASCII, so no native digit ever reaches the text.
    const icu::Locale locale(culture.id.c_str());
    const icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return;
    decimalMark_ = Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    minusSign_ = Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    plusSign_ = Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kPlusSignSymbol));
    infinity_ = Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));
    nan_ = Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
}

std::string NumberFormat::FormatInt(std::int64_t value) const {
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (error != std::errc() || text.empty()) return "0";
    if (text.front() != '-') return std::string(text);
    return minusSign_ + std::string(text.substr(1));
}

std::string NumberFormat::FormatFloat(float value) const {
    if (std::isnan(value)) return nan_;
    const std::string sign = std::signbit(value) ? minusSign_ : std::string();
    if (std::isinf(value)) return sign + infinity_;
    if (value == 0.0f) return sign + "0";

    // The scientific form of to_chars gives the shortest round-trip digits with one explicit exponent,
    // "d.ddde±XX"; the plain form would pick fixed or scientific by length, which is not .NET's layout.
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    if (error != std::errc()) return nan_;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    std::string digits(text.substr(0, e));
    if (digits.size() > 1) digits.erase(1, 1);  // the '.'
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    return sign + LayOut(digits, exponent + 1);
}

std::string NumberFormat::LayOut(std::string_view digits, int integerDigits) const {
    const int count = static_cast<int>(digits.size());
    const bool scientific = integerDigits > std::max(count, kFloatFixedDigits) || integerDigits < -3;
    if (scientific) {
        std::string out(digits.substr(0, 1));
        if (count > 1) out += decimalMark_ + std::string(digits.substr(1));
        const int exponent = integerDigits - 1;
        out += 'E';
        out += exponent < 0 ? minusSign_ : plusSign_;
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (integerDigits <= 0) {
        return "0" + decimalMark_ + std::string(static_cast<std::size_t>(-integerDigits), '0') + std::string(digits);
    }
    if (integerDigits >= count) {
        return std::string(digits) + std::string(static_cast<std::size_t>(integerDigits - count), '0');
    }
    const auto split = static_cast<std::size_t>(integerDigits);
    return std::string(digits.substr(0, split)) + decimalMark_ + std::string(digits.substr(split));
}

}  // namespace engine
