/*
 * Turns the first touch into presses and clicks on interface objects, and typed text into edits of
 * the focused field. Update lays out the canvases, hands the touch to ProcessPointer, then passes
 * on the typed characters. A press stores its target in pressed_, and Release ends it with
 * OnPointerUp and perhaps OnPointerClick. Only the instance registered as its world's service does
 * this work in Update.
 */
#include "engine/ui/event_system.h"

#include <typeindex>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"

namespace sky {
namespace {

std::vector<Component*> HandlersOn(GameObject& go) {
  std::vector<Component*> out;
  for (const auto& c : go.components())
    if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) out.push_back(c.get());
  return out;
}

// Calls `fn` on every pointer handler of an object, each re-checked since a handler may
// destroy or switch off what follows it.
template <class Fn>
void ForEachHandler(GameObject* go, Fn fn) {
  if (!go) return;
  // Held as Refs rather than raw pointers, so a component destroyed by an earlier handler is
  // skipped instead of called.
  std::vector<Ref<Component>> handlers;
  for (Component* c : HandlersOn(*go)) handlers.emplace_back(c);
  for (const Ref<Component>& ref : handlers)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<PointerHandler*>(c));
}

}  // namespace

EventSystem* EventSystem::Current(const World& world) {
  return static_cast<EventSystem*>(world.FindService(std::type_index(typeid(EventSystem))));
}

void EventSystem::OnEnable() {
  // The first one enabled keeps the service; later ones leave it alone.
  if (!Current(world())) world().SetService(std::type_index(typeid(EventSystem)), this);
}

void EventSystem::OnDisable() {
  if (Current(world()) == this) world().SetService(std::type_index(typeid(EventSystem)), nullptr);
  // A press still held gets its OnPointerUp, but no click.
  if (pointerDown_) Release(false);
}

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const {
  UiRaycastAll(world(), screenPosition, results);
}

bool EventSystem::IsPointerOverBlockingElement(glm::vec2 screenPosition) const {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPosition, hits);
  for (const RaycastResult& h : hits)
    if (IsBlockingElement(*h.gameObject)) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject() const {
  if (!touchThisFrame_) return false;
  std::vector<RaycastResult> hits;
  RaycastAll(touchPosition_, hits);
  return !hits.empty();
}

// Only the topmost hit counts: if neither it nor an ancestor has an active handler, the result is
// null, even when an element beneath has one.
GameObject* EventSystem::HandlerObjectAt(glm::vec2 screenPosition) const {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPosition, hits);
  if (hits.empty()) return nullptr;
  // The topmost element takes the press, or the nearest parent that handles pointers.
  for (Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
    if (!HandlersOn(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

void EventSystem::ProcessPointer(TouchPhase phase, glm::vec2 screenPosition, int fingerId) {
  touchThisFrame_ = true;
  touchPosition_ = screenPosition;
  // One finger is followed at a time. An event from another finger ends the current press without
  // a click, and unless that event is Began it then does nothing more.
  if (pointerDown_ && fingerId != pointer_.fingerId) Release(false);
  switch (phase) {
    case TouchPhase::Began: {
      if (pointerDown_) Release(false);
      GameObject* target = HandlerObjectAt(screenPosition);
      // Pressing empty space or another object takes the focus from the field, before the new
      // target's handlers run.
      if (InputField* field = focusedInputField(); field && (!target || target != &field->gameObject()))
        field->DeactivateInputField();
      pointer_ = PointerEventData{fingerId, screenPosition, screenPosition, target};
      pointerDown_ = true;
      pressed_ = target;
      ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerDown(pointer_); });
      break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (pointerDown_) pointer_.position = screenPosition;
      break;
    case TouchPhase::Ended:
      if (!pointerDown_) break;
      pointer_.position = screenPosition;
      Release(true);
      break;
    case TouchPhase::Canceled:
      if (pointerDown_) Release(false);
      break;
  }
}

void EventSystem::Release(bool click) {
  // The press state is cleared before handlers are called, so one that disables this system does
  // not cause a second release.
  pointerDown_ = false;
  GameObject* target = pressed_.get();
  pressed_ = nullptr;
  pointer_.pressed = target;
  if (!target) return;
  const PointerEventData e = pointer_;
  ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
  // A click needs the lift to resolve to the same handler object as the press. Sliding between two
  // children of one button still clicks; sliding off it does not.
  if (click && HandlerObjectAt(e.position) == target)
    ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
}

InputField* EventSystem::focusedInputField() const {
  auto* field = dynamic_cast<InputField*>(focused_.get());
  return field && field->isFocused() ? field : nullptr;
}

void EventSystem::SetFocusedInputField(InputField* field) {
  InputField* previous = focusedInputField();
  // The new field is stored before the previous one is deactivated, so during that call the old
  // field is no longer the one recorded here.
  focused_ = field;
  if (previous && previous != field) previous->DeactivateInputField();
}

void EventSystem::Update() {
  if (Current(world()) != this) return;  // a spare one stays idle
  // Layout comes first so that the ray casts below see this frame's positions.
  Canvas::UpdateAllLayouts(world());
  touchThisFrame_ = false;
  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    ProcessPointer(t.phase, t.position, t.fingerId);
  } else if (pointerDown_) {
    // The touch vanished without an Ended or Canceled phase, so the press ends without a click.
    Release(false);
  }
  if (InputField* field = focusedInputField()) {
    // Typed text goes to the focused field; '\b' deletes the character before the caret.
    const std::string& typed = Input::inputString();
    size_t from = 0;
    // Runs one step past the end to flush the last stretch of plain text. For "ab\bc" it inserts
    // "ab", deletes one character, then inserts "c".
    for (size_t i = 0; i <= typed.size(); ++i) {
      if (i < typed.size() && typed[i] != '\b') continue;
      if (i > from) field->InsertText(std::string_view(typed).substr(from, i - from));
      if (i < typed.size()) field->DeleteBackward();
      from = i + 1;
    }
    if (Input::GetKeyDown(Key::Enter)) field->Submit();
  }
}

}  // namespace sky
