/*
 * Gives UTC moments as ticks, from the system clock or from calendar fields, by adding the
 * distance from 1970 to kUnixEpochTicks.
 */
#include "engine/platform/utc_clock.h"

#include <chrono>

namespace sky {

int64_t SystemUtcNowTicks() {
  using namespace std::chrono;
  const auto sinceUnix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return kUnixEpochTicks + sinceUnix / 100;
}

int64_t UtcTicksFromDate(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
  // Negative before 1970: 1969-12-31 gives -1, which takes one day off the epoch.
  const int64_t daysSinceUnix = date.time_since_epoch().count();
  const int64_t seconds = int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
  return kUnixEpochTicks + daysSinceUnix * kTicksPerDay + seconds * kTicksPerSecond;
}

}  // namespace sky
