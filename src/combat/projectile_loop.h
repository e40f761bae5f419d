#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "combat/projectile_base.h"

namespace sky {

// A timed loop out and back: out along the launcher's right, as far as zDistMax ahead, back
// along its left (for a positive xRatio), flown in the launcher's frame as it was at launch and
// carried progressively along with the launcher's horizontal movement so that it ends where the
// launcher is. The flight ends when the loop does.
class ProjectileLoop : public ProjectileBase {
 public:
  // Read every step, in this order (first, next to the base's step fields).
  float duration = 1;  // seconds for the whole loop
  float zDistMax = 10;
  float xRatio = 1;    // side width relative to half of zDistMax
  float launchTime = 0;  // run-time, like the rest
  glm::vec3 startPos{0};
  glm::mat4 initLocalToWorld{1};

  glm::mat4 initWorldtoLocal{1};
  glm::quat initRot{1, 0, 0, 0};

  // The loop point at normalised time t (limited to [0, 1]) in the launcher's frame.
  glm::vec3 GetCurvePoint(float t) const { return GetCurvePointAbsolute(t, zDistMax, xRatio); }
  static glm::vec3 GetCurvePointAbsolute(float t, float maxDist, float xRatio);

  void Launch(const ProjectileLaunchData& launchData) override;
  void FixedUpdate() override;

  static void Reflect(TypeBuilder<ProjectileLoop>& t);
};

}  // namespace sky
