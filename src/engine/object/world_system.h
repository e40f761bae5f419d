#pragma once

namespace sky {

class World;

// A service stepped by the World at fixed points of its frame (input, physics, rendering).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeginFrame(World&) {}        // before the fixed steps (input)
  virtual void FixedStep(World&) {}         // after every component's FixedUpdate (physics)
  virtual void AfterFixedSteps(World&) {}   // once per frame after the last fixed step
  virtual void Render(World&) {}            // after LateUpdate
  virtual void EndFrame(World&) {}          // after end-of-frame routines and destructions
};

}  // namespace sky
