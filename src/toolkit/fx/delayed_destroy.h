#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {

// Counts `delay` seconds down, then returns its object to its pool (destroys it when it is not
// pooled). Game time by default, which stops while the game is paused; real time with
// `unscaledTime`. Switching the component off holds the countdown.
class DelayedDestroy : public Component, public PooledObjectListener {
 public:
  float delay = 1.0f;         // authored
  bool unscaledTime = false;  // authored
  float remainingDelay = 0;   // run-time

  void Start() override { remainingDelay = delay; }
  void Update() override;
  void OnReset() override { remainingDelay = delay; }
  void OnRelease() override {}

  static void Reflect(TypeBuilder<DelayedDestroy>& t);
};

}  // namespace sky
