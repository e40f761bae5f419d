#include "toolkit/audio/button_click_sound.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "toolkit/audio/button_sounds_controller.h"

namespace sky {

void ButtonClickSound::Start() {
  ButtonSoundsController* controller = ButtonSoundsController::Instance();
  if (!controller) return;
  // The controller owns the listeners: once it is gone they are skipped.
  if (Button* button = GetComponent<Button>()) {
    button->onClick.Add(controller, [controller] { controller->OnButtonClick(); });
  } else if (Toggle* toggle = GetComponent<Toggle>()) {
    toggle->onValueChanged.Add(controller, [controller](bool) { controller->clickSound.Play(&controller->transform()); });
  }
}

}  // namespace sky
