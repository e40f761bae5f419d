#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/object/component.h"
#include "engine/platform/input.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_raycaster.h"

namespace sky {

class InputField;

// Routes the pointer to the interface. Each frame it lays the canvases out and reads the
// first touch: a press goes to the topmost element under it (through its parents, to the
// first that handles pointers), the release goes to the same object, and a release over that
// object again is a click. It also answers where the pointer is: every element under a
// point, and whether the interface takes a touch there (a control under it).
// One per world; the first enabled one serves (EventSystem::Current).
class EventSystem final : public Component {
 public:
  static EventSystem* Current(const World& world);

  // Every element under a screen point that takes ray casts, topmost first.
  void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const;
  // True when a button (any control) or a UIInputBlocker is among the elements under it.
  bool IsPointerOverBlockingElement(glm::vec2 screenPosition) const;
  // True when this frame's first touch is over an element that takes ray casts.
  bool IsPointerOverGameObject() const;

  // One step of the pointer, as the first touch reports it (also the entry point for tests
  // and tools that feed pointers directly).
  void ProcessPointer(TouchPhase phase, glm::vec2 screenPosition, int fingerId = 0);

  // The object holding the current press, or null.
  GameObject* pressedObject() const { return pressed_.get(); }

  InputField* focusedInputField() const;
  void SetFocusedInputField(InputField* field);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(TypeBuilder<EventSystem>&) {}

 private:
  GameObject* HandlerObjectAt(glm::vec2 screenPosition) const;
  void Release(bool click);

  Ref<GameObject> pressed_;
  Ref<Component> focused_;
  PointerEventData pointer_;
  bool pointerDown_ = false;
  bool touchThisFrame_ = false;
  glm::vec2 touchPosition_{0};
};

}  // namespace sky
