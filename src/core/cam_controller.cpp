/*
 * Keeps a camera rig on a point ahead of the player and passes run phases to its animator. Setup
 * picks the player and places the rig, then FixedUpdate does the following. posVelocity and
 * angularVelocity carry the smoothing state from one step to the next, so each must be changed
 * only by its own smoothing.
 */
#include "core/cam_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/time/time.h"
#include "player/player.h"

namespace sky {

void CamController::Setup(Player* target) {
  followTarget = Ref<Player>(target);
  // Jumps to the plane itself, without the forward offset; FixedUpdate then eases the rig out to
  // the point ahead.
  if (target) transform().SetPosition(target->transform().position());
  if (Animator* a = anim.get()) {
    // Pending triggers are cleared first, so that one left from the previous run does not play
    // after the reset.
    a->ResetTrigger("Reset");
    a->ResetTrigger("Win");
    a->ResetTrigger("GameOver");
    a->SetTrigger("Reset");
  }
}

void CamController::Go() {
  if (Animator* a = anim.get()) a->SetTrigger("Go");
}

void CamController::Win() {
  if (Animator* a = anim.get(); a && hasWinAnim) a->SetTrigger("Win");
}

void CamController::GameOver() {
  if (Animator* a = anim.get(); a && hasGameOverAnim) a->SetTrigger("GameOver");
}

glm::quat CamController::SmoothDampQuaternion(const glm::quat& current, const glm::quat& target,
                                              float& angularVelocity, float time, float maxSpeed,
                                              float deltaTime) {
  const double dot = std::min(std::fabs(double(glm::dot(current, target))), 1.0);
  const float angle = dot > 0.999999 ? 0.0f : float(2.0 * std::acos(dot)) * kRad2Deg;
  // Written as a negated test so that NaN also returns the target; it keeps the division by
  // `angle` below away from zero too.
  if (!(angle > 0)) return target;
  // For an angle of 90, DeltaAngle gives -90 and the goal is 0.
  const float goal = angle + DeltaAngle(angle, 0.0f);
  const float next = SmoothDamp(angle, goal, angularVelocity, time, maxSpeed, deltaTime);
  // Converts the remaining angle into a fraction of the turn: from 90 down to 72 gives 1 - 72 / 90
  // = 0.2.
  return Slerp(current, target, 1.0f - next / angle);
}

void CamController::FixedUpdate() {
  Player* player = followTarget.get();
  if (!player) return;
  const float dt = Time::deltaTime();
  const Transform& pt = player->transform();
  const glm::vec3 aimPoint = pt.position() + pt.forward() * targetForwardDelta;
  transform().SetPosition(SmoothDamp(transform().position(), aimPoint, posVelocity, smoothTime, kInfinity, dt));
  if (followRotation) {
    transform().SetRotation(
        SmoothDampQuaternion(transform().rotation(), pt.rotation(), angularVelocity, smoothRotationTime, kInfinity, dt));
  }
}

void CamController::Reflect(TypeBuilder<CamController>& t) {
  t.Field("cam", &CamController::cam)
      .Field("smoothTime", &CamController::smoothTime)
      .Field("smoothRotationTime", &CamController::smoothRotationTime)
      .Field("anim", &CamController::anim)
      .Field("hasWinAnim", &CamController::hasWinAnim)
      .Field("hasGameOverAnim", &CamController::hasGameOverAnim)
      .Field("followRotation", &CamController::followRotation)
      .Field("targetForwardDelta", &CamController::targetForwardDelta);
  t.Method("Go", &CamController::Go).Method("Win", &CamController::Win).Method("GameOver", &CamController::GameOver);
}

}  // namespace sky
