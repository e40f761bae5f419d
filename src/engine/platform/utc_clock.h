#pragma once
#include <cstdint>

namespace sky {

// Wall-clock time as 100-nanosecond ticks since 0001-01-01 00:00:00 UTC (proleptic Gregorian).
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Ticks at 1970-01-01 00:00:00 UTC.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

int64_t SystemUtcNowTicks();
// Ticks of a UTC calendar moment; month 1-12, day 1-31.
int64_t UtcTicksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace sky
