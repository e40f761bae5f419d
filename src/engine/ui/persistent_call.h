#pragma once
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"

namespace sky {

// MethodArg as authored: nothing (null or absent), a number (integers stay integers) or a string.
template <>
struct FieldTraits<MethodArg> {
  static std::string Describe() { return "a number, a string or null"; }
  static void Load(MethodArg& f, const nlohmann::json& v, LoadContext& ctx);
  static void Save(const MethodArg& f, nlohmann::json& out, const SaveContext& ctx);
  static constexpr bool kHasRefs = false;
};

// A call wired in data: a reflected method of a component, by name, with an optional argument.
// {"target": {"ref": "Path:Type"}, "method": "Name", "arg": 3}
struct PersistentCall {
  Ref<Component> target;
  std::string method;
  MethodArg arg;

  // Calls the method; `fallback` is passed when the call has no argument of its own.
  void Invoke(const MethodArg& fallback = {}) const;

  static void Reflect(TypeBuilder<PersistentCall>& t) {
    t.Field("target", &PersistentCall::target, kFieldRequired)
        .Field("method", &PersistentCall::method, kFieldRequired)
        .Field("arg", &PersistentCall::arg);
  }
};

void InvokeAll(const std::vector<PersistentCall>& calls, const MethodArg& fallback = {});

// Loads like any record, then checks that the target's type has the method.
template <>
struct FieldTraits<PersistentCall> {
  static std::string Describe() { return "a call ({\"target\": {\"ref\": \"Path:Type\"}, \"method\": \"Name\"})"; }
  static void Load(PersistentCall& f, const nlohmann::json& v, LoadContext& ctx);
  static void Save(const PersistentCall& f, nlohmann::json& out, const SaveContext& ctx) {
    out = nlohmann::json::object();
    RecordType<PersistentCall>().SaveFields(&f, out, ctx);
  }
  static constexpr bool kHasRefs = true;
  static void Remap(PersistentCall& f, const CloneMap& map) { RecordType<PersistentCall>().RemapFields(&f, map); }
};

}  // namespace sky
