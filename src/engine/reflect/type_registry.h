#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/type_info.h"

namespace sky {

template <class T>
class TypeBuilder;

// Every reflected type of the program, by name and by C++ type. Each library registers its
// types explicitly (RegisterEngineTypes, RegisterToolkitTypes, RegisterGameTypes).
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // Registers T (calls T::Reflect) unless it already is; returns its entry.
  template <class T>
  TypeInfo& Register(std::string_view name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Get() const {
    return Find(std::type_index(typeid(T)));
  }
  const std::unordered_map<std::string, std::unique_ptr<TypeInfo>>& all() const { return byName_; }

 private:
  TypeInfo& Insert(std::string_view name, std::type_index type, bool& existed);
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::vector<std::unique_ptr<TypeInfo>> unnamed_;  // types whose name was taken already
};

// Registers the engine's own component types and records.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace sky

#include "engine/reflect/type_builder.h"

namespace sky {

template <class T>
TypeInfo& TypeRegistry::Register(std::string_view name) {
  bool existed = false;
  TypeInfo& info = Insert(name, std::type_index(typeid(T)), existed);
  if (existed) return info;
  TypeBuilder<T> builder(info);
  builder.Setup();
  if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) T::Reflect(builder);
  return info;
}

// The reflection of a record type; nested records register themselves on first use under
// their C++ name (definitions are registered explicitly, under the name the JSON uses).
template <class T>
const TypeInfo& RecordType() {
  static const TypeInfo& info = [] () -> const TypeInfo& {
    if (const TypeInfo* found = TypeRegistry::Global().Get<T>()) return *found;
    return TypeRegistry::Global().Register<T>(typeid(T).name());
  }();
  return info;
}

}  // namespace sky
