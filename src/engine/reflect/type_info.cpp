/*
 * Carries out the type-erased side of reflection: each field operation pairs a field's accessor,
 * which finds the member inside an object, with the ops table of its type. Loading is driven by
 * the keys of the JSON, while saving, copying and remapping walk the field list. Faults are
 * collected in the LoadContext and loading goes on, so one pass can report several.
 */
#include "engine/reflect/type_info.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/object/component.h"
#include "engine/reflect/load_context.h"

namespace sky {

// Linear search; when two fields share a name, the one declared first wins.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (auto& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

bool TypeInfo::HasReferences() const {
  return std::any_of(fields.begin(), fields.end(), [](const FieldInfo& f) { return f.ops->remap != nullptr; });
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  if (this == &other) return true;
  // Searches the bases recursively, so indirect bases count too.
  for (const TypeInfo* b : bases)
    if (b->IsA(other)) return true;
  return false;
}

void TypeInfo::LoadFields(void* obj, const nlohmann::json& json, LoadContext& ctx, bool allowUnknown,
                          const std::vector<std::string_view>& reservedKeys) const {
  if (!json.is_object()) {
    ctx.Error("expected an object (" + name + "), got " + DescribeJson(json));
    return;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
    const FieldInfo* f = FindField(key);
    // Opened before the unknown-field test so that this fault also points at the key.
    LoadContext::Scope scope(ctx, key);
    if (!f) {
      if (allowUnknown) continue;
      std::string known;
      for (auto& g : fields) known += (known.empty() ? "" : ", ") + g.name;
      ctx.Error("unknown field \"" + key + "\" for " + name + (known.empty() ? " (it has no fields)" : " (known: " + known + ")"));
      continue;
    }
    // The range is checked only if loading added no error, so a bad value isn't reported twice.
    const int before = ctx.errorCount();
    f->ops->load(f->access(obj), it.value(), ctx);
    if (f->range && f->ops->checkRange && ctx.errorCount() == before) f->ops->checkRange(f->access(obj), *f->range, ctx);
  }
  // A missing field is reported at the object's own pointer, a null one at the field's.
  for (auto& f : fields) {
    if (!(f.flags & kFieldRequired)) continue;
    if (!json.contains(f.name)) {
      ctx.Error("missing field \"" + f.name + "\" (" + f.ops->describe() + ")");
    } else if (json[f.name].is_null()) {
      LoadContext::Scope scope(ctx, f.name);
      ctx.Error("expected " + f.ops->describe() + ", got null (the field is required)");
    }
  }
  // Runs even after field faults, so a check can't assume that every field loaded.
  if (validate) validate(obj, ctx);
}

void TypeInfo::SaveFields(const void* obj, nlohmann::json& out, const SaveContext& ctx) const {
  for (auto& f : fields) {
    nlohmann::json v;
    // The accessor takes a mutable pointer, hence the cast; save itself receives the field as
    // const.
    f.ops->save(f.access(const_cast<void*>(obj)), v, ctx);
    out[f.name] = std::move(v);
  }
}

void TypeInfo::CopyFields(void* dst, const void* src) const {
  for (auto& f : fields) f.ops->copy(f.access(dst), f.access(const_cast<void*>(src)));
}

void TypeInfo::RemapFields(void* obj, const CloneMap& map) const {
  for (auto& f : fields)
    if (f.ops->remap) f.ops->remap(f.access(obj), map);
}

bool TypeInfo::Invoke(Component& target, std::string_view methodName, const MethodArg& arg) const {
  const MethodInfo* m = FindMethod(methodName);
  // fromComponent is null for records, so they can't be invoked by name.
  if (!m || !fromComponent) return false;
  m->call(fromComponent(&target), arg);
  return true;
}

}  // namespace sky
