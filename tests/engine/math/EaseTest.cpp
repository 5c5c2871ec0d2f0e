/*
 * Compares the easing functions with a table of reference values and checks what the table cannot
 * show well: exact ends, the size of an overshoot and the conversion between eases and names. The
 * loops over all eases cast integers from zero up to InOutBounce, so they rely on the enumerators
 * being contiguous and on that one being last.
 */
#include "engine/math/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "EaseReferenceTable.h"

namespace {

using engine::Ease;
using engine::EaseValue;

TEST(EaseTest, MatchesPublicReferenceImplementations) {
    for (const auto& row : ease_reference::kEaseReference) {
        for (std::size_t i = 0; i < ease_reference::kTimes.size(); ++i) {
            const float t = ease_reference::kTimes[i];
            // The values of a row line up by index with the shared list of times, and each row
            // brings its own parameters and tolerance.
            EXPECT_NEAR(EaseValue(row.ease, t, row.params), row.values[i], row.tolerance)
                << engine::EaseName(row.ease) << " at t = " << t;
        }
    }
}

// Guards the comparison above, which walks the table and would say nothing about an ease that has
// no row.
TEST(EaseTest, EveryEaseHasAReferenceRow) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        const bool found =
            std::any_of(std::begin(ease_reference::kEaseReference), std::end(ease_reference::kEaseReference),
                        [ease](const auto& row) { return row.ease == ease; });
        EXPECT_TRUE(found) << engine::EaseName(ease);
    }
}

TEST(EaseTest, ElasticEndsAreExact) {
    // d3's rescaling hides any error at the ends, so check them on their own.
    for (const Ease ease : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
        for (const float amplitude : {1.0f, 1.70158f, 3.0f}) {
            // Exact equality, so a rounding residue from the sine or power terms is not accepted
            // at either end.
            EXPECT_EQ(EaseValue(ease, 0.0f, {.amplitude = amplitude}), 0.0f) << engine::EaseName(ease);
            EXPECT_EQ(EaseValue(ease, 1.0f, {.amplitude = amplitude}), 1.0f) << engine::EaseName(ease);
        }
    }
}

TEST(EaseTest, OutBackOvershootsByTenPercent) {
    float peak = 0.0f;
    for (int i = 0; i <= 10000; ++i) {
        // Samples finely enough for the highest one to lie within the tolerance of the true peak.
        peak = std::max(peak, EaseValue(Ease::OutBack, static_cast<float>(i) / 10000.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
}

TEST(EaseTest, NamesRoundTrip) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(engine::EaseFromName(engine::EaseName(ease), parsed)) << i;
        EXPECT_EQ(parsed, ease);
    }
    EXPECT_STREQ(engine::EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_STREQ(engine::EaseName(Ease::InOutBounce), "InOutBounce");
}

TEST(EaseTest, UnknownNamesAreRejected) {
    for (const char* name : {"", "outQuad", "OutQuad ", "Quad", "Unknown"}) {
        // A value that no failed lookup should produce, used to show that the output is left
        // untouched on failure. Matching is exact, so a wrong case or a trailing space is enough
        // to fail.
        Ease out = Ease::InCirc;
        EXPECT_FALSE(engine::EaseFromName(name, out)) << '"' << name << '"';
        EXPECT_EQ(out, Ease::InCirc);
    }
}

}  // namespace
