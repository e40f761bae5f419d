/*
 * Checks how LevelGenerator turns a level definition and a random into a list of sections. The
 * fixture provides four sections of difficulty 1 and one of difficulty 2, and each test sets the
 * levels before it calls Generate. The cases cover the count, forced lists, difficulty classes
 * that run dry or don't exist, the alternate pool, repeatability and sections to avoid.
 */
#include "world/level_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "world/level_test_support.h"

namespace sky {
namespace {

using Names = std::vector<std::string>;

class WorldLevelGenerator : public test::LevelFixture {
 protected:
  // The digit in a name is the section's difficulty, which the tests read back from the last
  // character. The order matters too: tests pick sections by index, with x2 at 4.
  WorldLevelGenerator() {
    for (const char* n : {"a1", "b1", "c1", "d1"}) progression.sections.push_back(SectionTemplate(n, 1));
    progression.sections.push_back(SectionTemplate("x2", 2));
  }
  // Every call seeds its own random, so calls don't affect each other. The null argument is the
  // debug forced list; avoid is null unless a test passes one.
  std::vector<Ref<Section>> Generate(int64_t levelIdx, int seed, const std::vector<Ref<Section>>* avoid = nullptr) {
    SeededRandom random(seed);
    return LevelGenerator::GenerateLevel(def, levelIdx, random, nullptr, avoid);
  }
};

TEST_F(WorldLevelGenerator, SectionCountIncludesTheInitialAndFinalSections) {
  progression.levels = {Level(5, 1)};
  const Names names = NamesOf(Generate(0, 3));
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names.front(), "initial");
  EXPECT_EQ(names.back(), "final");
  // Five minus the initial and final sections leaves three draws from four candidates. A set drops
  // duplicates, so a size of 3 proves that the draws differ.
  const std::set<std::string> middle(names.begin() + 1, names.end() - 1);
  EXPECT_EQ(middle.size(), 3u) << "no repeat while the difficulty class has sections left";
  for (const std::string& n : middle) EXPECT_EQ(n.back(), '1') << n;
}

TEST_F(WorldLevelGenerator, WithoutInitialAndFinalEverySlotIsDrawn) {
  progression.initialSection = nullptr;
  progression.finalSection = nullptr;
  progression.levels = {Level(3, 1)};
  EXPECT_EQ(Generate(0, 3).size(), 3u);
}

TEST_F(WorldLevelGenerator, ForcedSectionsReplaceTheDrawWhateverTheCount) {
  LevelDef level = Level(9, 1);
  // Both the count of 9 and the difficulty of 1 are overruled: x2 is of difficulty 2, and the
  // forced order is kept.
  level.forcedSections = {progression.sections[4], progression.sections[0]};
  progression.levels = {level};
  EXPECT_EQ(NamesOf(Generate(0, 3)), (Names{"initial", "x2", "a1", "final"}));
}

TEST_F(WorldLevelGenerator, ADebugForcedListWinsOverTheLevel) {
  progression.levels = {Level(5, 1)};
  const std::vector<Ref<Section>> forced = {progression.sections[2]};
  SeededRandom random(1);
  EXPECT_EQ(NamesOf(LevelGenerator::GenerateLevel(def, 0, random, &forced, nullptr)),
            (Names{"initial", "c1", "final"}));
}

TEST_F(WorldLevelGenerator, ARunDryDifficultyClassIsRefilledAndLogged) {
  progression.levels = {Level(5, 2)};  // three middle sections of difficulty 2, only x2 exists
  EXPECT_EQ(NamesOf(Generate(0, 8)), (Names{"initial", "x2", "x2", "x2", "final"}));
  // The first draw empties the class, so the second and third each need a refill: three draws, two
  // log lines.
  EXPECT_EQ(log.Count("No more section with diff 2"), 2);
}

// No section has difficulty 7, so a refill can't help and the slot must be filled from the whole
// list. The level in the warning is the index, 1, not a count from one.
TEST_F(WorldLevelGenerator, AMissingDifficultyFallsBackToAnySectionWithAWarning) {
  progression.levels = {Level(3, 1), Level(3, 7)};
  const auto level = Generate(1, 4);
  ASSERT_EQ(level.size(), 3u);
  EXPECT_NE(std::find(progression.sections.begin(), progression.sections.end(), level[1]),
            progression.sections.end());
  EXPECT_TRUE(log.Contains("No more section with diff 7"));
  const auto warnings = log.Texts(LogLevel::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "No section with difficulty 7 found, referenced in level 1. Will use random other difficulty"),
            warnings.end());
}

TEST_F(WorldLevelGenerator, OddPositionsDrawFromTheAlternatePoolWhenItHasEntries) {
  LevelDef level = Level(5, 1);
  level.randomDiffPoolAlt = Always(2);
  progression.levels = {level};
  std::vector<int> diffs;
  for (const Ref<Section>& s : Generate(0, 2)) diffs.push_back(s->difficulty);
  // Positions count from the initial section at 0. Slots 1 and 3 take the alternate difficulty 2,
  // slot 2 the normal 1, and the zeros at the ends belong to the initial and final sections.
  EXPECT_EQ(diffs, (std::vector<int>{0, 2, 1, 2, 0})) << "positions 1 and 3 are odd";
}

TEST_F(WorldLevelGenerator, EqualSeedsGiveEqualLevels) {
  progression.levels = {Level(5, 1)};
  // Six sections for three slots give 6 * 5 * 4 = 120 ordered levels, so neighbouring seeds are
  // very unlikely to agree all twenty times.
  progression.sections.push_back(SectionTemplate("e1", 1));
  progression.sections.push_back(SectionTemplate("f1", 1));
  bool someDiffer = false;
  for (int seed = 0; seed < 20; ++seed) {
    EXPECT_EQ(Generate(0, seed), Generate(0, seed)) << "seed " << seed;
    someDiffer = someDiffer || Generate(0, seed) != Generate(0, seed + 1);
  }
  EXPECT_TRUE(someDiffer);
}

TEST_F(WorldLevelGenerator, AvoidedSectionsAreSkippedUntilTheirClassRunsDry) {
  const std::vector<Ref<Section>> previous = {progression.sections[0], progression.sections[1]};  // a1, b1
  struct Case {
    int sectionCount;
    std::set<std::string> expectedMiddle;
    int refills;
  };
  // Four sections leave two middle slots, which c1 and d1 fill without a refill. Five leave a
  // third, drawn after one refill that also brings back the avoided a1 and b1.
  for (const Case& c : {Case{4, {"c1", "d1"}, 0}, Case{5, {"c1", "d1", "a1", "b1"}, 1}}) {
    SCOPED_TRACE(c.sectionCount);
    // Clears the lines of the previous case, so that the refill count belongs to this one alone.
    log.Clear();
    progression.levels = {Level(c.sectionCount, 1)};
    const Names names = NamesOf(Generate(0, 6, &previous));
    const std::set<std::string> middle(names.begin() + 1, names.end() - 1);
    if (c.refills == 0) {
      EXPECT_EQ(middle, c.expectedMiddle);
    } else {
      // c1 and d1 first, then the refilled class gives one of the four.
      EXPECT_EQ(std::set<std::string>(names.begin() + 1, names.begin() + 3), (std::set<std::string>{"c1", "d1"}));
      EXPECT_TRUE(c.expectedMiddle.count(names[3]));
    }
    EXPECT_EQ(log.Count("No more section with diff 1"), c.refills);
  }
}

}  // namespace
}  // namespace sky
