/*
 * Carries changes to an object's active state and components through to its World. SetActive goes
 * through OnParentChanged, which settles the flags of the whole subtree before the World activates
 * or deactivates it. A new component is registered, linked and noted before it can wake, and
 * Component's own switches and routines are passed on to the same World.
 */
#include "engine/object/game_object.h"

#include "engine/object/world.h"
#include "engine/reflect/type_registry.h"

namespace sky {

GameObject::~GameObject() = default;

bool GameObject::isTemplate() const { return world().isAssetWorld(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  OnParentChanged();
}

void GameObject::OnParentChanged() {
  const Transform* p = transform_->parent();
  // A root counts as having an active parent, except in an asset world, where nothing becomes
  // active.
  bool parentActive = p ? p->gameObject().activeInHierarchy_ : !world().isAssetWorld();
  bool now = activeSelf_ && parentActive && !world().isAssetWorld();
  if (now == activeInHierarchy_) return;
  UpdateActiveInHierarchy(parentActive);
  if (now) world().ActivateTree(*this);
  else world().DeactivateTree(*this);
}

// Starts from zero because components can share a type bit or a hook, so one component's bits
// cannot simply be cleared.
void GameObject::Renote() {
  types_.clear();
  typeBits_ = 0;
  hooks_ = 0;
  for (const auto& c : components_) Noted(*c);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive && !world().isAssetWorld();
  for (Transform* c : transform_->children()) {
    GameObject& child = c->gameObject();
    // Switched off itself and already inactive: so is everything below it, whatever the parent.
    if (!child.activeSelf_ && !child.activeInHierarchy_) continue;
    child.UpdateActiveInHierarchy(activeInHierarchy_);
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.isComponent || !type.createComponent) return nullptr;
  return Attach(type.createComponent(), &type, type.hookMask);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type, uint32_t hooks) {
  Component* raw = c.get();
  World& w = world();
  w.Register(raw);
  raw->gameObject_ = this;
  raw->type_ = type ? type : TypeRegistry::Global().Find(std::type_index(typeid(*raw)));
  raw->hooks_ = hooks;
  // Both lists grow together: FindOfType uses an index into types_ to pick from components_.
  components_.push_back(std::move(c));
  Noted(*raw);
  if (activeInHierarchy_) {
    w.AwakeComponent(*raw);
    // Awake may disable the component, switch the object off or have it enabled already, so
    // everything is read again.
    if (raw->enabled_ && activeInHierarchy_ && !raw->live_ && raw->gameObject_) w.EnableComponent(*raw);
  }
  return raw;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes.
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) return;
  World& w = world();
  if (enabled) {
    w.AwakeComponent(*this);
    if (enabled_ && !live_) w.EnableComponent(*this);
  } else if (live_) {
    w.DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const { return live_; }

RoutineId Component::StartRoutine(Routine routine) { return world().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllRoutines() { world().StopRoutinesOf(this); }

}  // namespace sky
