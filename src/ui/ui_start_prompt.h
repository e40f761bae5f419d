#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/rect_transform.h"

namespace sky {

class CoreController;

// Shows the start prompt while the warmed-up run waits for its first touch, and hides it as
// soon as the run starts. The prompt's wording is the Text of the `prompt` element.
class UIStartPrompt : public Component {
 public:
  Ref<CoreController> core;   // authored
  Ref<RectTransform> prompt;  // authored; an element outside this object, or a child of it

  void Update() override;

  static void Reflect(TypeBuilder<UIStartPrompt>& t);
};

}  // namespace sky
