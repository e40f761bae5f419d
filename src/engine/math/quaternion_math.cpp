#include "engine/math/quaternion_math.h"

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>

#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"

namespace sky {
namespace {

// Wraps degrees into [0, 360); Repeat alone may round up to exactly 360 for tiny negatives.
float WrapDegrees(double degrees) {
  double wrapped = degrees - std::floor(degrees / 360.0) * 360.0;
  float result = static_cast<float>(wrapped);
  return result >= 360.0f ? 0.0f : result;
}

}  // namespace

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  const float lengthSq = glm::dot(axis, axis);
  if (lengthSq < kDirectionEpsilonSq) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / std::sqrt(lengthSq));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < kDirectionEpsilonSq) return Identity();
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, f);
  const float rightSq = glm::dot(right, right);
  if (rightSq < kDirectionEpsilonSq) return FromToRotation(kVecForward, f);
  right /= std::sqrt(rightSq);
  const glm::vec3 trueUp = glm::cross(f, right);
  // Columns are the images of +x, +y, +z.
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  if (glm::dot(from, from) < kDirectionEpsilonSq || glm::dot(to, to) < kDirectionEpsilonSq) return Identity();
  const glm::vec3 a = glm::normalize(from);
  const glm::vec3 b = glm::normalize(to);
  const float d = glm::dot(a, b);
  if (d < -0.999999f) return glm::angleAxis(kPi, AnyPerpendicular(a));
  // Half-angle form: (1 + cos, sin * axis) normalises to the rotation by the full angle.
  const glm::vec3 c = glm::cross(a, b);
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // Half the rotation angle is the angle between the 4-vectors on the same hemisphere; atan2 of
  // the chord lengths stays precise for tiny angles where acos(dot) rounds to zero too early.
  const glm::quat bSameSide = glm::dot(a, b) < 0.0f ? -b : b;
  const float halfAngle = std::atan2(glm::length(a - bSameSide), glm::length(a + bSameSide));
  return 4.0f * halfAngle * kRad2Deg;
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  glm::quat end = b;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.0f) {
    end = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) return glm::normalize(a + (end - a) * t);  // sin(theta) too small to divide by
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  return (a * std::sin((1.0f - t) * theta) + end * std::sin(t * theta)) / sinTheta;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  const glm::quat end = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a + (end - a) * t);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle <= maxDegreesDelta || angle == 0.0f) return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

glm::quat Euler(float x, float y, float z) {
  const glm::quat qx = glm::angleAxis(x * kDeg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat qy = glm::angleAxis(y * kDeg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat qz = glm::angleAxis(z * kDeg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
  return qy * qx * qz;
}

namespace {

// Rows of R = Ry(y) Rx(x) Rz(z) give: m12 = -sin x, (m10, m11) = cos x (sin z, cos z),
// (m02, m22) = cos x (sin y, cos y). Computed in double so round trips stay tight.
struct EulerEntries {
  double m00, m01, m02, m10, m11, m12, m22;
  explicit EulerEntries(const glm::quat& q) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    m00 = 1.0 - 2.0 * (y * y + z * z);
    m01 = 2.0 * (x * y - w * z);
    m02 = 2.0 * (x * z + w * y);
    m10 = 2.0 * (x * y + w * z);
    m11 = 1.0 - 2.0 * (x * x + z * z);
    m12 = 2.0 * (y * z - w * x);
    m22 = 1.0 - 2.0 * (x * x + y * y);
  }
  // At gimbal lock yaw and roll turn about the same axis; it is all put in yaw.
  double Yaw(bool locked) const {
    const double sinX = -m12;
    return locked ? std::atan2(sinX > 0.0 ? m01 : -m01, m00) : std::atan2(m02, m22);
  }
};

constexpr double kToDeg = 180.0 / 3.14159265358979323846;
constexpr double kLockedCos = 1e-6;

}  // namespace

glm::vec3 EulerAngles(const glm::quat& q) {
  const EulerEntries m(q);
  const double sinX = -m.m12;
  const double cosX = std::hypot(m.m10, m.m11);
  const double pitch = std::atan2(sinX, cosX);
  const bool locked = !(cosX > kLockedCos);
  const double yaw = m.Yaw(locked);
  const double roll = locked ? 0.0 : std::atan2(m.m10, m.m11);
  return glm::vec3(WrapDegrees(pitch * kToDeg), WrapDegrees(yaw * kToDeg), WrapDegrees(roll * kToDeg));
}

float EulerYaw(const glm::quat& q) {
  const EulerEntries m(q);
  // cos x is only compared with the lock's bound: a sum of squares well above it settles that
  // without the square root; near it (or NaN) the same hypot as EulerAngles decides.
  const double squares = m.m10 * m.m10 + m.m11 * m.m11;
  const bool locked = !(squares > 4 * kLockedCos * kLockedCos) && !(std::hypot(m.m10, m.m11) > kLockedCos);
  return WrapDegrees(m.Yaw(locked) * kToDeg);
}

}  // namespace sky
