#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Rotations in world terms: forward = q * (0,0,1), right = q * (1,0,0), up = q * (0,1,0).
// Angles are degrees. A positive turn about +y swings forward toward +x; about +x, pitches it down.
namespace sky {

inline glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0.0f, 0.0f, 1.0f); }
inline glm::vec3 Right(const glm::quat& q) { return q * glm::vec3(1.0f, 0.0f, 0.0f); }
inline glm::vec3 Up(const glm::quat& q) { return q * glm::vec3(0.0f, 1.0f, 0.0f); }

inline glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
inline glm::quat Inverse(const glm::quat& q) { return glm::inverse(q); }

// Rotation by `degrees` about axis (need not be unit); identity for a zero axis.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

// Rotation whose forward is `forward` and whose up is as close to `up` as possible. Identity for a
// zero forward; when forward is parallel to up, the shortest turn from +z to forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

// Shortest rotation taking direction `from` to direction `to`; identity when either is zero.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// Angle in degrees of the rotation taking a to b, [0, 180]; q and -q count as equal.
float Angle(const glm::quat& a, const glm::quat& b);

// Constant-speed interpolation along the shorter arc. Slerp clamps t to [0, 1].
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Normalised linear blend along the shorter arc, t clamped to [0, 1]; cheaper than Slerp.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);

// Turns from toward to by at most maxDegreesDelta; returns `to` itself once it is within reach.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

// Roll about z first, then pitch about x, then yaw about y: qy * qx * qz.
glm::quat Euler(float x, float y, float z);
inline glm::quat Euler(const glm::vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// Inverse of Euler, each angle in [0, 360). At gimbal lock (pitch +-90) the roll is reported as 0.
glm::vec3 EulerAngles(const glm::quat& q);
// EulerAngles(q).y, the same number, for a caller that needs only the heading (a third of the cost).
float EulerYaw(const glm::quat& q);

}  // namespace sky
