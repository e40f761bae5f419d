/*
 * Checks the conversion of calendar dates to UTC ticks, the clock a test can set by hand, and the
 * language code taken from a locale name. The conversion is checked first against fixed numbers
 * and then serves to build the moments that the clock tests expect.
 */
#include <gtest/gtest.h>

#include "engine/platform/device_language.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/utc_clock.h"

namespace sky {
namespace {

TEST(UtcTicks, CalendarMomentsCountFromYearOne) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
  };
  // A day is 864000000000 ticks, so 2000-01-01, 730119 days after the first row, gives
  // 630822816000000000. The last row falls on a leap day.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, kUnixEpochTicks},
      {2000, 1, 1, 0, 0, 0, 630822816000000000},
      {2024, 2, 29, 12, 30, 15, 638448066150000000},
  };
  for (const Case& c : cases) EXPECT_EQ(UtcTicksFromDate(c.y, c.mo, c.d, c.h, c.mi, c.s), c.ticks) << c.y;

  const int64_t now = SystemUtcNowTicks();
  // Wide bounds, since the real time is not known; they catch a wrong epoch or unit.
  EXPECT_GT(now, UtcTicksFromDate(2024, 1, 1));
  EXPECT_LT(now, UtcTicksFromDate(2200, 1, 1));
}

TEST(UtcTicks, HeadlessClockIsWhatTheTestSets) {
  HeadlessPlatform platform;
  const int64_t t = UtcTicksFromDate(2030, 6, 1, 8);
  platform.SetUtcNowTicks(t);
  EXPECT_EQ(platform.UtcNowTicks(), t);
  platform.AdvanceUtcTicks(90 * kTicksPerSecond);
  // 90 seconds carry over into 1 minute 30.
  EXPECT_EQ(platform.UtcNowTicks(), UtcTicksFromDate(2030, 6, 1, 8, 1, 30));
}

TEST(DeviceLanguage, LocaleNamesGiveTheirLanguage) {
  struct Case {
    const char* name;
    const char* code;
  };
  // "C" and "POSIX" name no language, and a digit spoils the code in "e1_X"; these give an empty
  // string.
  const Case cases[] = {
      {"en_US.UTF-8", "en"}, {"fr_FR", "fr"}, {"de", "de"},   {"pt-BR", "pt"}, {"FR", "fr"},
      {"fil_PH", "fil"},     {"C", ""},       {"POSIX", ""},  {"", ""},        {"C.UTF-8", ""},
      {"sr@latin", "sr"},    {"e1_X", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromLocaleName(c.name), c.code) << c.name;
  EXPECT_FALSE(SystemDeviceLanguage().empty());
}

}  // namespace
}  // namespace sky
