#pragma once
#include <glm/vec3.hpp>

#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/reflect.h"

namespace sky {

// The flight of every plane: always forward in the horizontal plane at forwardSpeed, turning
// toward the wanted heading at no more than rotationSpeed; a visual sub-object banks into turns.
// Flight never changes the plane's height.
class PlaneController : public Component {
 public:
  // Authored.
  float rotationSpeed = 90;  // degrees/s
  float forwardSpeed = 10;   // world units/s
  Ref<Transform> rollingCont;
  float maxRollAngle = 30;   // degrees
  float rollSpeed = 120;     // degrees/s
  float rollSpeedFast = 0;   // not read
  Ref<Rigidbody> body;

  // Run-time.
  float currentRollAngle = 0;
  float prevRot = 0;

  const glm::vec3& CurrentTargetDir() const { return currentTargetDir_; }
  void SetCurrentTargetDir(const glm::vec3& dir) { currentTargetDir_ = dir; }
  void SetTargetDir(const glm::vec3& dir) { currentTargetDir_ = dir; }
  bool Started() const { return started_; }
  void SetStarted(bool started) { started_ = started; }

  void FixedUpdate() override;
  void UpdateRoll();

  static void Reflect(TypeBuilder<PlaneController>& t);

 private:
  glm::vec3 currentTargetDir_{0, 0, 1};
  bool started_ = false;
};

}  // namespace sky
