#pragma once

namespace sky {

// Holds the frame rate to a target. Frames are due on a fixed grid of 1/target seconds; the
// pacer says how long to sleep until the next one. When the swap already waits for the display
// at about the target rate, the pacer only sleeps if a frame came back far too early (a swap
// that did not block). Falling more than a frame behind restarts the grid instead of rushing.
class FramePacer {
 public:
  void SetTargetFrameRate(int fps) { targetFps_ = fps; }
  int targetFrameRate() const { return targetFps_; }
  void SetSwapPaces(bool paces) { swapPaces_ = paces; }
  bool swapPaces() const { return swapPaces_; }

  // `now` in seconds on a monotonic clock, right after presenting a frame. Returns the seconds
  // to sleep before starting the next one (0 for none).
  double SleepBeforeNextFrame(double now);
  void Restart() { started_ = false; }

 private:
  int targetFps_ = 60;
  bool swapPaces_ = false;
  bool started_ = false;
  double nextDue_ = 0;
  double lastFrame_ = 0;
};

}  // namespace sky
