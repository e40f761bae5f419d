#include "engine/reflect/type_registry.h"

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
  byName_[info->name] = std::move(info);
  byType_[type] = raw;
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
