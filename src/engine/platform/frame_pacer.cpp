#include "engine/platform/frame_pacer.h"

namespace sky {

double FramePacer::SleepBeforeNextFrame(double now) {
  if (targetFps_ <= 0) return 0;
  const double interval = 1.0 / targetFps_;
  if (!started_) {
    started_ = true;
    nextDue_ = now + interval;
    lastFrame_ = now;
    return 0;
  }
  const double sinceLast = now - lastFrame_;
  double sleep = 0;
  if (swapPaces_) {
    // The display keeps time; step in only for a swap that returned at once.
    if (sinceLast < interval * 0.5) sleep = interval - sinceLast;
    nextDue_ = now + sleep + interval;
  } else {
    if (now > nextDue_ + interval) nextDue_ = now;  // fell behind: no burst of short frames
    if (nextDue_ > now) sleep = nextDue_ - now;
    nextDue_ += interval;
  }
  lastFrame_ = now + sleep;
  return sleep;
}

}  // namespace sky
