#include "engine/math/vector_math.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/math/mathf.h"

namespace sky {
namespace {

float RadiansBetweenUnits(const glm::vec3& a, const glm::vec3& b) {
  // atan2 keeps its precision near 0 and 180 degrees, where acos of the dot product does not.
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

// The unit direction a turned by `radians` toward the unit direction b, `between` radians away.
glm::vec3 TurnToward(const glm::vec3& a, const glm::vec3& b, float between, float radians) {
  glm::vec3 axis = glm::cross(a, b);
  const float axisLength = glm::length(axis);
  if (axisLength < 1e-6f) {
    if (between < kPi * 0.5f) return glm::normalize(a + (b - a) * (radians / std::max(between, 1e-12f)));
    axis = AnyPerpendicular(a);  // opposite directions: every great circle joins them
  } else {
    axis /= axisLength;
  }
  // Rodrigues' rotation about an axis perpendicular to a.
  return a * std::cos(radians) + glm::cross(axis, a) * std::sin(radians);
}

}  // namespace

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
  const glm::vec3 delta = target - current;
  const float distSq = glm::dot(delta, delta);
  if (distSq == 0.0f || (maxDistanceDelta >= 0.0f && distSq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta * (maxDistanceDelta / std::sqrt(distSq));
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
  if (glm::dot(from, from) < kDirectionEpsilonSq || glm::dot(to, to) < kDirectionEpsilonSq) return 0.0f;
  return RadiansBetweenUnits(glm::normalize(from), glm::normalize(to)) * kRad2Deg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
  const float normalSq = glm::dot(planeNormal, planeNormal);
  if (normalSq < kDirectionEpsilonSq) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / normalSq);
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
  const float lengthSq = glm::dot(v, v);
  if (lengthSq > maxLength * maxLength) return v * (maxLength / std::sqrt(lengthSq));
  return v;
}

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
  t = Clamp01(t);
  const float lengthA = glm::length(a);
  const float lengthB = glm::length(b);
  if (lengthA * lengthA < kDirectionEpsilonSq || lengthB * lengthB < kDirectionEpsilonSq) return a + (b - a) * t;
  const glm::vec3 dirA = a / lengthA;
  const glm::vec3 dirB = b / lengthB;
  const float between = RadiansBetweenUnits(dirA, dirB);
  return TurnToward(dirA, dirB, between, between * t) * LerpUnclamped(lengthA, lengthB, t);
}

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                        float maxMagnitudeDelta) {
  const float lengthCurrent = glm::length(current);
  const float lengthTarget = glm::length(target);
  // Without a direction on either side there is nothing to turn; move straight instead.
  if (lengthCurrent * lengthCurrent < kDirectionEpsilonSq || lengthTarget * lengthTarget < kDirectionEpsilonSq)
    return MoveTowards(current, target, maxMagnitudeDelta);

  const glm::vec3 dirCurrent = current / lengthCurrent;
  const glm::vec3 dirTarget = target / lengthTarget;
  const float between = RadiansBetweenUnits(dirCurrent, dirTarget);
  const float length = MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
  if (between <= maxRadiansDelta) {
    if (length == lengthTarget) return target;
    return dirTarget * length;
  }
  // A negative delta turns away, but no further than the opposite direction.
  const float step = std::max(maxRadiansDelta, between - kPi);
  return TurnToward(dirCurrent, dirTarget, between, step) * length;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  glm::vec3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float changeSq = glm::dot(change, change);
  if (changeSq > maxChange * maxChange) change *= maxChange / std::sqrt(changeSq);
  const glm::vec3 clampedTarget = current - change;

  const glm::vec3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  glm::vec3 output = clampedTarget + (change + temp) * decay;

  // Past the target along the approach: stop on it (velocity 0, also safe for a paused frame).
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = glm::vec3(0.0f);
  }
  return output;
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
  // Cross with the world axis least aligned with v, so the result never degenerates.
  const glm::vec3 absV = glm::abs(v);
  const glm::vec3 other = (absV.x <= absV.y && absV.x <= absV.z) ? kVecRight
                          : (absV.y <= absV.z)                   ? kVecUp
                                                                 : kVecForward;
  return glm::normalize(glm::cross(v, other));
}

}  // namespace sky
