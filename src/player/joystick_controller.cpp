/*
 * Turns finger positions into a stick vector around a movable reference point. ResetMove sets the
 * reference; each GetMove measures from it, stores a masked and an unmasked result, and may shift
 * it for the next call.
 */
#include "player/joystick_controller.h"

#include <glm/geometric.hpp>

#include "engine/math/mathf.h"
#include "engine/platform/input.h"

namespace sky {

void JoystickController::ResetMove(const glm::vec3& screenPosition) {
  refMouse_ = glm::vec2(screenPosition.x, screenPosition.y);
  lastMove_ = glm::vec2(0);
}

glm::vec2 JoystickController::GetSmoothedMove(const glm::vec2& wantedMove, float maxMoveMag, float& distance) {
  distance = glm::length(wantedMove);
  if (distance <= 1e-5f) return glm::vec2(0);
  // With a radius of 100, an offset of (30, 40) has length 50 and gives (0.6, 0.8) * 0.5 = (0.3,
  // 0.4).
  return wantedMove / distance * Clamp01(distance / maxMoveMag);
}

float JoystickController::Radius() const { return maxScreenRatio * static_cast<float>(Input::screenSize().y); }

glm::vec2 JoystickController::GetMove(const glm::vec3& screenPosition) {
  const glm::vec2 finger(screenPosition.x, screenPosition.y);
  const glm::vec2 raw = finger - refMouse_;
  const glm::vec2 offset = raw * mask_;
  const float r = Radius();
  float distance = 0;
  lastMove_ = GetSmoothedMove(offset, r, distance);
  if (distance > r) {
    // Past the rim: the reference trails the finger so a reversal answers at once.
    const glm::vec2 dir = distance > 1e-5f ? offset / distance : glm::vec2(0);
    // With radius 100 and the reference at x = 0, a finger at 150 pulls it to 50; moving back to
    // 140 then reads 0.9 at once.
    refMouse_ = finger - r * dir;
  }
  // Uses the offset taken before the reference moved.
  lastMoveUnMasked_ = GetSmoothedMove(raw, r);
  return lastMove_;
}

}  // namespace sky
