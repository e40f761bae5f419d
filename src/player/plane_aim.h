#pragma once
#include <glm/vec3.hpp>

#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"

namespace sky {

// The marker in front of the player's plane showing where the finger steers: it points along
// aimDir and slides out and stretches with the stick deflection.
class PlaneAim : public Component {
 public:
  Ref<Transform> aim;  // a child of the plane; may be empty
  float minDist = 1;
  float maxDist = 3;
  float minScale = 0.5f;
  float maxScale = 1.5f;

  glm::vec3 aimDir{0};  // run-time; its length (0..1) is the stick deflection

  void UpdateDir(const glm::vec3& dir) { aimDir = dir; }
  void SetVisible(bool visible);

  void FixedUpdate() override;

  static void Reflect(TypeBuilder<PlaneAim>& t) {
    t.Field("aim", &PlaneAim::aim)
        .Field("minDist", &PlaneAim::minDist)
        .Field("maxDist", &PlaneAim::maxDist)
        .Field("minScale", &PlaneAim::minScale)
        .Field("maxScale", &PlaneAim::maxScale);
  }
};

}  // namespace sky
