#include "player/plane_controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/time/time.h"

namespace sky {
namespace {

// Angle between two orientations in degrees; 0 once they are within about 0.16 degrees.
float TurnAngle(const glm::quat& a, const glm::quat& b) {
  const double dot = std::min(std::fabs(double(glm::dot(a, b))), 1.0);
  return dot > 0.999999 ? 0.0f : float(2.0 * std::acos(dot)) * kRad2Deg;
}

bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void PlaneController::FixedUpdate() {
  if (!started_) return;
  const float dt = Time::deltaTime();
  Transform& t = transform();
  const glm::quat current = t.rotation();
  // A zero heading (finger exactly on the stick's centre) keeps the current one.
  const bool hasHeading = glm::dot(currentTargetDir_, currentTargetDir_) > kDirectionEpsilonSq;
  const glm::quat target = hasHeading ? LookRotation(currentTargetDir_, kVecUp) : current;
  const float angle = TurnAngle(current, target);
  const glm::quat next = angle == 0 ? target : Slerp(current, target, std::min(1.0f, rotationSpeed * dt / angle));
  t.SetRotation(next);

  const glm::vec3 f = t.forward();
  const glm::vec3 position = t.position() + glm::vec3(f.x, 0, f.z) * forwardSpeed * dt;
  if (Rigidbody* rb = body.get())
    rb->MovePosition(position);
  else
    t.SetPosition(position);
  UpdateRoll();
}

void PlaneController::UpdateRoll() {
  Transform* rolling = rollingCont.get();
  if (!rolling) return;
  const float yaw = Repeat(EulerYaw(transform().rotation()), 360.0f);
  const float d = yaw - prevRot;
  // Turning toward +yaw (to the right) banks the right wing down.
  const float wanted = std::fabs(d) < 0.01f ? 0.0f : (d >= 0 ? -maxRollAngle : maxRollAngle);
  currentRollAngle = MoveTowards(currentRollAngle, wanted, rollSpeed * Time::deltaTime());
  prevRot = yaw;
  // Level flight writes the same roll step after step: leaving it as it is (the transform keeps
  // it normalised) spares the change stamp, and all that is worked out again below a change.
  const glm::quat roll = AngleAxis(currentRollAngle, glm::vec3(0, 0, 1));
  if (!SameBits(glm::normalize(roll), rolling->localRotation())) rolling->SetLocalRotation(roll);
}

void PlaneController::Reflect(TypeBuilder<PlaneController>& t) {
  t.Field("rotationSpeed", &PlaneController::rotationSpeed)
      .Field("forwardSpeed", &PlaneController::forwardSpeed)
      .Field("rollingCont", &PlaneController::rollingCont)
      .Field("maxRollAngle", &PlaneController::maxRollAngle)
      .Field("rollSpeed", &PlaneController::rollSpeed)
      .Field("rollSpeedFast", &PlaneController::rollSpeedFast)
      .Field("body", &PlaneController::body);
}

}  // namespace sky
