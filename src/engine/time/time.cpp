/*
 * Answers each query from the current World's clock, or from a shared fallback clock when there is
 * no World. Inside a fixed step, time, timeAsDouble and deltaTime switch to the fixed values,
 * while the rest read the same field everywhere.
 */
#include "engine/time/time.h"

#include "engine/object/world.h"

namespace sky {
namespace {
Clock& C() {
  static Clock fallback;  // tools without a world read a clock that never moves
  World* w = World::Current();
  return w ? w->clock() : fallback;
}
}  // namespace

float Time::time() {
  const Clock& c = C();
  return float(c.inFixedStep ? c.fixedTime : c.time);
}
double Time::timeAsDouble() {
  const Clock& c = C();
  return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::deltaTime() {
  const Clock& c = C();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledTime() { return float(C().unscaledTime); }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
// Zero and negative steps are ignored, leaving the old step.
void Time::SetFixedDeltaTime(float dt) {
  if (dt > 0) C().fixedDeltaTime = dt;
}
float Time::timeScale() { return C().timeScale; }
// Negative scales become 0, which stops the game clock.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return C().frameCount; }

}  // namespace sky
