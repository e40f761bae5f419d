#pragma once
#include <glm/vec3.hpp>

namespace sky {

class Camera;
class CamController;
class World;

namespace test {

// The shipped camera rig in play (its pivot at rest), placed in `world` at play height over the
// origin, looking at a portrait screen.
struct ShippedView {
  explicit ShippedView(World& world);
  // Where the ray through a point of the screen (0..1, from the bottom left) meets the ground.
  glm::vec3 GroundAt(float vx, float vy) const;
  // Distance of a point in front of the camera along its view axis, as fog measures it.
  float Depth(const glm::vec3& p) const;

  CamController* rig = nullptr;
  Camera* cam = nullptr;
  float playHeight = 0;
};

}  // namespace test
}  // namespace sky
