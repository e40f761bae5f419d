/*
 * Checks the camera rig that follows the plane: it jumps to the plane on Setup, then glides frame
 * by frame to a point ahead of it, turns with it only on request, and sets animator triggers for
 * the phases of a run. The fixture builds the plane and the rig, each test adjusts the rig's
 * options and calls Setup before anything else on it, and the last test exercises the rotation
 * smoothing on its own.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/cam_controller.h"
#include "core/core_def_provider.h"
#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"
#include "player/player.h"
#include "support/test_world.h"

namespace sky {
namespace {

class CamRig : public test::TestWorld {
 protected:
  CamRig() {
    GameObject* root = Make("Game");
    root->AddComponent<CoreDefProvider>()->coreDef = &def;
    player = Make("Plane", &root->transform())->AddComponent<Player>();
    player->transform().SetPosition({3, 6, -2});
    player->transform().SetRotation(Euler(0, 90, 0));  // facing +x
    rigObject = Make("Rig");
    rig = rigObject->AddComponent<CamController>();
    rig->targetForwardDelta = 4;
    rig->smoothTime = 0.2f;
  }
  // Only the trigger test calls this, so in the other tests the rig runs with no animator
  // assigned.
  Animator* AddAnimator() {
    auto* anim = rigObject->AddComponent<Animator>();
    anim->controller = test::ShippedAssets().Resource<AnimatorController>("animators/cam_rig");
    rig->anim = Ref<Animator>(anim);
    return anim;
  }
  CoreDef def;
  Player* player = nullptr;
  GameObject* rigObject = nullptr;
  CamController* rig = nullptr;
};

TEST_F(CamRig, StartsOnThePlaneThenSettlesAheadOfItWithoutOvershoot) {
  // Starts far away so that the exact comparison after Setup proves a jump and not a glide.
  rig->transform().SetPosition({50, 50, 50});
  rig->Setup(player);
  EXPECT_EQ(rig->transform().position(), glm::vec3(3, 6, -2));
  // The plane's position plus targetForwardDelta, 4, along its +x heading.
  const glm::vec3 aimPoint(7, 6, -2);
  float lastX = 3;
  for (int i = 0; i < 100; ++i) {
    StepFrames(1);
    const float x = rig->transform().position().x;
    EXPECT_GE(x, lastX);
    EXPECT_LE(x, aimPoint.x + 1e-4f);
    lastX = x;
  }
  EXPECT_LT(glm::length(rig->transform().position() - aimPoint), 1e-3f);
  EXPECT_EQ(rig->transform().rotation(), Identity()) << "followRotation is off";
}

TEST_F(CamRig, FollowsTheTurnWhenAsked) {
  rig->followRotation = true;
  rig->Setup(player);
  StepFrames(150);
  EXPECT_LT(Angle(rig->transform().rotation(), player->transform().rotation()), 0.1f);
}

TEST_F(CamRig, WithoutAnAnimatorThePhasesDoNothingButTheRigStillFollows) {
  rig->Setup(player);
  rig->Go();
  rig->Win();
  rig->GameOver();
  StepFrames(50);
  EXPECT_GT(rig->transform().position().x, 3.5f);
}

TEST_F(CamRig, PhaseTriggersFollowTheAuthoredAnimations) {
  Animator* anim = AddAnimator();
  ASSERT_NE(anim->controller, nullptr);
  struct Case {
    bool hasWin, hasGameOver;
    bool winSet, gameOverSet;
  };
  for (const Case& c : {Case{false, false, false, false}, Case{true, true, true, true}, Case{true, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.hasWin << c.hasGameOver);
    rig->hasWinAnim = c.hasWin;
    rig->hasGameOverAnim = c.hasGameOver;
    rig->Setup(player);
    // No frame is stepped in this loop, so no animator update can consume a trigger before it is
    // read.
    EXPECT_TRUE(anim->IsTriggerSet("Reset"));
    rig->Win();
    rig->GameOver();
    EXPECT_EQ(anim->IsTriggerSet("Win"), c.winSet);
    EXPECT_EQ(anim->IsTriggerSet("GameOver"), c.gameOverSet);
    rig->Setup(player);
    EXPECT_FALSE(anim->IsTriggerSet("Win")) << "a new run clears the last one's phases";
    EXPECT_FALSE(anim->IsTriggerSet("GameOver"));
  }
}

TEST(CamSmoothDampQuaternion, ClosesTheAngleSmoothly) {
  const glm::quat target = Euler(0, 120, 0);
  glm::quat current = Identity();
  float velocity = 0;
  float lastAngle = 120;
  for (int i = 0; i < 200; ++i) {
    // `velocity` is both read and written, so it must carry over from step to step. Infinity
    // leaves the speed uncapped, and 200 steps of 0.02 s span twenty smoothing times.
    current = CamController::SmoothDampQuaternion(current, target, velocity, 0.2f, kInfinity, 0.02f);
    const float a = Angle(current, target);
    EXPECT_LE(a, lastAngle + 1e-3f);
    lastAngle = a;
  }
  EXPECT_LT(lastAngle, 0.2f);
  float v = 0;
  // With no angle left and no velocity the result must be exactly the target, so a settled camera
  // does not creep.
  EXPECT_EQ(CamController::SmoothDampQuaternion(target, target, v, 0.2f, kInfinity, 0.02f), target);
}

}  // namespace
}  // namespace sky
