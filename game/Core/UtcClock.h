// UtcClock: the game's reading of the current UTC time, as Unix timestamps and as .NET-style ticks.
#pragma once

#include <cstdint>
#include <optional>

namespace Tarvo {

/// A calendar day in UTC.
struct UtcDay {
    int year = 1;
    int dayOfYear = 1;  // 1..365, or 1..366 in leap years
};

/// Static like the rest of the application core. Tests freeze it with SetOverride.
class UtcClock {
public:
    /// 100-nanosecond ticks from 0001-01-01 00:00 UTC to 1970-01-01 00:00 UTC (719,162 days).
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;

    /// Ticks of the current UTC time, including its sub-second part.
    static std::int64_t NowTicks();
    /// The current timestamp: whole seconds since 1970-01-01 00:00 UTC, truncated; a clock before 1970 gives
    /// the negative count taken through a signed 32-bit integer.
    static std::uint32_t NowTimestamp();

    /// Freezes the clock at `ticks` (nullopt lets it run again).
    static void SetOverride(std::optional<std::int64_t> ticks);
    /// Moves every reading, frozen or running, `ticks` ahead (scripts jump to tomorrow); 0 by default.
    static void SetOffset(std::int64_t ticks);
    static std::int64_t offset();

    static constexpr std::int64_t TicksFromUnixSeconds(std::int64_t seconds) {
        return seconds * kTicksPerSecond + kUnixEpochTicks;
    }
    /// The UTC calendar day holding `ticks` (ticks >= 0).
    static UtcDay DayOf(std::int64_t ticks);
};

}  // namespace Tarvo
