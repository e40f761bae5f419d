/*
 * Advances an angle by the frame time and turns it into a local position on a horizontal circle, a
 * heading along the tangent and a roll. Start and Update share the same placement, so the pose
 * follows from the fields alone.
 */
#include "engine/render/circle_motion.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace sky {

void CircleMotion::Reflect(TypeBuilder<CircleMotion>& t) {
  t.Field("center", &CircleMotion::center)
      .Field("radius", &CircleMotion::radius)
      .Field("degreesPerSecond", &CircleMotion::degreesPerSecond)
      .Field("angle", &CircleMotion::angle)
      .Field("bankAngle", &CircleMotion::bankAngle);
}

void CircleMotion::Update() {
  angle = Repeat(angle + degreesPerSecond * Time::deltaTime(), 360.0f);
  Place();
}

void CircleMotion::Place() {
  // The sine and cosine take radians, while the heading below stays in degrees.
  const float a = angle * kDeg2Rad;
  transform().SetLocalPosition(center + glm::vec3(std::sin(a), 0, std::cos(a)) * radius);
  // Heading along the tangent: a quarter turn on from the radius, in the direction of travel.
  const float heading = angle + (degreesPerSecond >= 0 ? 90.0f : -90.0f);
  const float roll = degreesPerSecond >= 0 ? -bankAngle : bankAngle;
  transform().SetLocalRotation(Euler(0, heading, roll));
}

}  // namespace sky
