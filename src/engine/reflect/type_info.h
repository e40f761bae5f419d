#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace sky {

class Component;
class Object;
class LoadContext;
struct SaveContext;

// Maps objects of a template to their clones while a copy is being made.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  // The clone of `original`, or `original` itself when it lies outside the cloned tree.
  virtual Object* Map(Object* original) const = 0;
};

enum FieldFlags : uint32_t {
  kFieldNone = 0,
  kFieldHidden = 1u << 0,    // loaded and cloned, not shown in overlays
  kFieldRequired = 1u << 1,  // must be present in the JSON
};

// The inclusive range of a number field, or of every number of a list or vector field, checked
// where the value is authored (see TypeBuilder::Field). Every count or size that drives a loop
// or an allocation gets one.
struct FieldRange {
  double min;
  double max;
};
constexpr FieldRange Range(double min, double max) { return {min, max}; }

// Longest text an authored label may hold, in bytes: laying it out walks every character.
constexpr int kMaxTextLength = 10000;

// Type-erased operations on one field type.
struct FieldOps {
  std::string (*describe)();  // "an integer", "a list of numbers" ...
  void (*load)(void* field, const nlohmann::json& value, LoadContext& ctx);
  void (*save)(const void* field, nlohmann::json& out, const SaveContext& ctx);
  void (*copy)(void* dst, const void* src);
  void (*remap)(void* field, const CloneMap& map);  // null when the type holds no references
  // Reports every value outside the range at its pointer; null for types without numbers.
  void (*checkRange)(const void* field, const FieldRange& range, LoadContext& ctx);
};

struct FieldInfo {
  std::string name;
  uint32_t flags = 0;
  const FieldOps* ops = nullptr;
  std::optional<FieldRange> range;
  std::function<void*(void*)> access;  // object (as its reflected type) -> field
};

using MethodArg = std::variant<std::monostate, float, int, std::string>;

struct MethodInfo {
  std::string name;
  std::function<void(void*, const MethodArg&)> call;
};

// Reflection of one component type or definition record: its authored fields, its callable
// methods and how to create one.
class TypeInfo {
 public:
  std::string name;
  std::type_index cppType = typeid(void);
  bool isComponent = false;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<const TypeInfo*> bases;

  // Components.
  std::unique_ptr<Component> (*createComponent)() = nullptr;
  uint32_t hookMask = 0;
  void* (*fromComponent)(Component*) = nullptr;
  bool (*isInstance)(const Component*) = nullptr;

  // Checks beyond field types, run after the fields are loaded (empty lists, contradictions).
  std::function<void(const void*, LoadContext&)> validate;
  // Definitions only: checks run once every definition is loaded, so they may read the
  // definitions this one names (which may be loaded after it).
  std::function<void(const void*, LoadContext&)> validateLinked;

  // Records (definitions and nested values).
  std::function<std::shared_ptr<void>()> createRecord;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  bool HasReferences() const;
  bool IsA(const TypeInfo& other) const;

  // Field-wise operations on an object of this type (`obj` points at the reflected type).
  void LoadFields(void* obj, const nlohmann::json& json, LoadContext& ctx, bool allowUnknown = false,
                  const std::vector<std::string_view>& reservedKeys = {}) const;
  void SaveFields(const void* obj, nlohmann::json& out, const SaveContext& ctx) const;
  void CopyFields(void* dst, const void* src) const;
  void RemapFields(void* obj, const CloneMap& map) const;

  // Calls a method entry by name on a component of this type; false when there is none.
  bool Invoke(Component& target, std::string_view methodName, const MethodArg& arg = {}) const;
};

}  // namespace sky
