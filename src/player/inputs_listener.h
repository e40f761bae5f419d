#pragma once
#include <glm/vec3.hpp>

namespace sky {

// Receives the one-finger gesture while the run names it as input receiver. Positions are
// screen pixels (x right, y up, z = 0).
class IInputsListener {
 public:
  virtual ~IInputsListener() = default;
  virtual void InputDown(const glm::vec3& screenPosition) = 0;
  virtual void InputMove(const glm::vec3& screenPosition) = 0;
  virtual void InputUp() = 0;
  virtual void InputCancel() = 0;
};

}  // namespace sky
