#include <gtest/gtest.h>

#include "enemies/enemies_fixture.h"
#include "player/player.h"

namespace sky {
namespace {

// The fight decides the run: kills pay, the countdown brings the boss, its death wins.
class RunEnd : public test::EnemiesFixture {
 protected:
  RunEnd() { progression.levels.front().levelDuration = 1; }
};

TEST_F(RunEnd, KillsByTheShotsPayAndOtherDeathsPayNothing) {
  Player* player = Play();
  Shoot(*Spawn(plane, {0, 6, 10}), 1000);
  EXPECT_EQ(player->levelHandler->CurrentXp(), 3);
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 1);
  Spawn(plane, {3, 6, 10})->damageable->Kill();  // no killer: a despawn or a self-destruction
  EXPECT_EQ(player->levelHandler->CurrentXp(), 3);
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 1);
}

TEST_F(RunEnd, TheCountdownBringsOneBossAndItsDeathWins) {
  Play();
  StepFrames(49);
  EXPECT_EQ(spawner->Boss(), nullptr);
  StepFrames(2);
  AI* bossUnit = spawner->Boss();
  ASSERT_NE(bossUnit, nullptr);
  // A revive restarts the countdown; its end brings no second boss.
  core->CurrentPlayer()->damageable->Kill();
  EXPECT_STREQ(StateName(), "GS_GAME_OVER");
  EXPECT_FALSE(spawner->Started());
  core->Revive();
  StepFrames(60);
  EXPECT_EQ(spawner->Boss(), bossUnit);
  int bosses = 0;
  for (const Ref<AI>& ai : registry->Ais()) bosses += ai.get() == bossUnit;
  EXPECT_EQ(bosses, 1);
  bossUnit->damageable->Kill();  // whoever kills it
  EXPECT_STREQ(StateName(), "GS_WON");
  EXPECT_FALSE(spawner->Started());
  EXPECT_EQ(log.Count("VICTORY"), 1);
}

TEST_F(RunEnd, ABossDyingAfterThePlayerDoesNotWin) {
  Play();
  StepFrames(51);
  ASSERT_NE(spawner->Boss(), nullptr);
  core->CurrentPlayer()->damageable->Kill();
  spawner->Boss()->damageable->Kill();
  EXPECT_STREQ(StateName(), "GS_GAME_OVER");
  EXPECT_EQ(log.Count("VICTORY"), 0);
}

}  // namespace
}  // namespace sky
