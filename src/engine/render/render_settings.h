#pragma once
#include <glm/vec2.hpp>
#include <memory>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/material.h"

namespace sky {

class World;

// Opaque ground known to lie under a disc of the world: an unbroken surface, facing up, between
// the heights `lowest` and `highest` over every point within `radius` of `centre` (x, z). The
// builder of the ground says so; a view that can only end on it needs no sky.
struct GroundCover {
  glm::vec2 centre{0};
  float radius = 0;  // 0: no ground is vouched for
  float lowest = 0, highest = 0;
};

// Scene-wide look: linear fog, ambient light and the sky material. One per scene; the latest
// enabled one is the world's. Edit its fields at run time (ambiance themes do).
class RenderSettings final : public Component {
 public:
  bool fog = true;
  Color fogColor{0.75f, 0.88f, 0.95f, 1.0f};
  float fogStartDistance = 240.0f;
  float fogEndDistance = 500.0f;
  Color ambientLight{0.45f, 0.48f, 0.55f, 1.0f};
  Color shadowColor{0.05f, 0.1f, 0.2f, 0.35f};  // blob shadows under units; alpha is the strength
  std::shared_ptr<Material> skybox;  // authored: a material id (shader "Sky")
  GroundCover groundCover;           // run time only: set by whatever builds the ground

  // The settings of the current world, or null.
  static RenderSettings* Current();
  static RenderSettings* Of(const World& world);

  static void Reflect(TypeBuilder<RenderSettings>& t);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sky
