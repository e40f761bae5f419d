#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace sky {

class CoreController;

// Draws the current player's floating stick: the ring where the finger went down (dragged
// along with it) and the knob at the stick vector, while a finger is on the stick. Place it on
// an element of a screen canvas; `stickBase` and `knob` are elements anchored bottom-left.
class JoystickView : public Component {
 public:
  Ref<CoreController> core;
  Ref<RectTransform> stickBase;  // sized to the stick's diameter
  Ref<RectTransform> knob;       // a child of stickBase

  void Update() override;

  static void Reflect(TypeBuilder<JoystickView>& t);
};

}  // namespace sky
