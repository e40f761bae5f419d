/*
 * Keeps one component per type in a world's service table. Register and Unregister work on the
 * component's own world, while both Find forms ask the current one. The cached form repeats the
 * look-up only when the world or its services version differs from the last call.
 */
#include "toolkit/unique_instance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/reflect/type_registry.h"

namespace sky::unique_instance_detail {

void Register(Component& self, std::type_index type) {
  World& w = self.world();
  if (Component* existing = w.FindService(type); existing && existing != &self) {
    Log::Warning("There is more than one instance of type " + TypeName(type));
    return;
  }
  w.SetService(type, &self);
}

void Unregister(Component& self, std::type_index type) {
  World& w = self.world();
  // A duplicate that was refused registration must not clear the first instance's entry when it is
  // destroyed.
  if (w.FindService(type) == &self) w.SetService(type, nullptr);
}

Component* Find(std::type_index type) {
  World* w = World::Current();
  return w ? w->FindService(type) : nullptr;
}

Component* Find(std::type_index type, FindCache& cache) {
  World* w = World::Current();
  if (!w) return nullptr;
  // A null answer is cached too, so a missing service is not searched for again until the world or
  // version changes.
  if (cache.world != w || cache.version != w->servicesVersion()) {
    cache.world = w;
    cache.version = w->servicesVersion();
    cache.found = Ref<Component>(w->FindService(type));
  }
  return cache.found.get();
}

std::string TypeName(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Global().Find(type)) return info->name;
  int status = 0;
  // __cxa_demangle returns malloc memory, hence the free deleter; if it fails, the raw type name
  // is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Only the innermost name is shown, as the reflection names are.
  if (size_t colons = name.rfind("::"); colons != std::string::npos && name.find('<') == std::string::npos)
    name = name.substr(colons + 2);
  return name;
}

}  // namespace sky::unique_instance_detail
