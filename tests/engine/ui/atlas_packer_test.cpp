#include <gtest/gtest.h>

#include <string>

#include "engine/ui/atlas_packer.h"

namespace sky {
namespace {

struct PackCase {
  const char* name;
  std::vector<glm::ivec2> sizes;
  glm::ivec2 expectedArea;
};

class PackCases : public ::testing::TestWithParam<PackCase> {};

// Every rectangle inside the area with its padding, none over another, in the area expected.
TEST_P(PackCases, FitsWithoutOverlapInTheSmallestArea) {
  const PackCase& c = GetParam();
  constexpr int kPadding = 2;
  glm::ivec2 area;
  std::vector<glm::ivec2> at;
  ASSERT_TRUE(PackRects(c.sizes, kPadding, 4096, area, at));
  EXPECT_EQ(area, c.expectedArea);
  ASSERT_EQ(at.size(), c.sizes.size());
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_GE(at[i].x, kPadding);
    EXPECT_GE(at[i].y, kPadding);
    EXPECT_LE(at[i].x + c.sizes[i].x + kPadding, area.x);
    EXPECT_LE(at[i].y + c.sizes[i].y + kPadding, area.y);
    for (size_t j = 0; j < i; ++j) {
      const bool apart = at[i].x + c.sizes[i].x + kPadding <= at[j].x || at[j].x + c.sizes[j].x + kPadding <= at[i].x ||
                         at[i].y + c.sizes[i].y + kPadding <= at[j].y || at[j].y + c.sizes[j].y + kPadding <= at[i].y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    AtlasPacker, PackCases,
    ::testing::Values(
        // 26 icons, 130 pixels apart: nine shelves of three in 512, four of seven in 1024, two
        // of fifteen in 2048: 1024 x 522 is the smallest (a power-of-two square would be 1024).
        PackCase{"TwentySixIcons", std::vector<glm::ivec2>(26, {128, 128}), {1024, 522}},
        PackCase{"OneSmallSpot", {{4, 4}}, {64, 8}},
        PackCase{"TallAndNarrow", {{8, 300}, {8, 300}}, {64, 304}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtlasPacker, RectanglesThatCannotFitAreRefused) {
  glm::ivec2 area;
  std::vector<glm::ivec2> at;
  EXPECT_FALSE(PackRects({{100, 10}}, 2, 64, area, at));
  EXPECT_FALSE(PackRects(std::vector<glm::ivec2>(5, {60, 60}), 2, 128, area, at));
}

}  // namespace
}  // namespace sky
