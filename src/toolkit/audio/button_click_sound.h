#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// On a button or a toggle: clicks (and toggle flips either way) play the click sound of the
// scene's ButtonSoundsController. Without a controller the control stays silent.
class ButtonClickSound : public Component {
 public:
  void Start() override;

  static void Reflect(TypeBuilder<ButtonClickSound>&) {}
};

}  // namespace sky
