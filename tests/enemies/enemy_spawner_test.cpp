/*
 * Drives the wave spawner inside a running game: when a group comes, how many units it has, where
 * they are placed, and what changes once the boss is out. The tests edit the fixture's definitions
 * in place during the run, and the spawner uses the new values from its next call or frame on.
 * Time moves in frames of 0.02 s, so 50 frames are one second. Delays count from `lastSpawn`,
 * which several tests read to see whether the delay was restarted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemies_fixture.h"
#include "engine/math/quaternion_math.h"
#include "player/player.h"

namespace sky {
namespace {

// A run in play with the waves of one plane at a time, the player at (0, 6, 0) heading +z.
class EnemySpawner : public test::EnemiesFixture {
 protected:
  // The identity rotation makes "ahead" the +z axis, which the expected positions below rely on.
  void SetUp() override {
    player = Play();
    player->transform().SetRotation(Identity());
  }
  // The run level is the exponent of the three scaling factors: at level 2 a factor of 0.9 counts
  // as 0.81.
  void AtRunLevel(int level) { player->levelHandler->SetLevel(level); }
  Player* player = nullptr;
};

TEST_F(EnemySpawner, DelayCapAndGroupSizeScaleWithTheRunLevel) {
  struct Case {
    const char* what;
    int runLevel;
    float delayMod, capMod, groupRatio;
    int levelCap, drawnSize;
    float delay;
    int cap, groupSize;
  };
  const Case cases[] = {
      {"at the first run level nothing scales", 0, 0.9f, 1.1f, 1.5f, 20, 3, 2.0f, 20, 3},
      {"delay 2 x 0.9^2, group 3 x 1.5^2 = 6.75", 2, 0.9f, 1.1f, 1.5f, 20, 3, 1.62f, 24, 6},
      {"cap 20 x 1.1^3 = 26.62, held to the global 25", 3, 0.9f, 1.1f, 1.0f, 20, 3, 1.458f, 25, 3},
      {"a size scaled below one gives no unit", 2, 1.0f, 1.0f, 0.5f, 20, 1, 2.0f, 20, 0},
  };
  // Cap and group size are cut toward zero after scaling: at level 2 the cap is 20 x 1.1^2 = 24.2,
  // so 24, and a drawn size of 1 at ratio 0.5 is 0.25, so no unit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    waves.spawnDelayModPlayerLvl = c.delayMod;
    waves.maxAisModPlayerLvl = c.capMod;
    waves.groupSizeRatioPlayerLevel = c.groupRatio;
    waves.maxAis = c.levelCap;
    AtRunLevel(c.runLevel);
    EXPECT_NEAR(spawner->GetSpawnDelay(), c.delay, 1e-5f);
    EXPECT_EQ(spawner->GetMaxAis(), c.cap);
    EXPECT_EQ(spawner->GetGroupSize(c.drawnSize), c.groupSize);
  }
}

TEST_F(EnemySpawner, AGroupComesOnceMoreThanTheDelayHasPassed) {
  waves.spawnDelayModPlayerLvl = 0.9f;
  AtRunLevel(2);  // 1.62 s
  StepFrames(81);  // 1.62 s: not more than the delay yet
  EXPECT_EQ(registry->Count(), 0);
  StepFrames(1);
  EXPECT_EQ(registry->Count(), 1);
  StepFrames(81);
  EXPECT_EQ(registry->Count(), 1) << "the delay runs again from the group";
  StepFrames(1);
  EXPECT_EQ(registry->Count(), 2);
}

// A drawn size of 1 becomes 0.25 and then 0. The draw still counts as a group; otherwise the
// spawner would draw again on each frame.
TEST_F(EnemySpawner, AGroupScaledToNothingStillRestartsTheDelay) {
  waves.groupSizeRatioPlayerLevel = 0.5f;
  AtRunLevel(2);
  // 101 frames are 2.02 s, the first frame past the delay of 2 s, and that is the time `lastSpawn`
  // must hold.
  StepFrames(101);
  EXPECT_EQ(registry->Count(), 0);
  EXPECT_NEAR(spawner->lastSpawn, 2.02f, 1e-4f);
}

TEST_F(EnemySpawner, AtTheCapTheNextGroupFollowsTheFirstFrameAfterADeath) {
  waves.maxAis = 2;
  waves.spawnDelay = 0.5f;
  // 60 frames are 1.2 s: with a delay of 0.5 s the groups come at 0.52 s and 1.04 s, which fills
  // the cap of 2.
  StepFrames(60);
  ASSERT_EQ(registry->Count(), 2);
  const float lastGroup = spawner->lastSpawn;
  StepFrames(60);
  EXPECT_EQ(registry->Count(), 2) << "held at the cap";
  // Being held at the cap must not move `lastSpawn`. The delay has then long run out when a place
  // becomes free, so one frame is enough below.
  EXPECT_FLOAT_EQ(spawner->lastSpawn, lastGroup);
  registry->Ais().front()->damageable->Kill();
  EXPECT_EQ(registry->Count(), 1);
  StepFrames(1);
  EXPECT_EQ(registry->Count(), 2);
}

TEST_F(EnemySpawner, AnEmptyPoolDrawsNothingAndKeepsTrying) {
  waves.aiPool.clear();
  // 3 s, well past the delay of 2 s, so draws were due and found nothing.
  StepFrames(150);
  EXPECT_EQ(registry->Count(), 0);
  EXPECT_FLOAT_EQ(spawner->lastSpawn, 0) << "the delay is not restarted";
  waves.aiPool = bossWaves.aiPool;
  StepFrames(1);
  EXPECT_EQ(registry->Count(), 1) << "drawn again on the next frame";
}

// The box reaches 15 to each side of the player on x and z, and a position's height is left alone.
TEST_F(EnemySpawner, PositionsAreDrawnAheadAndKeptInTheBox) {
  struct Case {
    const char* what;
    glm::vec3 candidate, kept;
  };
  const Case cases[] = {
      {"40 ahead, a box 30 deep: pulled to its face at its own height", {0, 40, 40}, {0, 40, 15}},
      {"inside the box, faces included: untouched", {15, 6, -15}, {15, 6, -15}},
      {"beside and behind: each of x and z to the box", {-20, 0, -16}, {-15, 0, -15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(spawner->ClampOnSpawnRect(c.candidate), c.kept);
  }
  // Equal bounds fix the distance, so the position can be foretold: 40 ahead is z = 40, which the
  // box pulls back to 15.
  def.aiSpawnDef.spawnDistMin = def.aiSpawnDef.spawnDistMax = 40;
  EXPECT_EQ(spawner->GetAiSpawnPos(), glm::vec3(0, 6, 15)) << "straight ahead, no cone";
  def.aiSpawnDef.spawnDistMin = def.aiSpawnDef.spawnDistMax = 10;
  def.aiSpawnDef.spawnAngleForwardMax = 30;
  // The angle is random, so many draws are tested against limits. At distance 10 each point lies
  // within the box, so clamping cannot change the radius that is measured.
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 p = spawner->GetAiSpawnPos();
    EXPECT_NEAR(std::hypot(p.x, p.z), 10, 1e-4f);
    EXPECT_LE(std::abs(std::atan2(p.x, p.z)), glm::radians(30.0f) + 1e-5f) << "inside the cone";
  }
}

TEST_F(EnemySpawner, AGroupGathersAroundItsBasePosition) {
  // At 12 ahead, with offsets of up to 1, the group stays inside the box's face at 15, so clamping
  // does not distort the spread.
  def.aiSpawnDef.spawnDistMin = def.aiSpawnDef.spawnDistMax = 12;
  spawner->SpawnAiGroup(tank, 6);
  const std::vector<Ref<AI>>& group = registry->Ais();
  ASSERT_EQ(group.size(), 6u);
  const glm::vec3 base = group[0]->transform().position();
  EXPECT_NEAR(base.z, 12, 1e-4f);
  for (size_t i = 1; i < group.size(); ++i) {
    const glm::vec3 p = group[i]->transform().position();
    EXPECT_LE(std::abs(p.x - base.x), 1.0f);
    EXPECT_LE(std::abs(p.z - base.z), 1.0f);
  }
}

TEST_F(EnemySpawner, OneBossARunAndItsPhaseSpawnsAtTheBoss) {
  AI* tankEscort = tank;
  // Planes come with the ordinary waves; a tank as escort shows by its name that the boss pool was
  // used.
  bossWaves.aiPool.front().element.prefab = Ref<AI>(tankEscort);
  bossWaves.spawnDelay = 0.5f;
  int announced = 0;
  spawner->onSpawnBoss.Add([&](AI*) { ++announced; });
  AI* first = spawner->SpawnBoss();
  ASSERT_NE(first, nullptr);
  // The refused second call returns null, keeps the first boss and announces nothing.
  EXPECT_EQ(spawner->SpawnBoss(), nullptr);
  EXPECT_EQ(spawner->Boss(), first);
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(first->destroyIfTooFar);
  EXPECT_EQ(spawner->CurrentSpawnDef(), &bossWaves);
  first->transform().SetPosition({7, 6, 9});
  // With its flight switched off the boss stays at (7, 9) over the ground until the escort is
  // placed.
  first->planeController->SetEnabled(false);
  glm::vec3 placed(0);
  // Records the position at the moment of the spawn, before later steps can move the unit.
  spawner->onSpawnAi.Add([&](AI* ai) { placed = ai->transform().position(); });
  // 26 frames are 0.52 s, just past the boss phase's delay of 0.5 s.
  StepFrames(26);
  ASSERT_EQ(registry->Count(), 2);
  const AI* escort = registry->Ais().back().get();
  EXPECT_EQ(escort->gameObject().name().rfind("Tank", 0), 0u) << "drawn from the boss-phase pool";
  EXPECT_EQ(glm::vec2(placed.x, placed.z), glm::vec2(7, 9)) << "at the boss";
}

}  // namespace
}  // namespace sky
