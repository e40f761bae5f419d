#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/time/routine.h"

namespace sky {

class GameObject;
class Transform;
class TypeInfo;
class Collider;
struct Collision;

// The per-frame hooks a component type overrides; only those are walked each frame.
enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  // Any of the trigger and collision callbacks: contacts skip the components without them.
  kHookContacts = 1u << 3,
};

// Behaviour attached to a game object. Lifecycle, fixed and testable: Awake once, when the
// object is first active in the hierarchy; OnEnable on every activation; Start once, before
// the first Update (or FixedUpdate); OnDisable on every deactivation; OnDestroy only if awake.
// Hook overrides are public so the World can tell which hooks a type uses.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const TypeInfo* type() const { return type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isAwake() const { return awake_; }
  bool isStarted() const { return started_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines run after Update each frame until they end, or until this component is
  // disabled or destroyed. The routine runs to its first suspension before this returns.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  uint32_t hookMask() const { return hooks_; }

 private:
  friend class GameObject;
  friend class World;
  friend class HookList;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t hooks_ = 0;
  int hookIndex_[3] = {-1, -1, -1};
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool destroying_ = false;
};

// Which per-frame hooks and contact callbacks T overrides, worked out at compile time.
template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>)
    mask |= kHookContacts;
  return mask;
}

}  // namespace sky
