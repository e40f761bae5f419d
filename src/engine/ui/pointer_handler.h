#pragma once
#include <glm/glm.hpp>

namespace sky {

class GameObject;

struct PointerEventData {
  int fingerId = 0;
  glm::vec2 position{0};       // screen pixels, y up
  glm::vec2 pressPosition{0};  // where the press began
  GameObject* pressed = nullptr;  // the object that took the press
};

// A component that takes pointer presses. The event system gives a press to the first
// object, from the topmost element hit up through its parents, that carries one; every
// handler on that object gets the down, the up, and the click when the pointer is let go
// over the same object.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace sky
