#include "engine/reflect/type_registry.h"

#include "engine/log/log.h"

namespace sky {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Insert(std::string_view name, std::type_index type, bool& existed) {
  if (auto it = byType_.find(type); it != byType_.end()) {
    existed = true;
    return *it->second;
  }
  existed = false;
  auto info = std::make_unique<TypeInfo>();
  info->name = std::string(name);
  info->cppType = type;
  TypeInfo* raw = info.get();
  byType_[type] = raw;
  if (auto it = byName_.find(info->name); it != byName_.end()) {
    // The name belongs to another type already: that one keeps it (entries handed out must stay
    // valid), and this one is found by its C++ type only.
    Log::Error("Two types are registered as \"" + info->name + "\"; the name stays with the first");
    unnamed_.push_back(std::move(info));
    return *raw;
  }
  byName_[raw->name] = std::move(info);
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace sky
