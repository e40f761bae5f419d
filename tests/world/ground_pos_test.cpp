#include "world/ground_pos.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace sky {
namespace {

// Cells a narrow or xor-folded key would confuse: mirrored coordinates, equal ones, sign
// flips, and the ends of the int range.
const std::vector<GroundPos> kTrickyCells = {
    {0, 0},        {1, 0},       {0, 1},       {1, 1},       {2, 2},        {-1, 0},
    {0, -1},       {-1, -1},     {-1, 1},      {1, -1},      {INT_MAX, 0},  {0, INT_MAX},
    {INT_MIN, 0},  {0, INT_MIN}, {INT_MAX, INT_MIN},         {INT_MIN, INT_MAX},
    {INT_MAX, INT_MAX},          {INT_MIN, INT_MIN},         {-100000, 100000}, {100000, -100000},
};

TEST(WorldGroundPos, EveryCellHasAKeyOfItsOwn) {
  std::set<uint64_t> keys;
  for (const GroundPos& p : kTrickyCells) EXPECT_TRUE(keys.insert(GroundCellKey(p)).second) << p.x << ", " << p.y;
  EXPECT_EQ(GroundCellKey({-1, 0}), 0xFFFFFFFF00000000ull);
  EXPECT_EQ(GroundCellKey({0, -1}), 0x00000000FFFFFFFFull);
}

TEST(WorldGroundPos, HashKeptToThirtyTwoBitsStillSeesBothCoordinates) {
  // A 32-bit size_t keeps only the low half of the hash: cells in one row or one column
  // must still spread over distinct values there.
  std::set<uint32_t> row, column;
  for (int i = -64; i <= 64; ++i) {
    row.insert(static_cast<uint32_t>(GroundPosHash{}({i, 7})));
    column.insert(static_cast<uint32_t>(GroundPosHash{}({7, i})));
  }
  EXPECT_EQ(row.size(), 129u);
  EXPECT_EQ(column.size(), 129u);
}

}  // namespace
}  // namespace sky
