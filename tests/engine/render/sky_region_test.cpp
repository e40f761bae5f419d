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

// A camera 40 high with a view 60 degrees tall and half as wide: looking straight down its
// corners' lines of sight meet y = 2 at 24.5 from the point below it and y = 0 at 25.8.
TEST(SkyRegion, GroundHidesTheViewOnlyWhenEveryLineOfSightEndsOnIt) {
  test::RegisterAllTypesOnce();
  World world;
  Camera* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->SetPixelSize({100, 200});
  camera->fieldOfView = 60;
  struct Case {
    const char* name;
    float pitch, far, cameraY;
    GroundCover cover;
    bool hidden;
  } cases[] = {
      {"straight down, the disc wide enough", 90, 400, 40, {{0, 0}, 26, 0, 2}, true},
      {"the lower height's corners out of the disc", 90, 400, 40, {{0, 0}, 25, 0, 2}, false},
      {"the disc off to one side", 90, 400, 40, {{20, 0}, 26, 0, 2}, false},
      {"nothing vouched for", 90, 400, 40, {{0, 0}, 0, 0, 2}, false},
      {"the far plane short of the ground", 90, 39, 40, {{0, 0}, 26, 0, 2}, false},
      {"the camera within the ground's heights", 90, 400, 1, {{0, 0}, 26, 0, 2}, false},
      {"tilted, a wide disc", 60, 400, 40, {{0, 0}, 200, 0, 2}, true},
      {"the horizon in view", 20, 400, 40, {{0, 0}, 1e4f, 0, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->farClipPlane = c.far;
    camera->transform().SetPosition({0, c.cameraY, 0});
    camera->transform().SetRotation(Euler(c.pitch, 0, 0));
    EXPECT_EQ(GroundHidesWholeView(camera->projectionMatrix() * camera->worldToCameraMatrix(), c.cover), c.hidden);
  }
}

}  // namespace
}  // namespace sky
