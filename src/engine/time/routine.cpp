/*
 * Records in a suspending routine's promise what it waits for. Timed waits are stored as an
 * absolute clock value, worked out once at the co_await, and the current frame is noted for every
 * kind of wait.
 */
#include "engine/time/routine.h"

#include "engine/object/world.h"

namespace sky {
namespace {
void Mark(Routine::Handle h, RoutineWait wait, double until) {
  auto& p = h.promise();
  World* w = World::Current();
  p.wait = wait;
  p.until = until;
  p.frame = w ? w->clock().frameCount : 0;
}
double GameNow() {
  World* w = World::Current();
  return w ? w->clock().time : 0.0;
}
double RealNow() {
  World* w = World::Current();
  return w ? w->clock().unscaledTime : 0.0;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  // At game time 10, a wait of 1.5 seconds stores 11.5; scaling or stopping the game clock
  // stretches the wait.
  Mark(h, RoutineWait::GameSeconds, GameNow() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  Mark(h, RoutineWait::RealSeconds, RealNow() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept { Mark(h, RoutineWait::NextFrame, 0); }
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { Mark(h, RoutineWait::EndOfFrame, 0); }

}  // namespace sky
