/*
 * Checks how a camera maps world points to the viewport and back, and which camera counts as the
 * main one. The fixture gives its cameras a 90 degree field of view and a fixed square aspect, so
 * expected values follow from a point's offset and depth alone. Viewport x and y run from 0 to 1
 * across the view, while z carries the depth along the camera's forward axis.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quaternion_math.h"
#include "engine/render/camera.h"
#include "support/test_world.h"

namespace sky {
namespace {

class CameraPoints : public test::TestWorld {
 protected:
  Camera* MakeCamera(const std::string& name, glm::vec3 pos, glm::vec3 euler) {
    GameObject* go = Make(name);
    go->transform().SetPosition(pos);
    go->transform().SetRotation(Euler(euler));
    auto* cam = go->AddComponent<Camera>();
    cam->SetAspect(1.0f);
    cam->fieldOfView = 90;
    return cam;
  }
};

TEST_F(CameraPoints, WorldToViewportPointInFrontAndBehind) {
  // 90 degrees with a square aspect: at distance d the view spans d to either side.
  Camera* cam = MakeCamera("Cam", {1, 2, 3}, {0, 0, 0});
  // An axis comes out as 0.5 + offset / (2 * depth): in the last case x is 0.5 - 2.5 / 10 = 0.25
  // and y is 0.5 + 5 / 10 = 1.
  struct Case {
    glm::vec3 offset;  // from the camera
    glm::vec3 expected;
  } cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10}},      // straight ahead
      {{10, 0, 10}, {1.0f, 0.5f, 10}},     // right edge
      {{0, -5, 10}, {0.5f, 0.25f, 10}},    // below
      {{-2.5f, 5, 5}, {0.25f, 1.0f, 5}},   // left, top edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.offset.x) + "," + testing::PrintToString(c.offset.y));
    glm::vec3 v = cam->WorldToViewportPoint(glm::vec3(1, 2, 3) + c.offset);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
  }
  EXPECT_NEAR(cam->WorldToViewportPoint({1, 2, -4}).z, -7, 1e-4f) << "behind: negative depth";
  EXPECT_LT(cam->WorldToViewportPoint({1, 2, 3.0f - 1e-3f}).z, 0);
}

TEST_F(CameraPoints, TurnedCameraAndTheWayBack) {
  // Looking down from above, turned to face +x: world +z shows on the left.
  Camera* cam = MakeCamera("Cam", {0, 10, 0}, {90, 90, 0});
  glm::vec3 v = cam->WorldToViewportPoint({0, 0, 5});
  EXPECT_NEAR(v.z, 10, 1e-4f);
  EXPECT_LT(v.x, 0.5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  for (glm::vec3 p : {glm::vec3(3, 0, -2), glm::vec3(-4, 1, 6)}) {
    // The depth kept in z is what lets the way back pick one point on the view ray.
    glm::vec3 back = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
    EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f);
  }
  // The aspect fixed by the fixture has to go first, so that the pixel size decides it: 1080 /
  // 1920 = 0.5625.
  cam->ResetAspect();
  cam->SetPixelSize({1080, 1920});
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 540, 1e-2f);
}

TEST_F(CameraPoints, MainIsTheFirstEnabledMainCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera("A", {}, {});
  Camera* b = MakeCamera("B", {}, {});
  EXPECT_EQ(Camera::main(), a);
  b->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  // The component itself stays enabled here; its inactive object is enough to take it out of the
  // search.
  a->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sky
