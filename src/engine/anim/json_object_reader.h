#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/reflect/field_traits.h"
#include "engine/reflect/load_context.h"

namespace sky {

// Reads the keys of one JSON object into typed values; every fault is reported through the
// LoadContext at its JSON pointer (a non-object, a key not in `known`, a value of the wrong kind).
class JsonObjectReader {
 public:
  JsonObjectReader(const nlohmann::json& object, LoadContext& ctx, std::string_view what,
                   std::initializer_list<std::string_view> known);

  bool isObject() const { return isObject_; }
  const nlohmann::json* Find(std::string_view key) const;

  // Loads `key` into `out` when present; a missing required key is a fault. True when a value
  // was read without fault.
  template <class T>
  bool Read(std::string_view key, T& out, bool required = false) {
    const nlohmann::json* v = Find(key);
    if (!v) {
      if (required && isObject_) ctx_.Error("missing \"" + std::string(key) + "\" (" + FieldTraits<T>::Describe() + ")");
      return false;
    }
    LoadContext::Scope s(ctx_, key);
    const int before = ctx_.errorCount();
    FieldTraits<T>::Load(out, *v, ctx_);
    return ctx_.errorCount() == before;
  }

 private:
  const nlohmann::json& object_;
  LoadContext& ctx_;
  bool isObject_ = false;
};

}  // namespace sky
