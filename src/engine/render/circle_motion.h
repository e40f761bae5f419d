#pragma once
#include <glm/vec3.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Moves its object round a horizontal circle about `center` (in the parent's space), facing
// along the way and banking into the turn. Scenery and demos.
class CircleMotion final : public Component {
 public:
  glm::vec3 center{0};
  float radius = 5.0f;
  float degreesPerSecond = 45.0f;  // positive: clockwise seen from above
  float angle = 0.0f;              // current position on the circle, degrees from +z
  float bankAngle = 20.0f;         // roll toward the centre, degrees

  static void Reflect(TypeBuilder<CircleMotion>& t);
  void Start() override { Place(); }
  void Update() override;

 private:
  void Place();
};

}  // namespace sky
