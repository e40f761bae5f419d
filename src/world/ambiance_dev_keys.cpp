/*
 * Lets a developer step through the ambiances and toggle fire by key press. Changes go through
 * ForceAmbiance and SetLevelIdx, and a forced ambiance stays in force when F is pressed, because
 * SetLevelIdx prefers it to the level's own.
 */
#include "world/ambiance_dev_keys.h"

#include <string>

#include "engine/log/log.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "world/ambiance_controller.h"

namespace sky {

// Wraps at the end: in a list of three, index 2 leads to (2 + 1) % 3 = 0. A current ambiance
// outside the list, or none yet, gives the first entry.
const AmbianceDef* AmbianceDevKeys::NextAmbiance(const AmbianceController& controller) {
  const AmbiancesDef* defs = controller.ambiancesDef;
  if (!defs || defs->ambiances.empty()) return nullptr;
  const auto& list = defs->ambiances;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == controller.CurrentAmbiance()) return list[(i + 1) % list.size()];
  return list.front();
}

bool AmbianceDevKeys::ForceByIndex(AmbianceController& controller, int index, bool onFire) {
  const AmbiancesDef* defs = controller.ambiancesDef;
  if (!defs || defs->ambiances.empty()) return false;
  const int n = int(defs->ambiances.size());
  // ForceAmbiance passes this flag on to SetLevelIdx, so it has to be set first.
  controller.currentlyOnFire = onFire;
  // The double modulo also wraps negative indices: with 4 ambiances, -1 becomes 3 and 5 becomes 1.
  controller.ForceAmbiance(defs->ambiances[size_t(((index % n) + n) % n)]);
  return true;
}

void AmbianceDevKeys::Update() {
  if (!Platform::Current().developerMode()) return;
  AmbianceController* controller = AmbianceController::Instance();
  if (!controller) return;
  if (Input::GetKeyDown(Key::A)) {
    controller->ForceAmbiance(NextAmbiance(*controller));
    Log::Info("Ambiance forced: " + controller->AmbianceName(controller->CurrentAmbiance()));
  }
  if (Input::GetKeyDown(Key::F)) {
    controller->SetLevelIdx(controller->CurrentLevelIdx(), !controller->currentlyOnFire, true);
    Log::Info(std::string("Ambiance fire ") + (controller->currentlyOnFire ? "on" : "off"));
  }
}

}  // namespace sky
