#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Holds its object at one world rotation while a parent turns (a shadow, a label).
class FixedRotation : public Component {
 public:
  glm::vec3 rotationEuler{0};  // authored, degrees
  glm::quat rot{1, 0, 0, 0};   // run-time

  void Awake() override;
  void FixedUpdate() override;

  static void Reflect(TypeBuilder<FixedRotation>& t) { t.Field("rotationEuler", &FixedRotation::rotationEuler); }
};

}  // namespace sky
