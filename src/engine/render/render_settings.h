#pragma once
#include <memory>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/material.h"

namespace sky {

class World;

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

  // The settings of the current world, or null.
  static RenderSettings* Current();
  static RenderSettings* Of(const World& world);

  static void Reflect(TypeBuilder<RenderSettings>& t);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sky
