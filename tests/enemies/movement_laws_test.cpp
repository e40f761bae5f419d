/*
 * Tests the movement behaviours as plain calculations: given the player, UpdateMove() returns a
 * direction and a speed, and nothing is moved. No run is started and no frame is stepped; each
 * test adds the behaviours it needs to a bare unit, places both sides and calls UpdateMove()
 * directly. Chase and flee measure over the ground only, while the behaviour that picks between
 * them measures in three dimensions and hands the call on to one of the two.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "enemies/ai_behaviour_chase.h"
#include "enemies/ai_behaviour_flee.h"
#include "enemies/ai_behaviour_flee_and_chase.h"
#include "enemies/enemies_fixture.h"
#include "player/player.h"

namespace sky {
namespace {

// A unit and the player it reacts to, both placed by hand.
class MovementLaws : public test::EnemiesFixture {
 protected:
  MovementLaws() {
    target = Make("Target", &root->transform())->AddComponent<Player>();
    unit = Make("Unit", &root->transform());
  }
  void Place(const glm::vec3& unitAt, const glm::vec3& targetAt) {
    unit->transform().SetPosition(unitAt);
    target->transform().SetPosition(targetAt);
  }
  Player* target = nullptr;
  GameObject* unit = nullptr;
};

TEST_F(MovementLaws, ChaseNeedsMoreThanItsMinimumDistanceToPush) {
  auto* chase = unit->AddComponent<AIBehaviourChase>();
  chase->chaseSpeed = 7;
  chase->chaseMinDist = 4;
  struct Case {
    float distance;
    float speed;
  };
  // At exactly 4 the speed is still 0, so the limit itself does not count as far enough. The
  // direction is returned even when the speed is 0, so the unit keeps facing the player.
  for (const Case c : {Case{4.0f, 0.0f}, Case{4.01f, 7.0f}, Case{1.0f, 0.0f}, Case{30.0f, 7.0f}}) {
    SCOPED_TRACE(c.distance);
    // The height between them does not count: only the ground distance.
    Place({0, 20, 0}, {c.distance, 6, 0});
    const AiMove m = chase->UpdateMove(*target);
    EXPECT_FLOAT_EQ(m.speed, c.speed);
    EXPECT_NEAR(glm::length(m.dir - glm::vec3(1, 0, 0)), 0, 1e-6f) << "facing the player over the ground";
  }
}

TEST_F(MovementLaws, FleeSpeedFallsLinearlyBetweenItsTwoDistances) {
  auto* flee = unit->AddComponent<AIBehaviourFlee>();
  flee->fleeMinSpeed = 2;
  flee->fleeMaxSpeed = 8;
  flee->fleeMaxSpeedMinDist = 10;
  flee->fleeMinSpeedMaxDist = 30;
  struct Case {
    float distance;
    float speed;
  };
  // Between 10 and 30 the speed runs from 8 down to 2: at 20, halfway, it is 8 - 6 x 0.5 = 5.
  // Nearer or farther it stays at the end values.
  for (const Case c : {Case{5, 8}, Case{10, 8}, Case{20, 5}, Case{30, 2}, Case{50, 2}}) {
    SCOPED_TRACE(c.distance);
    Place({0, 0, 0}, {0, 6, c.distance});
    const AiMove m = flee->UpdateMove(*target);
    EXPECT_FLOAT_EQ(m.speed, c.speed);
    EXPECT_NEAR(glm::length(m.dir - glm::vec3(0, 0, -1)), 0, 1e-6f) << "away from the player";
  }
  // Equal bounds: always at full speed.
  flee->fleeMinSpeedMaxDist = 10;
  for (float distance : {5.0f, 10.0f, 40.0f}) {
    Place({0, 0, 0}, {0, 6, distance});
    EXPECT_FLOAT_EQ(flee->UpdateMove(*target).speed, 8) << distance;
  }
}

// The offset over the ground has length zero and cannot be normalised, so the direction must be
// exactly zero and not NaN. The flee speed is still the full 8, as distance 0 counts as closest.
TEST_F(MovementLaws, StandingOnThePlayersGroundPointGivesNoDirection) {
  auto* chase = unit->AddComponent<AIBehaviourChase>();
  chase->chaseSpeed = 7;
  auto* flee = unit->AddComponent<AIBehaviourFlee>();
  flee->fleeMaxSpeed = 8;
  Place({3, 0, -2}, {3, 6, -2});
  EXPECT_EQ(chase->UpdateMove(*target).dir, glm::vec3(0));
  EXPECT_EQ(flee->UpdateMove(*target).dir, glm::vec3(0));
  EXPECT_FLOAT_EQ(flee->UpdateMove(*target).speed, 8);
}

TEST_F(MovementLaws, FleeAndChaseSwitchesOnTheDistanceInThreeDimensions) {
  auto* chase = unit->AddComponent<AIBehaviourChase>();
  chase->chaseSpeed = 6;
  auto* flee = unit->AddComponent<AIBehaviourFlee>();
  // Equal speeds make the flee speed independent of the distance, so 9 always tells flee and 6
  // tells chase.
  flee->fleeMinSpeed = flee->fleeMaxSpeed = 9;
  auto* both = unit->AddComponent<AIBehaviourFleeAndChase>();
  // This is the distance at which the combined behaviour switches, apart from the chase's own
  // field of the same name.
  both->chaseMinDist = 10;
  both->chase = Ref<AIBehaviourChase>(chase);
  both->flee = Ref<AIBehaviourFlee>(flee);
  struct Case {
    const char* what;
    glm::vec3 unitAt;
    float speed;
    float dirZ;
  };
  const Case cases[] = {
      {"far over the ground: chases", {0, 6, -20}, 6, 1},
      {"close over the ground and at its height: flees", {0, 6, -5}, 9, -1},
      // 5 units away over the ground but 20 above: 20.6 in 3D.
      {"high above, close over the ground: still chases", {0, 26, -5}, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.unitAt, {0, 6, 0});
    const AiMove m = both->UpdateMove(*target);
    EXPECT_FLOAT_EQ(m.speed, c.speed);
    // The unit stands on the -z side of the player, so +1 is toward the player and -1 away.
    EXPECT_FLOAT_EQ(m.dir.z, c.dirZ);
  }
}

}  // namespace
}  // namespace sky
