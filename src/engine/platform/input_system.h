#pragma once
#include "engine/object/world_system.h"

namespace sky {

class Platform;

// Computes the frame's touches and keys at the start of each World frame: first the platform's
// scripted input due in this frame, then Input::BeginFrame. Add it to a World before the
// systems that read input.
class InputSystem final : public WorldSystem {
 public:
  explicit InputSystem(Platform* platform = nullptr) : platform_(platform) {}
  void BeginFrame(World& world) override;

 private:
  Platform* platform_;
};

}  // namespace sky
