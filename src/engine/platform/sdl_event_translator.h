#pragma once
#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/platform/pointer_mapping.h"

namespace sky {

// What a window event asks of the platform, beyond feeding Input.
enum class WindowRequest { None, Quit, ToggleFullscreen, FocusLost, FocusGained, Minimized, Restored, Resized };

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
  void ReleaseAll() { pointers_.Clear(); }

 private:
  glm::vec2 MousePixels(int x, int y) const;

  glm::ivec2 windowSize_{540, 960};
  glm::ivec2 drawableSize_{540, 960};
  PointerSlots pointers_;  // by touch device and finger; the mouse is a device of its own
};

}  // namespace sky
