#pragma once
#include <string>
#include <typeindex>

#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace sky {

class World;

namespace unique_instance_detail {
// Makes `self` the current world's service for `type`, or logs that one is registered already.
void Register(Component& self, std::type_index type);
// Drops the registration, but only when `self` is the registered one.
void Unregister(Component& self, std::type_index type);
// The last look-up of one type: pools and counters ask for their service at every shot and
// hit, and the answer only changes when some world's services change.
struct FindCache {
  const World* world = nullptr;
  uint64_t version = 0;
  Ref<Component> found;
};
Component* Find(std::type_index type);
Component* Find(std::type_index type, FindCache& cache);
// The reflection name of a type when it has one, else its C++ name without the namespace.
std::string TypeName(std::type_index type);
}  // namespace unique_instance_detail

// Base of scene-wide single components. The first T to wake becomes T::Instance(); a later one
// logs a warning and stays unregistered. Derived types initialise in AwakeInstance(), which runs
// for every instance, registered or not. Overrides of OnDestroy must call this one.
template <class T>
class UniqueInstance : public Component {
 public:
  static T* Instance() {
    static unique_instance_detail::FindCache cache;
    return static_cast<T*>(unique_instance_detail::Find(typeid(T), cache));
  }

  void Awake() final {
    unique_instance_detail::Register(*this, typeid(T));
    AwakeInstance();
  }
  void OnDestroy() override { unique_instance_detail::Unregister(*this, typeid(T)); }

  virtual void AwakeInstance() {}
};

}  // namespace sky
