#pragma once
#include <glm/vec3.hpp>

namespace sky {

// What a movement law wants this step: a heading (unit length, or zero to keep the current one)
// and a forward speed in world units per second.
struct AiMove {
  glm::vec3 dir{0};
  float speed = 0;
};

}  // namespace sky
