/*
 * Checks that ToUpper works on whole characters by the culture's rules: ß grows into two letters,
 * and the same "istanbul" differs between Turkish and English.
 */
#include <gtest/gtest.h>

#include "engine/platform/TextCase.h"

namespace engine {
namespace {

TEST(TextCase, UpperCasesByTheCulturesRules) {
    struct Row {
        const char* culture;
        const char* in;
        const char* out;
    };
    for (const Row& r : {Row{"en_US", "coins", "COINS"}, Row{"pl_PL", "Łukasz łoś", "ŁUKASZ ŁOŚ"},
                         Row{"de_DE", "straße", "STRASSE"}, Row{"tr_TR", "istanbul", "İSTANBUL"},
                         Row{"en_US", "istanbul", "ISTANBUL"}, Row{"fr_FR", "élan 2x", "ÉLAN 2X"},
                         Row{"en_US", "", ""}}) {
        EXPECT_EQ(ToUpper(r.in, Culture{r.culture, ""}), r.out) << r.culture << " " << r.in;
    }
}

TEST(TextCase, BrokenUtf8BecomesReplacementCharacters) {
    // 0xff never occurs in UTF-8 and becomes U+FFFD, the bytes EF BF BD. The literals are split
    // because b and B would otherwise be read as further hex digits.
    EXPECT_EQ(ToUpper("a\xff" "b", Culture{"en_US", ""}), "A\xEF\xBF\xBD" "B");
}

}  // namespace
}  // namespace engine
