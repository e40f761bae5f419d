#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/component_cast.h"
#include "engine/object/transform.h"

namespace sky {

class TypeInfo;

// A node of the world tree: a name, an active flag, a layer, a Transform and an ordered
// list of owned components.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    layer_ = layer;
    ++layerChanges_;
  }
  // How many layer changes every world has seen: a reader of many objects' layers that kept
  // this count from when it last read them knows whether any can have changed since.
  static uint64_t LayerChanges() { return layerChanges_; }

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  // Objects of an asset world (templates) never wake up; they exist to be cloned.
  bool isTemplate() const;
  bool isDestroyed() const { return destroyed_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Quick answers for searches that pass over most objects: false means none of its
  // components is of the exact type / has a hook in the mask; true means one may be.
  bool MayHaveType(const TypeInfo* type) const { return (typeBits_ & TypeBit(type)) != 0; }
  bool MayHaveHooks(uint32_t mask) const { return (hooks_ & mask) != 0; }
  // The registered type of each component, in the order of components(): a search by exact
  // type reads this one list instead of every component.
  const std::vector<const TypeInfo*>& componentTypes() const { return types_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  // Self first, then ancestors; objects switched off themselves are skipped unless asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      const GameObject& go = t->gameObject();
      if (!includeInactive && !go.activeSelf()) continue;
      if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // The component of exactly `type` on this object or its nearest ancestor, skipping objects
  // switched off themselves, as GetComponentInParent does for a final type: read from the
  // objects' summaries and type lists rather than from each component.
  Component* FindInParentOfType(const TypeInfo* type) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      const GameObject& o = t->gameObject();
      if (!o.activeSelf_) continue;
      if (Component* c = o.FindOfType(type)) return c;
    }
    return nullptr;
  }
  // The first component of exactly `type` on this object itself, switched off or not, read
  // from its summary and type list.
  Component* FindOfType(const TypeInfo* type) const {
    if (!MayHaveType(type)) return nullptr;
    for (size_t i = 0; i < types_.size(); ++i)
      if (types_[i] == type) return components_[i].get();
    return nullptr;
  }
  // Depth-first, self first, children in order. Subtrees switched off are skipped unless asked.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeSelf_) return;
    GetComponents(out);
    for (Transform* child : transform_->children())
      child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeSelf_) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children())
      if (T* c = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  GameObject() = default;
  Component* Attach(std::unique_ptr<Component> c, const TypeInfo* type, uint32_t hooks);
  void UpdateActiveInHierarchy(bool parentActive);
  void OnParentChanged();
  // One of 64 bits for a type (a hash of its address: types sharing a bit only cost a search).
  static uint64_t TypeBit(const TypeInfo* type) {
    return uint64_t(1) << ((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58);
  }
  void Noted(const Component& c) {  // a component was added at the end
    types_.push_back(c.type());
    typeBits_ |= TypeBit(c.type());
    hooks_ |= c.hookMask();
  }
  void Renote();  // after a component went

  // What walks of the tree and searches by type read (the flags, the transform, the
  // components and their summaries) comes first, the flags in the object header's tail
  // padding; the name after.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  uint16_t liveCount_ = 0;  // of its components whose OnEnable has run and OnDisable has not
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<const TypeInfo*> types_;
  uint64_t typeBits_ = 0;  // of its components' types
  uint32_t hooks_ = 0;     // its components' hook masks together
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;  // objects live on the main thread only
  size_t worldIndex_ = 0;
  std::string name_;

 public:
  std::string tag;  // after the fields that walks read, which stay together
};

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  Attach(std::move(owned), nullptr, HookMaskOf<T>());
  return raw;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
inline Transform& Component::transform() const { return gameObject_->transform(); }

}  // namespace sky
