/*
 * Loads, saves and runs method calls that are stored as data. Loading fills the record first and
 * then looks the method up on the target's type, so a wrong name is reported with the names that
 * exist. Invoke looks it up by name again at run time, where a failure only logs a warning.
 */
#include "engine/ui/persistent_call.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace sky {

void FieldTraits<MethodArg>::Load(MethodArg& f, const nlohmann::json& v, LoadContext& ctx) {
  // Integers are tested before numbers in general, since is_number is true for both: 3 stays an
  // int, 3.5 becomes a float. A boolean becomes 1 or 0 and is saved back as that number.
  if (v.is_null()) f = std::monostate{};
  else if (v.is_number_integer()) f = v.get<int>();
  else if (v.is_number()) f = v.get<float>();
  else if (v.is_string()) f = v.get<std::string>();
  else if (v.is_boolean()) f = v.get<bool>() ? 1 : 0;
  else ctx.Error("expected " + Describe() + ", got " + DescribeJson(v));
}

void FieldTraits<MethodArg>::Save(const MethodArg& f, nlohmann::json& out, const SaveContext&) {
  if (auto* i = std::get_if<int>(&f)) out = *i;
  else if (auto* x = std::get_if<float>(&f)) out = *x;
  else if (auto* s = std::get_if<std::string>(&f)) out = *s;
  else out = nullptr;
}

void FieldTraits<PersistentCall>::Load(PersistentCall& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_object()) {
    ctx.Error("expected " + Describe() + ", got " + DescribeJson(v));
    return;
  }
  // The method check needs a resolved target and cleanly loaded fields; comparing counts ignores
  // errors reported earlier by other records.
  const int before = ctx.errorCount();
  RecordType<PersistentCall>().LoadFields(&f, v, ctx);
  if (ctx.skipReferences || ctx.errorCount() != before) return;
  Component* target = f.target.get();
  if (!target || !target->type() || target->type()->FindMethod(f.method)) return;
  std::string known;
  for (const MethodInfo& m : target->type()->methods) known += (known.empty() ? "" : ", ") + m.name;
  LoadContext::Scope s(ctx, "method");
  ctx.Error(target->type()->name + " has no method \"" + f.method + "\"" +
            (known.empty() ? " (it has none)" : " (it has: " + known + ")"));
}

void PersistentCall::Invoke(const MethodArg& fallback) const {
  Component* c = target.get();
  if (!c) return;  // the target is gone
  // Only a missing argument takes the fallback; an authored 0 is passed as it is.
  const MethodArg& a = std::holds_alternative<std::monostate>(arg) ? fallback : arg;
  if (!c->type() || !c->type()->Invoke(*c, method, a))
    Log::Warning("No method \"" + method + "\" on \"" + c->gameObject().name() + "\"");
}

void InvokeAll(const std::vector<PersistentCall>& calls, const MethodArg& fallback) {
  // A call may change the list (a clone made, a listener destroyed): walk a copy.
  const std::vector<PersistentCall> copy = calls;
  for (const PersistentCall& c : copy) c.Invoke(fallback);
}

}  // namespace sky
