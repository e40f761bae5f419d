/*
 * Sets up the shipped camera rig in a caller's world and answers geometric questions about its
 * view. The rig belongs to that world, so the pointers kept here must not outlive it.
 */
#include "support/shipped_view.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/cam_controller.h"
#include "core/core_def.h"
#include "engine/render/camera.h"
#include "support/test_world.h"

namespace sky::test {

ShippedView::ShippedView(World& world) {
  AssetDatabase& shipped = ShippedAssets();
  GameObject* rigObject = world.Instantiate(*shipped.Template("templates/core/cam_rig"));
  rig = rigObject->GetComponent<CamController>();
  playHeight = shipped.Definition<CoreDef>("defs/core")->yGamePlay;
  rig->transform().SetPosition({0, playHeight, 0});
  cam = rigObject->GetComponentInChildren<Camera>();
  cam->SetAspect(540.0f / 960.0f);
}

glm::vec3 ShippedView::GroundAt(float vx, float vy) const {
  const glm::vec3 eye = cam->transform().position();
  const glm::vec3 dir = glm::normalize(cam->ViewportToWorldPoint({vx, vy, 1}) - eye);
  EXPECT_LT(dir.y, 0.0f) << "the screen shows ground at " << vx << "," << vy;
  // Solves eye.y + t * dir.y = 0 for the ground plane: from height 10 with dir.y = -0.5, t is 20.
  return eye + dir * (-eye.y / dir.y);
}

float ShippedView::Depth(const glm::vec3& p) const {
  return glm::dot(p - cam->transform().position(), cam->transform().forward());
}

}  // namespace sky::test
