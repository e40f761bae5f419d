/*
 * Queues the platform's input before Input::BeginFrame applies it, so scripted events show in
 * their own frame.
 */
#include "engine/platform/input_system.h"

#include "engine/object/world.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"

namespace sky {

void InputSystem::BeginFrame(World& world) {
  if (platform_) platform_->FeedFrameInput(world.clock().frameCount);
  Input::BeginFrame();
}

}  // namespace sky
