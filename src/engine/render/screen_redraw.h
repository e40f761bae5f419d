#pragma once

namespace sky {

class World;

// Whether the frame loop must draw the next frame. Every frame is drawn unless something holds
// the screen still, as a pause overlay over a frozen game does: then a frame is drawn only after
// an Invalidate (input or a window change, which the frame loop reports itself, or something
// on the held screen that moved). The world still steps every frame, so real-time routines and
// sound carry on; only drawing and presenting are skipped, and the window keeps its picture.
class ScreenRedraw {
 public:
  // The one of the frame loop drawing `world`; null when nothing draws it (headless, tests).
  static ScreenRedraw* For(const World& world);

  explicit ScreenRedraw(const World& world);
  ~ScreenRedraw();
  ScreenRedraw(const ScreenRedraw&) = delete;
  ScreenRedraw& operator=(const ScreenRedraw&) = delete;

  // Counted: the screen stays still until every Hold is released. Holding and releasing each
  // draw one more frame, which shows the change.
  void Hold();
  void Release();
  bool held() const { return holds_ > 0; }

  // Something on the screen changed: the next frame is drawn.
  void Invalidate() { dirty_ = true; }

  // The frame loop, once per frame before stepping: true when this frame is to be drawn.
  bool TakeDrawRequest();

 private:
  const World* world_;
  int holds_ = 0;
  bool dirty_ = true;
};

}  // namespace sky
