#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class AmbianceDef;
class AmbianceController;

// Developer keys (developer mode only): A forces the next ambiance of the cycle, F switches the
// fire variant on and off. Both go through the operations the debug panel uses.
class AmbianceDevKeys : public Component {
 public:
  // The ambiance after the one shown, round the cycle.
  static const AmbianceDef* NextAmbiance(const AmbianceController& controller);
  // Forces the ambiance at `index` of the cycle (taken round it), with or without its fire.
  static bool ForceByIndex(AmbianceController& controller, int index, bool onFire);

  void Update() override;

  static void Reflect(TypeBuilder<AmbianceDevKeys>&) {}
};

}  // namespace sky
