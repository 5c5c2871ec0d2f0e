/*
 * Checks how a 64-bit count is shortened for display by writing each value once with an English
 * and once with a French number format. The digits and the suffix must agree between the two, and
 * only the decimal mark may differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "UI/CompactNumber.h"
#include "engine/platform/NumberFormat.h"

namespace Tarvo {
namespace {

struct CompactCase {
    std::uint64_t value;
    const char* english;
    const char* french;
};

class CompactNumberTest : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactNumberTest, WritesThreeSignificantDigitsWithTheCulturesMarkAndASuffix) {
    const CompactCase& c = GetParam();
    EXPECT_EQ(CompactNumber(c.value, engine::NumberFormat({"en_001", "English (World)"})), c.english);
    EXPECT_EQ(CompactNumber(c.value, engine::NumberFormat({"fr_BE", "French (Belgium)"})), c.french);
}

// Neighbours test the steps: 999 stays whole while 1000 becomes 1K, and 999999 is cut to 999K
// where rounding would carry it to the next suffix. Trailing zeros are dropped. The last value is
// the largest an unsigned 64-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(Examples, CompactNumberTest,
                         ::testing::Values(CompactCase{0, "0", "0"}, CompactCase{999, "999", "999"},
                                           CompactCase{1000, "1K", "1K"}, CompactCase{1250, "1.25K", "1,25K"},
                                           CompactCase{12345, "12.3K", "12,3K"},
                                           CompactCase{12399, "12.3K", "12,3K"},  // cut, not rounded
                                           CompactCase{100000, "100K", "100K"},
                                           CompactCase{999999, "999K", "999K"}, CompactCase{1000000, "1M", "1M"},
                                           CompactCase{1500000, "1.5M", "1,5M"},
                                           CompactCase{2000000000, "2B", "2B"},
                                           CompactCase{18446744073709551615ull, "18.4Qi", "18,4Qi"}));

}  // namespace
}  // namespace Tarvo
