#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sky {

// The engine's global uniform source, for draws that need not be reproducible (scenery, jitter).
// Seeded from the system at first use; InitState makes it repeatable. Main thread only.
class Random {
 public:
  static void InitState(int seed);

  // Uniform in [0, 1], both ends reachable.
  static float Value();
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform between a and b, both included, in either order.
  static float Range(float a, float b);

  static glm::vec2 InsideUnitCircle();  // uniform over the disk
  static glm::vec3 InsideUnitSphere();  // uniform over the ball
  static glm::vec3 OnUnitSphere();      // uniform over the sphere's surface
};

}  // namespace sky
