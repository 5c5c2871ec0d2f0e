/*
 * Checks how time is counted and how the saved data reacts to it. The first tests turn Unix
 * seconds into ticks, calendar days and timestamps. The others move the frozen clock with SetNow
 * and ask the same GameDatas again whether a daily gift is due or a new day has begun. Claiming a
 * gift and finding a new day each store a time, and later answers are measured against it, so the
 * order of the steps matters.
 */
#include <gtest/gtest.h>

#include "GameDatasFixture.h"

namespace {

using Tarvo::UtcClock;
using Tarvo::Fixtures::GameDatasFixture;
using Tarvo::Fixtures::kNow;

constexpr std::int64_t kHour = 3600;

TEST(UtcClockTest, TicksAndCalendarDays) {
    EXPECT_EQ(UtcClock::TicksFromUnixSeconds(0), 621'355'968'000'000'000);
    EXPECT_EQ(UtcClock::TicksFromUnixSeconds(1'700'000'000), 638'355'968'000'000'000);
    // A tick is 100 ns and tick 0 is the start of year 1, so dayOfYear counts from 1.
    struct Case {
        std::int64_t ticks;
        int year;
        int dayOfYear;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{UtcClock::TicksFromUnixSeconds(0), 1970, 1},
                          Case{UtcClock::TicksFromUnixSeconds(1'700'000'000), 2023, 318},
                          Case{UtcClock::TicksFromUnixSeconds(1'735'689'599), 2024, 366},  // 2024-12-31 23:59:59
                          Case{UtcClock::TicksFromUnixSeconds(1'735'689'600), 2025, 1}}) {
        const Tarvo::UtcDay day = UtcClock::DayOf(c.ticks);
        EXPECT_EQ(day.year, c.year) << c.ticks;
        EXPECT_EQ(day.dayOfYear, c.dayOfYear) << c.ticks;
    }
}

TEST(UtcClockTest, TimestampTruncatesAndWrapsBefore1970) {
    // One tick short of the next second: the fraction is cut off, not rounded up.
    UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(1'700'000'000) + 9'999'999);
    EXPECT_EQ(UtcClock::NowTimestamp(), 1'700'000'000u);
    // Cutting -1.5 s toward zero gives -1, not -2, which wraps to 4294967295 as an unsigned 32-bit
    // value.
    UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(-1) - 5'000'000);  // 1.5 s before 1970
    EXPECT_EQ(UtcClock::NowTimestamp(), static_cast<std::uint32_t>(-1));
    // Clearing the override brings back the real clock.
    UtcClock::SetOverride(std::nullopt);
    EXPECT_GT(UtcClock::NowTimestamp(), 1'700'000'000u);
}

using GameDatasCalendarTest = GameDatasFixture;

TEST_F(GameDatasCalendarTest, DailyGiftNeedsAWholeDayAndALockedShopItem) {
    datas->LoadDatas();
    EXPECT_TRUE(datas->hasDailyGiftAvailable()) << "a gift never claimed is long past";
    datas->UpdateLastDailyGiftDate();
    EXPECT_EQ(datas->lastDailyGiftDate(), kNow);
    EXPECT_TRUE(datas->dirty());
    struct Case {
        std::int64_t seconds;
        bool available;
    };
    // The gift was claimed at kNow. One second short of 24 hours is still too early, and a clock
    // set back a day does not make a gift due.
    for (const Case& c : {Case{0, false}, Case{23 * kHour, false}, Case{24 * kHour - 1, false},
                          Case{24 * kHour, true}, Case{100 * kHour, true}, Case{-24 * kHour, false}}) {
        SetNow(kNow + c.seconds);
        EXPECT_EQ(datas->hasDailyGiftAvailable(), c.available) << c.seconds;
    }
    SetNow(kNow + 24 * kHour);
    // The time condition is met here, so the refusal comes from the lists. Body 2 may stay locked
    // because it is a tournament item, not a shop item.
    datas->SetUnlockedBodies({0, 1, 3});
    datas->SetUnlockedWheels({0, 1});
    datas->SetUnlockedFlags({0, 1});
    datas->SetUnlockedFxs({0, 1});
    EXPECT_FALSE(datas->hasDailyGiftAvailable()) << "nothing left to give";
}

TEST_F(GameDatasCalendarTest, NewDayOncePerUtcCalendarDay) {
    datas->LoadDatas();
    // 2024-12-31 08:00:00.25 UTC.
    SetNow(1'735'632'000, 2'500'000);
    EXPECT_TRUE(datas->CheckIfNewDay()) << "a last login of 0 is a new day";
    EXPECT_EQ(datas->lastLogin(), UtcClock::TicksFromUnixSeconds(1'735'632'000) + 2'500'000);
    EXPECT_TRUE(datas->dirty());
    EXPECT_EQ(log.Count("A new day has started!"), 1);

    SetNow(1'735'689'599);  // 23:59:59 the same day
    EXPECT_FALSE(datas->CheckIfNewDay());
    EXPECT_EQ(log.Count("It's the same day as the last login."), 1);

    SetNow(1'735'689'600);  // 2025-01-01 00:00:00: smaller year, larger day-of-year before
    EXPECT_TRUE(datas->CheckIfNewDay());
    EXPECT_FALSE(datas->CheckIfNewDay());

    SetNow(1'736'000'000);  // 2025-01-04
    EXPECT_TRUE(datas->CheckIfNewDay());
    SetNow(1'735'800'000);  // clock set back to 2025-01-02
    // An earlier day is not a new one, and the stored login keeps the later date, so turning the
    // clock back and forth gains nothing.
    EXPECT_FALSE(datas->CheckIfNewDay());
    EXPECT_EQ(datas->lastLogin(), UtcClock::TicksFromUnixSeconds(1'736'000'000));
}

TEST_F(GameDatasCalendarTest, NewDayIsFoundOnlyWhenChecked) {
    datas->LoadDatas();
    SetNow(kNow);
    ASSERT_TRUE(datas->CheckIfNewDay());
    // CheckIfNewDay only marks the data dirty; without this save the relaunch would read the old
    // login.
    datas->SaveDatas();
    SetNow(kNow + 1);
    Relaunch();
    EXPECT_FALSE(datas->CheckIfNewDay()) << "the marker survives a relaunch";
}

}  // namespace
