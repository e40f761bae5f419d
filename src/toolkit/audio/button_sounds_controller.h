#pragma once
#include "engine/reflect/reflect.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/unique_instance.h"

namespace sky {

// The one click sound of every button and toggle carrying a ButtonClickSound.
class ButtonSoundsController : public UniqueInstance<ButtonSoundsController> {
 public:
  SFX clickSound;  // authored

  void OnButtonClick() { clickSound.Play(&transform()); }

  static void Reflect(TypeBuilder<ButtonSoundsController>& t) {
    t.Field("clickSound", &ButtonSoundsController::clickSound);
    t.Method("OnButtonClick", &ButtonSoundsController::OnButtonClick);
  }
};

}  // namespace sky
