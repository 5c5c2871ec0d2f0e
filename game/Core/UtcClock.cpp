/*
 * Reads the system clock as ticks counted from year 1 and derives timestamps and calendar days
 * from them. The override and the offset live in function-local statics, and the timestamp is
 * built on NowTicks, so both shift it too.
 */
#include "Core/UtcClock.h"

#include <chrono>

namespace Tarvo {

namespace {

std::optional<std::int64_t>& Override() {
    static std::optional<std::int64_t> ticks;
    return ticks;
}

std::int64_t& Offset() {
    static std::int64_t ticks = 0;
    return ticks;
}

}  // namespace

std::int64_t UtcClock::NowTicks() {
    if (Override()) return *Override() + Offset();
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    // The system clock counts from 1970, so the epoch constant moves the count to year 1.
    return sinceEpoch.count() + kUnixEpochTicks + Offset();
}

std::uint32_t UtcClock::NowTimestamp() {
    // Division truncates towards zero, like the conversion of elapsed seconds to an integer.
    const std::int64_t seconds = (NowTicks() - kUnixEpochTicks) / kTicksPerSecond;
    // One second before 1970 is -1 and comes out as 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(seconds));
}

void UtcClock::SetOverride(std::optional<std::int64_t> ticks) { Override() = ticks; }

void UtcClock::SetOffset(std::int64_t ticks) { Offset() = ticks; }

std::int64_t UtcClock::offset() { return Offset(); }

UtcDay UtcClock::DayOf(std::int64_t ticks) {
    using namespace std::chrono;
    // Day 0 of the tick count is 0001-01-01; sys_days counts from 1970-01-01.
    const sys_days day{days{ticks / kTicksPerDay - kUnixEpochTicks / kTicksPerDay}};
    const year_month_day date{day};
    const sys_days firstOfYear{date.year() / January / 1};
    // The difference is 0 on 1 January, hence the + 1: 1 February gives 31 + 1 = 32.
    return UtcDay{static_cast<int>(date.year()), static_cast<int>((day - firstOfYear).count()) + 1};
}

}  // namespace Tarvo
