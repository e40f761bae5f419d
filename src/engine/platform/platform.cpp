/*
 * Keeps a list of the living platforms and turns changes of focus, minimising and size into input
 * updates and events. Each pause setter records the paused state, changes its own flag and lets
 * UpdatePause compare the two. Current reads the same list that the constructor and destructor
 * maintain.
 */
#include "engine/platform/platform.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"

namespace sky {
namespace {

// A function-local static is built on first use, so a platform constructed during static
// initialisation still finds the list ready.
std::vector<Platform*>& LivePlatforms() {
  static std::vector<Platform*> live;
  return live;
}

}  // namespace

Platform::Platform() { LivePlatforms().push_back(this); }

Platform::~Platform() {
  auto& live = LivePlatforms();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Platform& Platform::Current() {
  auto& live = LivePlatforms();
  if (!live.empty()) return *live.back();
  // Code that runs without any platform (tools, plain tests) still gets sound answers.
  static HeadlessPlatform fallback;
  return fallback;
}

void Platform::SetTargetFrameRate(int fps) {
  targetFrameRate_ = std::max(0, fps);
  OnTargetFrameRateChanged(targetFrameRate_);
}

void Platform::SetFocused(bool focused) {
  if (focused == focused_) return;
  const bool wasPaused = paused();
  focused_ = focused;
  UpdatePause(wasPaused);
}

void Platform::SetMinimized(bool minimized) {
  if (minimized == minimized_) return;
  const bool wasPaused = paused();
  minimized_ = minimized;
  UpdatePause(wasPaused);
}

// Losing focus and then being minimised raises true once; false follows only when both conditions
// have cleared.
void Platform::UpdatePause(bool wasPaused) {
  if (paused() == wasPaused) return;
  // Whatever takes the app away takes the fingers with it.
  if (paused()) Input::CancelAll();
  applicationPause.Raise(paused());
}

void Platform::NotifyResized(glm::ivec2 drawable) {
  Input::SetScreenSize(drawable);
  drawableResized.Raise(drawable);
}

}  // namespace sky
