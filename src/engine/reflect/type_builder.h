#pragma once
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/object/component.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/type_info.h"

namespace sky {

// Handed to T::Reflect to declare T's authored fields and callable methods.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Authored field: loaded from JSON, copied into clones, remapped when it is a reference.
  template <class M>
  TypeBuilder& Field(std::string_view name, M T::*member, uint32_t flags = kFieldNone) {
    static_assert(HasFieldTraits<M>, "this field type cannot be reflected");
    FieldInfo f;
    f.name = std::string(name);
    f.flags = flags;
    f.ops = &OpsFor<M>();
    f.access = [member](void* obj) -> void* { return &(static_cast<T*>(obj)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An authored number with its inclusive range, or a list or vector of numbers each in it, or
  // a text whose length in bytes is in it:
  //   t.Field("sectionCount", &LevelDef::sectionCount, Range(1, 1000))
  // A value outside is a fault at its pointer ("expected an integer between 1 and 1000, got 0").
  // Checks that involve several fields belong in Validate.
  template <class M>
  TypeBuilder& Field(std::string_view name, M T::*member, FieldRange range, uint32_t flags = kFieldNone) {
    static_assert(RangeCheck<M>::kSupported, "a range applies to numbers, lists and vectors of numbers, and text");
    Field(name, member, flags);
    info_.fields.back().range = range;
    return *this;
  }

  // Includes the fields and methods of a reflected base class.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeInfo tmp;
    TypeBuilder<B> baseBuilder(tmp);
    B::Reflect(baseBuilder);
    for (auto& f : tmp.fields) {
      FieldInfo g = f;
      auto inner = f.access;
      g.access = [inner](void* obj) -> void* { return inner(static_cast<B*>(static_cast<T*>(obj))); };
      info_.fields.push_back(std::move(g));
    }
    for (auto& m : tmp.methods) {
      MethodInfo n = m;
      auto inner = m.call;
      n.call = [inner](void* obj, const MethodArg& a) { inner(static_cast<B*>(static_cast<T*>(obj)), a); };
      info_.methods.push_back(std::move(n));
    }
    return *this;
  }

  // Method callable by name (animation events, buttons), with no argument or one.
  TypeBuilder& Method(std::string_view name, void (T::*fn)()) {
    info_.methods.push_back({std::string(name), [fn](void* obj, const MethodArg&) { (static_cast<T*>(obj)->*fn)(); }});
    return *this;
  }
  TypeBuilder& Method(std::string_view name, void (T::*fn)(float)) {
    info_.methods.push_back({std::string(name), [fn](void* obj, const MethodArg& a) {
                               float v = 0;
                               if (auto* f = std::get_if<float>(&a)) v = *f;
                               else if (auto* i = std::get_if<int>(&a)) v = float(*i);
                               (static_cast<T*>(obj)->*fn)(v);
                             }});
    return *this;
  }
  TypeBuilder& Method(std::string_view name, void (T::*fn)(int)) {
    info_.methods.push_back({std::string(name), [fn](void* obj, const MethodArg& a) {
                               int v = 0;
                               if (auto* i = std::get_if<int>(&a)) v = *i;
                               else if (auto* f = std::get_if<float>(&a)) v = int(*f);
                               (static_cast<T*>(obj)->*fn)(v);
                             }});
    return *this;
  }
  TypeBuilder& Method(std::string_view name, void (T::*fn)(const std::string&)) {
    info_.methods.push_back({std::string(name), [fn](void* obj, const MethodArg& a) {
                               static const std::string empty;
                               auto* s = std::get_if<std::string>(&a);
                               (static_cast<T*>(obj)->*fn)(s ? *s : empty);
                             }});
    return *this;
  }

  // A check run after an authored T is loaded; report faults with ctx.Error (the JSON pointer
  // is the record's own; use LoadContext::Scope to point at a field).
  TypeBuilder& Validate(void (*check)(const T&, LoadContext&)) {
    info_.validate = [check](const void* obj, LoadContext& ctx) { check(*static_cast<const T*>(obj), ctx); };
    return *this;
  }

  // A check of a definition run once every definition is loaded (it may read the definitions
  // it names); reported like Validate's.
  TypeBuilder& ValidateLinked(void (*check)(const T&, LoadContext&)) {
    info_.validateLinked = [check](const void* obj, LoadContext& ctx) { check(*static_cast<const T*>(obj), ctx); };
    return *this;
  }

  // Called by the registry before T::Reflect.
  void Setup() {
    info_.cppType = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
      info_.isComponent = true;
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info_.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
      }
      info_.hookMask = HookMaskOf<T>();
      info_.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
      info_.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    } else if constexpr (std::is_default_constructible_v<T>) {
      info_.createRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
  }

 private:
  TypeInfo& info_;
};

}  // namespace sky
