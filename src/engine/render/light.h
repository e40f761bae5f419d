#pragma once
#include <glm/vec3.hpp>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"
#include "engine/render/live_list.h"

namespace sky {

// A directional light shining along its transform's forward. The renderer uses the first
// enabled light of the world.
class Light final : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1.0f;

  glm::vec3 direction() const { return transform().forward(); }

  static void Reflect(TypeBuilder<Light>& t) { t.Field("color", &Light::color).Field("intensity", &Light::intensity); }

  void OnEnable() override { LiveList<Light>::Get().Add(this, liveSlot_); }
  void OnDisable() override { LiveList<Light>::Get().Remove(liveSlot_); }

 private:
  int liveSlot_ = -1;
};

}  // namespace sky
