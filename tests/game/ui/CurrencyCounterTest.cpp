/*
 * Checks how the currency counter moves from one balance to another: a small change is written at
 * once with a bounce, a large one is counted up or down over time. The fixture takes the soft
 * currency counter from the money overlay and sets it to 100, the balance the tests start from.
 * Tests then call the counter directly or raise the application's balance events, run frames and
 * read the text, scale and particle state. The overlay's slide and the shake are covered as well.
 */
#include <gtest/gtest.h>

#include "Core/ApplicationManager.h"
#include "UI/CurrencyCounter.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/UiBuilder.h"
#include "UiFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo::Fixtures {
namespace {

// The three pointers are borrowed from the overlay's counter and stay valid only as long as that
// overlay exists.
class CurrencyCounterTest : public UiFixture {
protected:
    CurrencyCounterTest() {
        auto* money = manager->GetTopCanvas<MoneyTopCanvas>();
        counter = money->m_softCounter.get();
        burst = counter->m_burstParticleSystem.get();
        loop = counter->m_loopParticleSystem.get();
        // The fatal ASSERT macros return from their function and cannot be used in a constructor,
        // so a missing particle system is reported without stopping here.
        EXPECT_NE(burst, nullptr);
        EXPECT_NE(loop, nullptr);
        counter->SetCurrencyInstant(100);
    }
    std::string Shown() const { return counter->m_counterText->text; }
    float TextScale() const { return counter->m_counterText->transform().localScale().x; }

    CurrencyCounter* counter = nullptr;
    engine::ui::UiParticles* burst = nullptr;
    engine::ui::UiParticles* loop = nullptr;
};

struct SmallChange {
    const char* name;
    std::uint64_t to;
    bool particles;
};

class SmallChanges : public CurrencyCounterTest, public ::testing::WithParamInterface<SmallChange> {};

// Checked before any frame has run, so the new text has to be written by the call itself. A gain
// also starts the burst; a loss of the same size does not.
TEST_P(SmallChanges, OnlyBounceAndShowTheNewValueAtOnce) {
    const SmallChange& c = GetParam();
    counter->UpdateDisplay(100, c.to);
    EXPECT_FALSE(counter->counting());
    EXPECT_EQ(Shown(), std::to_string(c.to));
    EXPECT_EQ(burst->isPlaying(), c.particles);
    EXPECT_FALSE(loop->isPlaying());
    runner.RunFrames(3);
    EXPECT_NE(TextScale(), 1.0f) << "the punch is running";
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallChanges,
                         ::testing::Values(SmallChange{"GainOfThree", 103, true}, SmallChange{"LossOfThree", 97, false},
                                           SmallChange{"GainOfOne", 101, true}),
                         [](const auto& param) { return std::string(param.param.name); });

struct LargeChange {
    const char* name;
    std::uint64_t to;
    float seconds;
    bool loopParticles;
};

class LargeChanges : public CurrencyCounterTest, public ::testing::WithParamInterface<LargeChange> {};

TEST_P(LargeChanges, CountToTheNewValueOverTheirLength) {
    const LargeChange& c = GetParam();
    counter->UpdateDisplay(100, c.to);
    EXPECT_TRUE(counter->counting());
    EXPECT_FLOAT_EQ(counter->countLength(), c.seconds);
    EXPECT_EQ(loop->isPlaying(), c.loopParticles);
    // The gain gives 105 frames, run as 52 and then 55; the loss gives 60, run as 30 and then 33.
    // The three extra frames carry the count past its end despite the halving of an odd number.
    const int frames = static_cast<int>(c.seconds * 60.0f);
    runner.RunFrames(frames / 2);
    const double midway = counter->currentCurrency();
    // Distances from 100 are taken as absolute values so that gains and losses share one check.
    // Halfway to 400 the counter must have moved between 90 and 210, halfway down to 10 between 27
    // and 63.
    EXPECT_GT(std::abs(midway - 100.0), 0.3 * std::abs(static_cast<double>(c.to) - 100.0));
    EXPECT_LT(std::abs(midway - 100.0), 0.7 * std::abs(static_cast<double>(c.to) - 100.0));
    runner.RunFrames(frames / 2 + 3);
    EXPECT_FALSE(counter->counting());
    EXPECT_EQ(counter->t(), CurrencyCounter::kIdle);
    EXPECT_EQ(Shown(), std::to_string(c.to));
    EXPECT_TRUE(burst->isPlaying()) << "the count ends on a burst";
    runner.RunFrames(60);  // the burst's punch and the last sparkles
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_NEAR(TextScale(), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeChanges,
                         ::testing::Values(LargeChange{"Gain", 400, 1.75f, true}, LargeChange{"Loss", 10, 1.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CurrencyCounterTest, TwoGainsInQuickSuccessionMakeOneCountEndingOnTheLatestBalance) {
    counter->UpdateDisplay(100, 300);
    runner.RunFrames(30);
    const double carried = counter->currentCurrency();
    // The first count has run for half a second. The new call names 300 as its starting balance,
    // but the display must go on from the value it has reached and not fall back.
    counter->UpdateDisplay(300, 900);
    runner.Frame();
    EXPECT_TRUE(counter->counting());
    EXPECT_GE(counter->currentCurrency(), carried) << "the count goes on upwards";
    runner.RunFrames(120);
    EXPECT_FALSE(counter->counting());
    EXPECT_EQ(Shown(), "900");
}

TEST_F(CurrencyCounterTest, ASmallChangeDuringACountFinishesItOnTheNewValue) {
    counter->UpdateDisplay(100, 5000);
    runner.RunFrames(20);
    // A change of 2 is too small to be counted, so it ends the running count instead of starting
    // another. The balance of 5002 then reads 5K in the compact form.
    counter->UpdateDisplay(5000, 5002);
    runner.Frame();
    EXPECT_FALSE(counter->counting());
    EXPECT_EQ(Shown(), "5K");
}

TEST_F(CurrencyCounterTest, TheOverlaySlidesBetweenItsHiddenAndShownPlaces) {
    auto* money = manager->ShowTopCanvas<MoneyTopCanvas>();
    ASSERT_NE(money, nullptr);
    auto& rect = *counter->m_rectTransformParent;
    EXPECT_EQ(rect.anchoredPosition, counter->anchorPosition(0));
    // A guard for the checks below: if both places were the same, a panel that never moved would
    // pass them.
    ASSERT_LT(counter->anchorPosition(1).y, counter->anchorPosition(0).y - 100.0f) << "it comes down into view";
    runner.RunFrames(40);
    EXPECT_EQ(rect.anchoredPosition, counter->anchorPosition(1));
    manager->HideTopCanvas<MoneyTopCanvas>();
    runner.RunFrames(40);
    EXPECT_EQ(rect.anchoredPosition, counter->anchorPosition(0));
}

TEST_F(CurrencyCounterTest, ShakingTurnsTheTextAndReturnsItHome) {
    auto& block = *counter->m_shakeParent;
    const float home = block.anchoredPosition.x;
    counter->ShakeFx();
    runner.RunFrames(10);
    EXPECT_NE(block.anchoredPosition.x, home);
    EXPECT_NE(counter->m_counterText->color, glm::vec4(1.0f));
    // The text block may end a rounding error away from home, but the colour has to be exactly
    // white again.
    runner.RunFrames(60);
    EXPECT_NEAR(block.anchoredPosition.x, home, 1e-3f);
    EXPECT_EQ(counter->m_counterText->color, glm::vec4(1.0f));
}

}  // namespace
}  // namespace Tarvo::Fixtures

namespace Tarvo::Fixtures {
namespace {

// The overlay is fetched but not shown here, so it must already be listening to the balance
// events. The ticket change of 1 is written at once; the coins are counted, and 110 frames, about
// 1.83 s, are enough to finish.
TEST_F(CurrencyCounterTest, TheOverlayFollowsTheBalancesFromItsStart) {
    auto* money = manager->GetTopCanvas<MoneyTopCanvas>();
    auto& tickets = *money->m_skipTokenCounter;
    tickets.SetCurrencyInstant(7);
    ApplicationManager::onSkipTokenChange.Raise(7, 8);
    EXPECT_EQ(tickets.m_counterText->text, "8");
    ApplicationManager::onCoinsChange.Raise(100, 250000);
    EXPECT_TRUE(counter->counting());
    runner.RunFrames(110);
    EXPECT_EQ(Shown(), "250K");
}

}  // namespace
}  // namespace Tarvo::Fixtures

namespace Tarvo::Fixtures {
namespace {

// The overloads with a prefix write a fixed number of decimals, 2.5 with two becoming x2.50, and
// the prefix stays through a count. The plain overload called last has to return to the compact
// form without leaving a prefix behind.
TEST_F(CurrencyCounterTest, AFormattedCountWritesItsPrefixAndDecimals) {
    counter->SetCurrencyInstant("x", 2.5, 2);
    EXPECT_EQ(Shown(), "x2.50");
    counter->UpdateDisplay("+", 100, 200, 1);
    runner.RunFrames(120);
    EXPECT_EQ(Shown(), "+200.0");
    counter->SetCurrencyInstant(1500);
    EXPECT_EQ(Shown(), "1.5K");
}

}  // namespace
}  // namespace Tarvo::Fixtures
