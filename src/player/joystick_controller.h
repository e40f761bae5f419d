#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// A floating virtual stick: turns a finger position into a vector of length 0..1 relative to a
// reference point, which trails the finger once it goes beyond the stick's radius.
class JoystickController : public Component {
 public:
  float maxScreenRatio = 0.1f;  // authored: stick radius as a fraction of the screen height

  glm::vec2 LastMove() const { return lastMove_; }
  glm::vec2 LastMoveUnMasked() const { return lastMoveUnMasked_; }
  glm::vec2 RefMouse() const { return refMouse_; }
  glm::vec2 Mask() const { return mask_; }
  void SetMask(glm::vec2 mask) { mask_ = mask; }
  bool Touching() const { return touching_; }

  void SetTouching(bool touching) { touching_ = touching; }
  void ResetMove(const glm::vec3& screenPosition);
  void ResetXRef(float x) { refMouse_.x = x; }
  // The unit direction of `wantedMove` (zero when shorter than 1e-5) times its length over
  // `maxMoveMag`, clamped to [0, 1]; `distance` gets its length.
  static glm::vec2 GetSmoothedMove(const glm::vec2& wantedMove, float maxMoveMag, float& distance);
  static glm::vec2 GetSmoothedMove(const glm::vec2& wantedMove, float maxMoveMag) {
    float distance = 0;
    return GetSmoothedMove(wantedMove, maxMoveMag, distance);
  }
  // The stick vector for a finger at `screenPosition`, dragging the reference point along when
  // the finger is past the radius.
  glm::vec2 GetMove(const glm::vec3& screenPosition);
  // The stick radius in pixels for the current screen.
  float Radius() const;

  static void Reflect(TypeBuilder<JoystickController>& t) {
    t.Field("maxScreenRatio", &JoystickController::maxScreenRatio);
  }

 private:
  glm::vec2 lastMove_{0};
  glm::vec2 lastMoveUnMasked_{0};
  glm::vec2 refMouse_{0};
  glm::vec2 mask_{1, 1};
  bool touching_ = false;
};

}  // namespace sky
