#include "world/helper_end.h"

#include <glm/geometric.hpp>

#include "engine/math/quaternion_math.h"

namespace sky {

void HelperEnd::PlacePosition() {
  Transform* end = endPosition.get();
  Transform* l = left.get();
  Transform* r = right.get();
  if (!end || !l || !r) return;
  const glm::vec3 lp = l->position();
  const glm::vec3 rp = r->position();
  end->SetPosition((lp + rp) * 0.5f);
  // A mirrored section swaps which edge is on which side; pick the pair so the marker still
  // faces forward.
  const bool mirrored = transform().lossyScale().x < 0;
  const glm::vec3 a = mirrored ? lp : rp;
  const glm::vec3 b = mirrored ? rp : lp;
  glm::vec3 d = a - b;
  const float len = glm::length(d);
  d = len < 0.00001f ? glm::vec3(0) : d / len;
  end->SetRotation(LookRotation(glm::cross(d, glm::vec3(0, 1, 0)), glm::vec3(0, 1, 0)));
}

}  // namespace sky
