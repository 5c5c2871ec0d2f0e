/*
 * Pins the exact text that NumberFormat writes, since a changed digit, exponent or mark would show
 * on screen. A table drives the default formatter through plain and scientific layouts, culture
 * tests then swap in another decimal mark, and a sweep over float bit patterns parses the text
 * back. Expected strings are compared whole, so zero padding of the exponent and the sign of
 * negative zero count too.
 */
#include "engine/platform/NumberFormat.h"

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/Device.h"

namespace engine {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

class FloatFormat : public ::testing::TestWithParam<FloatCase> {};

// .NET Core's float.ToString(): shortest round-trip digits, scientific beyond 9 integer digits or below 1e-4.
TEST_P(FloatFormat, WritesShortestDigitsInDotNetLayout) {
    EXPECT_EQ(NumberFormat().FormatFloat(GetParam().value), GetParam().text);
}

// The rows sit on both sides of each layout switch. 123456789 is stored as 123456792, and with
// floats 8 apart there "123456790" still reads back as the same value. 1234567890 is stored as
// 1234567936, with floats 128 apart; 1234568000 lies exactly half a step above and rounds to the
// even neighbour, so seven digits are enough.
INSTANTIATE_TEST_SUITE_P(
    DotNetG, FloatFormat,
    ::testing::Values(FloatCase{1.25f, "1.25"}, FloatCase{12.3f, "12.3"}, FloatCase{999.0f, "999"},
                      FloatCase{1.0f / 3.0f, "0.33333334"}, FloatCase{16777216.0f, "16777216"},
                      FloatCase{1e10f, "1E+10"}, FloatCase{123456789.0f, "123456790"},
                      FloatCase{1234567890.0f, "1.234568E+09"}, FloatCase{1e9f, "1E+09"},
                      FloatCase{100000000.0f, "100000000"}, FloatCase{0.0001f, "0.0001"},
                      FloatCase{0.00001f, "1E-05"}, FloatCase{0.000123f, "0.000123"},
                      FloatCase{1.5e-7f, "1.5E-07"}, FloatCase{0.0f, "0"}, FloatCase{-0.0f, "-0"},
                      FloatCase{-2.5f, "-2.5"}, FloatCase{3.4028235e38f, "3.4028235E+38"},
                      FloatCase{1e-45f, "1E-45"}, FloatCase{0.1f, "0.1"},
                      FloatCase{std::numeric_limits<float>::infinity(), "Infinity"},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

TEST(NumberFormat, UsesTheCultureDecimalMarkWithAsciiDigits) {
    EXPECT_EQ(NumberFormat(Device::ChooseCulture("French")).FormatFloat(1.25f), "1,25");
    EXPECT_EQ(NumberFormat(Device::ChooseCulture("German")).FormatFloat(1e10f), "1E+10");
    // 1E+10 has a one-digit mantissa and so no mark to replace; 2.5 is needed to show the comma
    // inside scientific form.
    EXPECT_EQ(NumberFormat(Device::ChooseCulture("German")).FormatFloat(2.5e10f), "2,5E+10");
    EXPECT_EQ(NumberFormat(Device::ChooseCulture("Arabic")).FormatFloat(1.25f), "1\u066B25");
    EXPECT_EQ(NumberFormat(Culture{.id = "ar_EG", .englishName = "Arabic (Egypt)"}).FormatFloat(1.25f),
              "1\u066B25");
    EXPECT_EQ(NumberFormat(Device::ChooseCulture("English")).FormatFloat(0.5f), "0.5");
}

TEST(NumberFormat, IntegersHaveNoGroupingAndAsciiDigits) {
    const NumberFormat french(Device::ChooseCulture("French"));
    EXPECT_EQ(french.FormatInt(1234567), "1234567");
    EXPECT_EQ(french.FormatInt(0), "0");
    EXPECT_EQ(NumberFormat(Device::ChooseCulture("Arabic")).FormatInt(999), "999");
    // The lowest 64-bit value has no positive counterpart, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(NumberFormat().FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Every float written must read back as itself (under the invariant form).
TEST(NumberFormat, FloatsRoundTrip) {
    const NumberFormat invariant;
    // Starts at the smallest subnormal and stops below 0x7f800000, the bit pattern of infinity.
    // The uneven step gives 289 positive finite values with varied exponents and mantissas.
    for (std::uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x00712345u) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        const std::string text = invariant.FormatFloat(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

}  // namespace
}  // namespace engine
