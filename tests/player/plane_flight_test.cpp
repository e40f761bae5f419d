/*
 * Drives planes through simulated frames and compares heading, position and bank with values
 * worked out by hand. The fixture's plane has a forward speed of 0, so a heading test is not mixed
 * with movement. A test sets a target direction, steps frames and then reads the transform,
 * because the turn happens in the step and not in the setter. The numbers rest on a step of 0.02
 * s: 90 degrees per second is 1.8 degrees a step.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/quaternion_math.h"
#include "engine/physics/rigidbody.h"
#include "player/fixed_rotation.h"
#include "player/plane_aim.h"
#include "player/plane_controller.h"
#include "support/test_world.h"

namespace sky {
namespace {

class PlaneFlight : public test::TestWorld {
 protected:
  PlaneFlight() {
    planeObject = Make("Plane");
    planeObject->transform().SetPosition({0, 6, 0});
    plane = planeObject->AddComponent<PlaneController>();
    plane->rotationSpeed = 90;
    plane->forwardSpeed = 0;
    plane->SetStarted(true);
  }
  float Heading() const { return EulerAngles(planeObject->transform().rotation()).y; }
  GameObject* planeObject = nullptr;
  PlaneController* plane = nullptr;
};

// Steps 1, 25 and 49 must read 1.8, 45 and 88.2 degrees, which shows a constant rate rather than
// one that eases out near the target.
TEST_F(PlaneFlight, TurnsAtTheRateLimitAndReachesTheHeadingInFiftySteps) {
  plane->SetTargetDir({1, 0, 0});
  for (int step = 1; step <= 50; ++step) {
    StepFrames(1);
    if (step == 1 || step == 25 || step == 49) {
      EXPECT_NEAR(Heading(), 1.8f * step, 1e-3f) << step;
    }
  }
  EXPECT_NEAR(Heading(), 90, 1e-2f);
  EXPECT_NEAR(glm::dot(planeObject->transform().forward(), glm::vec3(1, 0, 0)), 1, 1e-6f);
  StepFrames(10);
  EXPECT_NEAR(Heading(), 90, 1e-3f) << "no overshoot";
}

// The rate limit alone could move the plane 0.02 degrees in the one step, so landing on 0.1 or
// 0.15 proves the snap. A target 0.2 degrees away is outside the snap range and gets the normal
// 0.02.
TEST_F(PlaneFlight, SnapsOntoAHeadingWithinAboutASixthOfADegree) {
  plane->rotationSpeed = 1;  // 0.02 degrees per step
  struct Case {
    float targetDegrees;
    float afterOneStep;
    bool exact;
  };
  for (const Case& c : {Case{0.1f, 0.1f, true}, Case{0.15f, 0.15f, true}, Case{0.2f, 0.02f, false}}) {
    SCOPED_TRACE(c.targetDegrees);
    // Starting from identity makes the target angle equal to the angle still to turn.
    planeObject->transform().SetRotation(Identity());
    const glm::vec3 dir = AngleAxis(c.targetDegrees, {0, 1, 0}) * glm::vec3(0, 0, 1);
    plane->SetTargetDir(dir);
    StepFrames(1);
    EXPECT_NEAR(Heading(), c.afterOneStep, 5e-3f);
    if (c.exact) {
      EXPECT_EQ(planeObject->transform().rotation(), LookRotation(dir));
    }
  }
}

// Opposite directions leave the side of the turn open, so the first check measures the total angle
// and not its sign. 100 steps of 1.8 degrees cover the 180.
TEST_F(PlaneFlight, AHeadingStraightBehindStillTurnsAtTheLimitedRate) {
  plane->SetTargetDir({0, 0, -1});
  StepFrames(1);
  EXPECT_NEAR(Angle(planeObject->transform().rotation(), Identity()), 1.8f, 1e-2f);
  StepFrames(99);
  EXPECT_NEAR(glm::dot(planeObject->transform().forward(), glm::vec3(0, 0, -1)), 1, 1e-5f);
}

TEST_F(PlaneFlight, AZeroHeadingKeepsTheCurrentOne) {
  planeObject->transform().SetRotation(Euler(0, 30, 0));
  plane->SetTargetDir({0, 0, 0});
  StepFrames(5);
  EXPECT_NEAR(Heading(), 30, 1e-3f);
}

TEST_F(PlaneFlight, FliesForwardAtItsHeightWithOrWithoutABody) {
  for (bool withBody : {false, true}) {
    SCOPED_TRACE(withBody);
    GameObject* go = Make("Flyer");
    go->transform().SetPosition({0, 6, 0});
    auto* flyer = go->AddComponent<PlaneController>();
    if (withBody) flyer->body = Ref<Rigidbody>(go->AddComponent<Rigidbody>());
    flyer->forwardSpeed = 10;
    // Without any turning, the tilted rotation set below stays in place for the whole flight.
    flyer->rotationSpeed = 0;
    flyer->SetTargetDir({0, 1, 1});  // a climbing heading: the climb is ignored
    go->transform().SetRotation(LookRotation({0, 1, 1}));
    flyer->SetStarted(true);
    StepFrames(50);
    const glm::vec3 p = go->transform().position();
    EXPECT_FLOAT_EQ(p.y, 6);
    // The tilted forward vector is (0, 0.707, 0.707). Dropping its climb does not stretch the rest
    // back to length 1, so one second at speed 10 covers 7.07 units.
    EXPECT_NEAR(p.z, 50 * 0.02f * 10 * glm::sqrt(0.5f), 1e-3f);
  }
}

TEST_F(PlaneFlight, StandsStillButTurnsAtZeroSpeedAndNotAtAllBeforeItStarts) {
  plane->SetStarted(false);
  plane->SetTargetDir({1, 0, 0});
  StepFrames(10);
  EXPECT_NEAR(Heading(), 0, 1e-4f);
  plane->SetStarted(true);
  StepFrames(10);
  EXPECT_NEAR(Heading(), 18, 1e-3f);
  EXPECT_EQ(planeObject->transform().position(), glm::vec3(0, 6, 0));
}

TEST_F(PlaneFlight, BanksIntoATurnAndLevelsOutAfterIt) {
  Transform* rolling = &Make("Body", &planeObject->transform())->transform();
  plane->rollingCont = Ref<Transform>(rolling);
  plane->maxRollAngle = 30;
  plane->rollSpeed = 100;  // 2 degrees per step
  // Maps the angle to a signed one, so that 330 reads as -30.
  auto roll = [&] {
    float z = EulerAngles(rolling->localRotation()).z;
    return z > 180 ? z - 360 : z;
  };
  plane->SetTargetDir({1, 0, 0});  // a right turn: 50 steps
  StepFrames(1);
  // At 2 degrees a step the limit of 30 is reached after 15 steps, so by step 21 the roll has been
  // held for a while.
  StepFrames(20);
  EXPECT_NEAR(roll(), -30, 1e-3f) << "right wing down, held at the limit";
  EXPECT_NEAR(plane->currentRollAngle, -30, 1e-4f);
  StepFrames(29);
  StepFrames(5);  // straight again
  // Five steps after the turn ends, 10 of the 30 degrees are gone. The tolerance allows one step
  // either way.
  EXPECT_NEAR(plane->currentRollAngle, -20, 2.01f);
  StepFrames(20);
  EXPECT_NEAR(roll(), 0, 1e-3f);

  plane->SetTargetDir({0, 0, 1});  // back left
  StepFrames(10);
  EXPECT_GT(plane->currentRollAngle, 0);
}

TEST_F(PlaneFlight, TheAimMarkerSlidesOutAndStretchesWithTheStick) {
  Transform* marker = &Make("Aim", &planeObject->transform())->transform();
  auto* aim = planeObject->AddComponent<PlaneAim>();
  aim->aim = Ref<Transform>(marker);
  aim->minDist = 1;
  aim->maxDist = 3;
  aim->minScale = 0.5f;
  aim->maxScale = 1.5f;
  struct Case {
    glm::vec3 dir;
    glm::vec3 position;
    float zScale;
  };
  // The length of dir, capped at 1, blends both ranges: 0.5 gives distance 2 and scale 1, and 2
  // counts as 1. A zero dir still places the marker, at the minimum distance ahead.
  const Case cases[] = {{{0.5f, 0, 0}, {2, 0, 0}, 1}, {{0, 0, 2}, {0, 0, 3}, 1.5f}, {{0, 0, -0.0f}, {0, 0, 1}, 0.5f}};
  for (const Case& c : cases) {
    aim->UpdateDir(c.dir);
    StepFrames(1);
    EXPECT_NEAR(glm::length(marker->localPosition() - c.position), 0, 1e-5f);
    EXPECT_FLOAT_EQ(marker->localScale().z, c.zScale);
  }
}

TEST_F(PlaneFlight, AFixedRotationIgnoresItsParentsTurn) {
  // Made inactive so that rotationEuler is set before the component first runs.
  GameObject* shadow = Make("Shadow", &planeObject->transform(), false);
  shadow->AddComponent<FixedRotation>()->rotationEuler = {90, 0, 0};
  shadow->SetActive(true);
  plane->SetTargetDir({1, 0, 0});
  StepFrames(20);
  EXPECT_LT(Angle(shadow->transform().rotation(), Euler(90, 0, 0)), 1e-3f);
}

}  // namespace
}  // namespace sky
