#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/live_list.h"

namespace sky {

// One line of text in the world, centred on its object and always facing the camera (damage
// numbers). `size` is the line height in world units, times the object's scale; it draws over
// the scene, with an outline of `outlineWidth` (a fraction of the line height).
class WorldText final : public Component {
 public:
  std::string text;
  float size = 1.0f;
  Color color{1};
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0.08f;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  static void Reflect(TypeBuilder<WorldText>& t);

  void OnEnable() override { LiveList<WorldText>::Get().Add(this, liveSlot_); }
  void OnDisable() override { LiveList<WorldText>::Get().Remove(liveSlot_); }

 private:
  int liveSlot_ = -1;
};

}  // namespace sky
