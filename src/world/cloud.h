#pragma once
#include <glm/vec3.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class Collider;

// A cloud puff. It sits still (switched off, no per-frame work) until the player's plane flies
// into it; then it drifts away from the plane at a constant speed while shrinking, and goes.
class Cloud : public Component {
 public:
  float shrinkSpeed = 1.0f;     // authored: scale lost per second once pushed
  float initMoveSpeed = 4.0f;   // authored: drift speed once pushed
  float deceleration = 0.0f;    // authored, unused: the drift keeps its speed
  glm::vec3 currentSpeed{0};    // run-time
  bool started = false;         // run-time

  // Starts the drift along `dir` (no drift for a direction shorter than 0.00001).
  void Push(const glm::vec3& dir);

  void Awake() override { SetEnabled(false); }
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(TypeBuilder<Cloud>& t);
};

}  // namespace sky
