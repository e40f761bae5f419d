#include <gtest/gtest.h>

#include "engine/math/quaternion_math.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/sky_pass.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(SkyRegion, RectangleAboveTheHorizon) {
  test::RegisterAllTypesOnce();
  World world;
  Camera* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  const glm::ivec2 viewport(100, 200);
  camera->SetPixelSize(viewport);
  camera->fieldOfView = 60;
  camera->transform().SetPosition({3, 40, -7});  // the sky does not move with the camera
  struct Case {
    const char* name;
    glm::vec3 euler;  // pitch (down), yaw, roll
    bool any;
    glm::ivec4 rect;  // x, y, width, height; y up
  } cases[] = {
      {"level: the upper half", {0, 0, 0}, true, {0, 99, 100, 101}},
      {"level, turned: the same", {0, 135, 0}, true, {0, 99, 100, 101}},
      {"looking down past the top edge", {40, 0, 0}, false, {}},
      {"looking up past the bottom edge: all of it", {-40, 0, 0}, true, {0, 0, 100, 200}},
      // The horizon through the middle at 30 degrees: y = 100 -+ 50 tan 30 at the edges.
      {"rolled: the box of a slanted half", {0, 0, 30}, true, {0, 70, 100, 130}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->transform().SetRotation(Euler(c.euler.x, c.euler.y, c.euler.z));
    glm::ivec4 rect(-1);
    EXPECT_EQ(SkyAboveHorizonRect(camera->projectionMatrix(), camera->worldToCameraMatrix(), viewport, rect), c.any);
    if (c.any) {
      EXPECT_EQ(rect, c.rect);
    }
  }
}

}  // namespace
}  // namespace sky
