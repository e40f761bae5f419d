/*
 * Asks the aim helper for a target and turns it into a level heading, optionally leading a moving
 * plane. Both searches end in ApplyAim; when the helper, the search centre or the target is
 * missing, the caller's rotation comes back unchanged with found false.
 */
#include "combat/aim_auto.h"

#include <glm/geometric.hpp>

#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "player/plane_controller.h"

namespace sky {

void AimAuto::Awake() { enemyLayer = Layers::Mask({"Enemy"}); }

AimAuto::AimResult AimAuto::ApplyAimNearest(const glm::quat& current, float maxDist, float maxAngle) const {
  const AimHelper* helper = aimHelper.get();
  const Transform* center = aimCenter.get();
  if (!helper || !center) return {current, false, nullptr};
  const Transform* forward = aimForward.get();
  // With no forward transform set, the cone's axis is the fixed world forward.
  const glm::vec3 axis = forward ? forward->forward() : kVecForward;
  return ApplyAim(current, helper->GetNearestTarget(center->position(), maxDist, maxAngle, axis));
}

AimAuto::AimResult AimAuto::ApplyAimRandom(const glm::quat& current, float maxDist) const {
  const AimHelper* helper = aimHelper.get();
  const Transform* center = aimCenter.get();
  if (!helper || !center) return {current, false, nullptr};
  return ApplyAim(current, helper->GetNearestTarget(center->position(), maxDist, -1, kVecForward));
}

AimAuto::AimResult AimAuto::ApplyAim(const glm::quat& current, AimTarget* target) const {
  if (!target) return {current, false, nullptr};
  const glm::vec3 p = extrapolate ? ExtrapolatePosition(*target) : target->transform().position();
  const glm::vec3 here = transform().position();
  // The height difference is dropped, so the aim turns without pitching up or down.
  return {LookRotation(glm::vec3(p.x - here.x, 0, p.z - here.z)), true, target};
}

glm::vec3 AimAuto::ExtrapolatePosition(const AimTarget& target) const {
  const Transform& t = target.transform();
  const PlaneController* plane = target.GetComponent<PlaneController>();
  if (!plane) return t.position();
  // Uses the present distance, not the one to the predicted point: 30 units at bullet speed 60
  // take 0.5 seconds, so a plane flying at 10 is led by 5 units. The bullet speed must not be
  // zero.
  const float flightTime = Distance(transform().position(), t.position()) / ownBulletSpeed;
  return t.position() + flightTime * plane->forwardSpeed * t.forward();
}

}  // namespace sky
