/*
 * Poses the aim marker each fixed step from the latest aimDir.
 */
#include "player/plane_aim.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/object/game_object.h"

namespace sky {

void PlaneAim::SetVisible(bool visible) {
  if (Transform* marker = aim.get()) marker->gameObject().SetActive(visible);
}

void PlaneAim::FixedUpdate() {
  Transform* marker = aim.get();
  if (!marker) return;
  // A near-zero direction has no heading, so the marker keeps its last rotation.
  if (glm::dot(aimDir, aimDir) > kDirectionEpsilonSq) marker->SetRotation(LookRotation(aimDir, kVecUp));
  const float t = std::min(glm::length(aimDir), 1.0f);
  // Read after SetRotation, so the offset follows the new aim in the parent's space.
  const glm::vec3 localForward = marker->localRotation() * kVecForward;
  // With the default fields, a deflection of 0.5 gives distance 2 and length scale 1.
  marker->SetLocalPosition((minDist + t * (maxDist - minDist)) * localForward);
  marker->SetLocalScale(glm::vec3(1, 1, minScale + t * (maxScale - minScale)));
}

}  // namespace sky
