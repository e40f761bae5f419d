#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"

namespace sky {

class Player;

// Moves the camera rig after the player's plane: the rig follows a point ahead of the plane
// with critically damped smoothing, and optionally turns with it. The run's phases are played
// by the rig's animator through the triggers "Reset", "Go", "Win" and "GameOver".
class CamController : public Component {
 public:
  // Authored.
  Ref<Camera> cam;
  float smoothTime = 0.2f;
  float smoothRotationTime = 0.2f;
  Ref<Animator> anim;
  bool hasWinAnim = false;
  bool hasGameOverAnim = false;
  bool followRotation = false;
  float targetForwardDelta = 0;

  // Run-time.
  Ref<Player> followTarget;
  glm::vec3 posVelocity{0};
  float angularVelocity = 0;

  // Follows `target` from now on, starting at its position; the animator goes back to "Reset".
  void Setup(Player* target);
  void Go();
  void Win();
  void GameOver();

  // Smooth-damps the angle between two orientations toward 0 and turns by what was covered.
  static glm::quat SmoothDampQuaternion(const glm::quat& current, const glm::quat& target, float& angularVelocity,
                                        float time, float maxSpeed, float deltaTime);

  void FixedUpdate() override;

  static void Reflect(TypeBuilder<CamController>& t);
};

}  // namespace sky
