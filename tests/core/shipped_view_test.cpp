#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "core/cam_controller.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "support/shipped_view.h"
#include "support/test_world.h"
#include "world/map_generator.h"

namespace sky {
namespace {

// The run's view as shipped, with the scene's fog and sky.
class ShippedView : public test::TestWorld {
 protected:
  ShippedView() : view(*world) {
    for (Transform* child : test::ShippedAssets().Template("scenes/game")->transform().children())
      if (RenderSettings* s = child->gameObject().GetComponent<RenderSettings>()) settings = s;
  }
  test::ShippedView view;
  CamController* rig = view.rig;
  Camera* cam = view.cam;
  RenderSettings* settings = nullptr;
};

TEST_F(ShippedView, LooksDownFromBehindWithMoreGroundAheadThanBehind) {
  ASSERT_NE(cam, nullptr);
  const glm::vec3 f = cam->transform().forward();
  const float pitch = std::asin(-f.y) * kRad2Deg;
  EXPECT_GE(pitch, 55.0f);
  EXPECT_LE(pitch, 65.0f);
  EXPECT_GT(f.z, 0.0f) << "toward the top of the screen";

  // Flying toward the top of the screen, the plane is behind the point the rig follows.
  const glm::vec3 plane = rig->transform().position() - glm::vec3(0, 0, rig->targetForwardDelta);
  const float onScreen = cam->WorldToViewportPoint(plane).y;
  EXPECT_GT(onScreen, 0.35f);
  EXPECT_LT(onScreen, 0.5f) << "a little below the centre";
  const float ahead = view.GroundAt(0.5f, 1).z - plane.z, behind = plane.z - view.GroundAt(0.5f, 0).z;
  EXPECT_GT(ahead, 2.5f * behind);
}

TEST_F(ShippedView, FogInTheSkysColourFadesTheFarGroundBeforeItsEdge) {
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->fog);
  ASSERT_NE(settings->skybox, nullptr);
  EXPECT_EQ(settings->fogColor, settings->skybox->GetColor("_SkyColor2")) << "the sky's horizon";
  EXPECT_EQ(settings->fogColor, cam->backgroundColor);
  const glm::vec3 top = view.GroundAt(0.5f, 1);
  EXPECT_GT(view.Depth(top), settings->fogStartDistance + 0.5f * (settings->fogEndDistance - settings->fogStartDistance))
      << "the top of the screen is mostly fog";
  EXPECT_LT(view.Depth(view.GroundAt(0.5f, 0.5f)), settings->fogStartDistance) << "the plane's surroundings are clear";

  // The ground is built around the plane, which may fly either way: the screen's farthest ground
  // must lie within the tiles a map surely has, with the plane ahead of or behind the rig.
  float reach = 0;
  for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
    const glm::vec3 g = view.GroundAt(corner.x, corner.y);
    reach = std::max(reach, glm::length(glm::vec2(g.x, g.z)) + rig->targetForwardDelta);
  }
  int maps = 0;
  for (const std::string& id : test::ShippedAssets().TemplateIds()) {
    if (id.rfind("templates/world/maps/", 0) != 0) continue;
    ++maps;
    const MapGenerator* map = test::ShippedAssets().Template(id)->GetComponent<MapGenerator>();
    const float r = float(map->groundConstructionRange);
    const float built = std::sqrt(r * r - view.playHeight * view.playHeight) - float(map->groundSize) * 0.7072f;
    EXPECT_LT(reach, built) << id;
  }
  EXPECT_GT(maps, 0);
}

}  // namespace
}  // namespace sky
