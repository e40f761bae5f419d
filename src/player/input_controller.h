#pragma once
#include <glm/vec2.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class CoreController;

// Reads the first touch each frame and hands the down / move / up (or cancel) gesture to
// whoever the run's current state names as input receiver. A touch that begins on an
// interface control never starts a gesture.
class InputController : public Component {
 public:
  Ref<CoreController> core;  // authored
  bool downValid = false;    // run-time: a gesture began outside controls and has not ended

  static glm::vec2 GetTouchPos();
  static bool TouchDown();
  static bool TouchHold();
  static bool TouchUp();
  // The first touch was taken away by the system.
  static bool TouchCanceled();
  // A touch at `screenPoint` would land on a button or an input blocker.
  bool IsInputBlocked(glm::vec2 screenPoint) const;

  void Update() override;

  static void Reflect(TypeBuilder<InputController>& t);
};

}  // namespace sky
