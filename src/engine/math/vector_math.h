#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/math/mathf.h"

// vec3 helpers in world terms: y up, +z forward, +x right. Angles are degrees unless named radians.
namespace sky {

inline constexpr glm::vec3 kVecForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kVecBack{0.0f, 0.0f, -1.0f};
inline constexpr glm::vec3 kVecUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kVecDown{0.0f, -1.0f, 0.0f};
inline constexpr glm::vec3 kVecRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kVecLeft{-1.0f, 0.0f, 0.0f};

// Squared length under which a vector has no usable direction.
inline constexpr float kDirectionEpsilonSq = 1e-15f;

inline float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(b - a); }

// Moves current toward target by at most maxDistanceDelta, landing exactly on target when in reach.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);

// Unsigned angle between two directions in degrees, [0, 180]; 0 when either is about zero.
float Angle(const glm::vec3& from, const glm::vec3& to);

// Angle(from, to), negative when the turn from -> to is clockwise looking down axis.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

// v without its component along planeNormal (need not be unit); v itself when the normal is about zero.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);

// v shortened to maxLength if longer.
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);

// Turns the direction of a toward b along the great circle and blends the lengths; t clamped to [0, 1].
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

// Turns current toward target by at most maxRadiansDelta and changes its length by at most
// maxMagnitudeDelta; reaches target exactly once both are in reach.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                        float maxMagnitudeDelta);

// The scalar SmoothDamp on a vector: maxSpeed caps the length of the velocity's reach, and a step
// that would carry the value past target (seen along the approach) stops on it.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                     float smoothTime, float maxSpeed, float deltaTime);
inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                            float smoothTime, float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, kInfinity, deltaTime);
}

// Some unit vector perpendicular to the unit vector v.
glm::vec3 AnyPerpendicular(const glm::vec3& v);

}  // namespace sky
