/*
 * Checks what a warm-up leaves behind: the player, section, camera and timer it sets up, the level
 * definition and seed it picks, and the traces of an earlier run it clears. The tests call Warmup
 * on the fixture's controller and read the results from the objects around it. Values that come
 * from the player's item are read after one frame has run.
 */
#include <gtest/gtest.h>

#include "core/core_test_support.h"

namespace sky {
namespace {

class CoreWarmup : public test::CoreFixture {};

TEST_F(CoreWarmup, BuildsTheRunBehindTheMenu) {
  int warmups = 0;
  core->onWarmup.Add([&] { ++warmups; });
  core->Warmup(0);
  EXPECT_STREQ(StateName(), "GS_WARMUP");
  EXPECT_EQ(warmups, 1);

  Player* player = CurrentPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->transform().parent(), dynamicCont);
  EXPECT_EQ(player->transform().position(), glm::vec3(0, 6, 0));
  EXPECT_FALSE(player->Started());
  EXPECT_TRUE(player->planeController->Started()) << "the plane wanders behind the menu";
  ASSERT_NE(builder->CurrentSection(), nullptr);
  EXPECT_EQ(builder->CurrentSection()->gameObject().name(), "initial");
  EXPECT_EQ(builder->CurrentSection()->transform().parent(), dynamicCont);
  EXPECT_EQ(cam->followTarget.get(), player);
  // The camera is put straight on the player, with no glide from its old place.
  EXPECT_EQ(cam->transform().position(), player->transform().position());
  EXPECT_EQ(timer->TimeRemaining(), LevelTimeController::kNoCountdown);

  StepFrames(1);
  EXPECT_EQ(player->damageable->InitHp(), 100) << "health from the plane's own item";
  EXPECT_EQ(player->damageable->CurrentHp(), 100);
  EXPECT_FLOAT_EQ(player->planeController->forwardSpeed, 10);
}

TEST_F(CoreWarmup, PicksTheDefinitionCoveringTheIndex) {
  // The first definition covers levels 0 and 1, the second 2 to 4. Level 7 lies beyond both, so
  // the last definition serves it, and its index within that definition is 7 - 2 = 5.
  progression.levels = {Level(2), Level(3, 3, 45)};
  core->Warmup(7);
  EXPECT_EQ(core->CurrentLevelIdx(), 7);
  EXPECT_EQ(core->CurrentLevelDef(), &progression.levels[1]);
  EXPECT_EQ(core->CurrentLevelDeltaIdx(), 5);
}

TEST_F(CoreWarmup, SeedIsKeptForTheSameIndexOnlyWhenLevelsAreReplayed) {
  progression.levels = {Level(1, 5), Level(1, 5)};
  progression.removePreviousSectionsForNextGame = true;
  struct Step {
    int64_t index;
    bool replay;
    bool sameSeed;
    bool remembersPrevious;
  };
  // The first warm-up of level 0 counts as the same index: it plays the seed drawn at creation.
  const Step steps[] = {{0, true, true, false}, {0, true, true, false}, {0, false, false, false},
                        {1, true, false, true}, {1, true, true, false}};
  int seed = core->currentSeed;
  std::vector<Ref<Section>> sections;
  // True after a step that avoided earlier sections. The step after it has the same seed but
  // nothing to avoid, so its sections need not match and are not compared. With this table only
  // the second step makes the comparison.
  bool avoidedBefore = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "index " << s.index << " replay " << s.replay);
    progression.replaySameLevelsAfterGameOver = s.replay;
    // Present but empty: avoids nothing, and shows whether the builder was asked to remember.
    builder->previousSectionsToRemove = std::vector<Ref<Section>>{};
    core->Warmup(s.index);
    EXPECT_EQ(core->currentSeed == seed, s.sameSeed);
    // Only the move from level 0 to level 1 fills the list, with the sections just played;
    // repeating an index leaves it empty, whether or not the seed is kept.
    EXPECT_EQ(!builder->previousSectionsToRemove->empty(), s.remembersPrevious);
    if (s.remembersPrevious) {
      EXPECT_EQ(*builder->previousSectionsToRemove, sections);
    }
    if (s.sameSeed && !sections.empty() && !avoidedBefore) {
      EXPECT_EQ(builder->CurrentLevelPrefabs(), sections) << "same seed, same sections";
    }
    seed = core->currentSeed;
    sections = builder->CurrentLevelPrefabs();
    avoidedBefore = s.remembersPrevious;
  }
}

TEST_F(CoreWarmup, EveryWarmupStartsTheRunAfresh) {
  core->Warmup(0);
  StepFrames(1);
  core->Go();
  Ref<Player> first(CurrentPlayer());
  score->IncScore(7, nullptr, ScoreType::DEFAULT_SCORE);
  core->currenciesController.WinCurrency(4, nullptr);
  first->damageable->Kill();
  ASSERT_STREQ(StateName(), "GS_GAME_OVER");
  core->Revive();
  ASSERT_TRUE(core->ReviveDone());

  core->Warmup(0);
  StepFrames(1);
  // A reference to a destroyed object reads as false, so this shows that the old player was
  // removed and not reused.
  EXPECT_FALSE(first) << "the last run's player is gone";
  ASSERT_NE(CurrentPlayer(), nullptr);
  EXPECT_EQ(dynamicCont->childCount(), 2) << "one section and one player";
  EXPECT_EQ(score->Score(), 0);
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 0);
  EXPECT_FALSE(core->ReviveDone());
  EXPECT_TRUE(core->CanRevive());
}

TEST_F(CoreWarmup, WithoutALevelListNothingIsBuilt) {
  progression.levels.clear();
  core->Warmup(0);
  // The state is null and not GS_WARMUP: the missing definition stops the warm-up before it enters
  // a state.
  EXPECT_EQ(State(), nullptr);
  EXPECT_EQ(CurrentPlayer(), nullptr);
  EXPECT_TRUE(log.Contains("No level definition for level 0: the level list is empty"));
}

}  // namespace
}  // namespace sky
