/*
 * Checks the experience table: the maximum for each level, running totals, parsing from pasted
 * text and the debug listing. Levels inside the table are read directly, and later ones multiply
 * the last entry once for each level past it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/log/log.h"
#include "progression/player_xp_table.h"

namespace sky {
namespace {

PlayerXpTable Table(std::vector<int32_t> xp, float mult) {
  PlayerXpTable t;
  t.levelUpXpArray = std::move(xp);
  t.levelUpPostMult = mult;
  return t;
}

TEST(PlayerXpTable, GrowsPastTheTableFromItsLastEntryRoundingHalfToEven) {
  struct Case {
    std::vector<int32_t> xp;
    float mult;
    int levelIdx;
    int32_t expected;
  };
  const Case cases[] = {
      {{10, 20}, 1.5f, 0, 10},  {{10, 20}, 1.5f, 1, 20},   {{10, 20}, 1.5f, 2, 30},
      {{10, 20}, 1.5f, 3, 45},  {{10, 20}, 1.5f, 4, 68},   // 67.5
      {{10, 20}, 1.5f, 5, 101},                            // 101.25
      {{15}, 1.5f, 1, 22},                                 // 22.5
      {{47}, 0.5f, 1, 24},                                 // 23.5
      {{20}, 1.5f, 99, std::numeric_limits<int32_t>::max()},  // far past any count
  };
  for (const Case& c : cases)
    EXPECT_EQ(Table(c.xp, c.mult).GetlevelMaxXp(c.levelIdx), c.expected) << "level " << c.levelIdx;
}

TEST(PlayerXpTable, CumulativeSumsTheLevelsUpToTheIndex) {
  const PlayerXpTable t = Table({10, 20}, 1.5f);
  EXPECT_EQ(t.GetCumulativeMaxXp(0), 10);
  // The level at the index is included in the sum.
  EXPECT_EQ(t.GetCumulativeMaxXp(3), 10 + 20 + 30 + 45);
}

TEST(PlayerXpTable, CopyLevelsFromAreaParsesOneNumberPerLine) {
  struct Case {
    const char* text;
    std::vector<int32_t> expected;
    bool fails;
  };
  // Every kind of line ending is accepted, and blank lines and spaces around a number are skipped.
  // One bad or overflowing line rejects the whole text, so the table keeps its old {1, 2} although
  // the first line was valid.
  const Case cases[] = {
      {"10\r\n20\n\n30\r40", {10, 20, 30, 40}, false},
      {" 5 \n-3\n", {5, -3}, false},
      {"10\ntwelve\n30", {1, 2}, true},
      {"10\n99999999999", {1, 2}, true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    PlayerXpTable t = Table({1, 2}, 1.1f);
    t.xpLevelPastValue = c.text;
    t.CopyLevelsFromArea();
    EXPECT_EQ(t.levelUpXpArray, c.expected) << c.text;
    EXPECT_EQ(log.Contains("Failed to parse text. Try again (one number per line)"), c.fails) << c.text;
  }
}

TEST(PlayerXpTable, DebugLevelsLogsTheFirstHundredLevelsInOneMessage) {
  LogCapture log;
  const PlayerXpTable t = Table({10, 20}, 1.5f);
  t.DebugLevels();
  t.DebugCumulativeLevels();
  const std::vector<std::string> texts = log.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(0, 44), "Lvl 0 => xpMax = 10\nLvl 1 => xpMax = 20\nLvl ");
  // 99 line breaks separate 100 lines, so there is none after the last.
  EXPECT_EQ(std::count(texts[0].begin(), texts[0].end(), '\n'), 99);
  EXPECT_NE(texts[0].find("\nLvl 99 => xpMax = "), std::string::npos);
  EXPECT_EQ(texts[1].substr(0, 40), "Lvl 0 => xpMax = 10\nLvl 1 => xpMax = 30\n");
}

}  // namespace
}  // namespace sky
