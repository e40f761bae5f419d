#pragma once
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <utility>

namespace sky {

// What a window event asks of the platform, beyond feeding Input.
enum class WindowRequest { None, Quit, ToggleFullscreen, FocusLost, FocusGained, Minimized, Restored, Resized };

// Window points (origin top-left) to drawable pixels with y up; the two sizes differ on
// high-DPI displays.
glm::vec2 WindowPointToPixelsYUp(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize);
// A finger position normalised to 0..1 (origin top-left) to drawable pixels with y up.
glm::vec2 FingerToPixelsYUp(glm::vec2 normalized, glm::ivec2 drawableSize);

// Turns SDL events into Input calls: the left mouse button and real fingers both become
// pointers with small ids (the lowest free one, so the mouse or a lone finger is finger 0),
// keys become Input keys. Mouse events that SDL makes up from touches are dropped so one finger
// never counts twice.
class SdlEventTranslator {
 public:
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    windowSize_ = windowSize;
    drawableSize_ = drawableSize;
  }
  WindowRequest Translate(const SDL_Event& e);
  // Forgets every pointer held (Input::CancelAll has taken them away).
  void ReleaseAll() { pointers_.clear(); }

 private:
  using Source = std::pair<int64_t, int64_t>;  // touch device, finger (the mouse is its own device)

  int Acquire(Source s);
  int Release(Source s);  // -1 when it was not held
  int Find(Source s) const;
  glm::vec2 MousePixels(int x, int y) const;

  glm::ivec2 windowSize_{540, 960};
  glm::ivec2 drawableSize_{540, 960};
  std::map<Source, int> pointers_;
};

}  // namespace sky
