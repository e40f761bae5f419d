/*
 * Converts JSON to field values and back for numbers, text, colours, rotations, curves,
 * enumerations, references and ids. The loaders report faults through LoadContext and carry on, so
 * one load can gather many errors; a caller compares errorCount before and after a step to see
 * whether that step failed. Plain values are left unchanged on failure, while the reference and id
 * loaders return null. Saving mirrors loading, and both need a resolver in the context to deal
 * with ids.
 */
#include "engine/reflect/field_traits.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/math/quaternion_math.h"
#include "engine/reflect/type_registry.h"

namespace sky::reflect_detail {
namespace {
using nlohmann::json;

// Returns false and leaves `out` alone unless the text is '#' and six or eight hex digits.
// "#FF8000" gives 1, 0.502, 0 and alpha 1.
bool ParseHexColor(const std::string& s, glm::vec4& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  auto byte = [&](size_t at) { return float(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
  out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
  return true;
}
}  // namespace

void LoadInt(int64_t& out, int64_t min, int64_t max, const json& v, LoadContext& ctx) {
  auto outOfRange = [&] {
    ctx.Error("expected an integer between " + std::to_string(min) + " and " + std::to_string(max) + ", got " +
              DescribeJson(v));
  };
  int64_t x = 0;
  // Unsigned is tested first because is_number_integer also holds for unsigned values, and reading
  // 18446744073709551615 as int64_t would give -1.
  if (v.is_number_unsigned()) {
    // Never saturated: a value past the type's range is a fault, not its largest value.
    const uint64_t u = v.get<uint64_t>();
    if (u > uint64_t(INT64_MAX)) return outOfRange();
    x = int64_t(u);
  } else if (v.is_number_integer()) {
    x = v.get<int64_t>();
  } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() &&
             std::abs(v.get<double>()) < 9.0e18) {
    // Whole floats count as integers, so 3.0 loads as 3 while 2.5 is refused. The 9.0e18 limit
    // lies below 2^63, about 9.22e18, so the cast cannot overflow.
    x = int64_t(v.get<double>());
  } else {
    ctx.Error("expected an integer, got " + DescribeJson(v));
    return;
  }
  if (x < min || x > max) return outOfRange();
  out = x;
}

void LoadDouble(double& out, const json& v, LoadContext& ctx, double limit) {
  if (!v.is_number()) {
    ctx.Error("expected a number, got " + DescribeJson(v));
    return;
  }
  const double x = v.get<double>();
  // 1e39 fits a double but not a float, so with `limit` at FLT_MAX it is refused here, before a
  // caller narrows it.
  if (!std::isfinite(x) || std::abs(x) > limit) {
    ctx.Error(std::string("expected a number within the range of a ") + (limit <= FLT_MAX ? "32-bit float" : "double") +
              ", got " + DescribeJson(v));
    return;
  }
  out = x;
}

namespace {
// Writes integers without a decimal point and other numbers as the shortest text that reads back
// the same. With `single` the value is formatted as a float, so 0.1f shows as 0.1 and not as
// 0.10000000149011612.
std::string FormatNumber(double x, bool integral, bool single) {
  char buf[64];
  if (integral && std::abs(x) < 9.0e18) return std::to_string(int64_t(x));
  auto [end, ec] = single ? std::to_chars(buf, buf + sizeof buf, float(x)) : std::to_chars(buf, buf + sizeof buf, x);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(x);
}
}  // namespace

void ReportOutOfRange(double value, bool integral, bool single, const FieldRange& range, LoadContext& ctx) {
  ctx.Error(std::string(integral ? "expected an integer between " : "expected a number between ") +
            FormatNumber(range.min, integral, false) + " and " + FormatNumber(range.max, integral, false) + ", got " +
            FormatNumber(value, integral, single));
}

void LoadBool(bool& out, const json& v, LoadContext& ctx) {
  if (!v.is_boolean()) {
    ctx.Error("expected a boolean, got " + DescribeJson(v));
    return;
  }
  out = v.get<bool>();
}

void LoadString(std::string& out, const json& v, LoadContext& ctx) {
  if (!v.is_string()) {
    ctx.Error("expected a string, got " + DescribeJson(v));
    return;
  }
  out = v.get<std::string>();
}

// Works in two passes. A wrong length or a non-number is reported against the whole array; after
// that, a number outside the float range is reported at its own index. `out` is written last, so a
// failed load never leaves it half changed.
void LoadFloats(float* out, int count, const json& v, LoadContext& ctx, const char* what) {
  std::string expected = what ? what : "an array of " + std::to_string(count) + " numbers";
  if (!v.is_array() || int(v.size()) != count) {
    ctx.Error("expected " + expected + ", got " + DescribeJson(v));
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (!v[size_t(i)].is_number()) {
      ctx.Error("expected " + expected + ", got " + DescribeJson(v));
      return;
    }
  }
  std::vector<float> values(size_t(count), 0.0f);
  const int before = ctx.errorCount();
  for (int i = 0; i < count; ++i) {
    LoadContext::Scope s(ctx, size_t(i));
    double x = 0;
    LoadDouble(x, v[size_t(i)], ctx, FLT_MAX);
    values[size_t(i)] = float(x);
  }
  if (ctx.errorCount() != before) return;
  for (int i = 0; i < count; ++i) out[i] = values[size_t(i)];
}

void LoadColor(glm::vec4& out, const json& v, LoadContext& ctx) {
  const char* expected = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])";
  if (v.is_string()) {
    if (!ParseHexColor(v.get<std::string>(), out)) ctx.Error(std::string("expected ") + expected + ", got " + DescribeJson(v));
    return;
  }
  // Three numbers mean an opaque colour, so alpha becomes 1; other lengths go on to the
  // four-number check and its error message.
  if (v.is_array() && v.size() == 3) {
    float rgb[3];
    int before = ctx.errorCount();
    LoadFloats(rgb, 3, v, ctx, expected);
    if (ctx.errorCount() == before) out = {rgb[0], rgb[1], rgb[2], 1.0f};
    return;
  }
  LoadFloats(&out[0], 4, v, ctx, expected);
}

// `e` stays unset when LoadFloats fails, so the error count must be compared before it is read.
void LoadQuat(glm::quat& out, const json& v, LoadContext& ctx) {
  float e[3];
  int before = ctx.errorCount();
  LoadFloats(e, 3, v, ctx, "Euler angles in degrees [x, y, z]");
  if (ctx.errorCount() == before) out = Euler(e[0], e[1], e[2]);
}

void SaveQuat(const glm::quat& q, json& out) {
  glm::vec3 e = EulerAngles(q);
  out = json::array({e.x, e.y, e.z});
}

// Accepts a bare list of keys or an object with a "keys" list. Keys of the wrong shape or out of
// order are reported and dropped, and `out` is then replaced by the rest; without a list `out`
// keeps its old curve.
void LoadCurve(AnimationCurve& out, const json& v, LoadContext& ctx) {
  const json* keys = &v;
  if (v.is_object() && v.contains("keys")) keys = &v["keys"];
  if (!keys->is_array()) {
    ctx.Error("expected a curve (a list of [time, value, inTangent, outTangent] keys), got " + DescribeJson(v));
    return;
  }
  AnimationCurve curve;
  for (size_t i = 0; i < keys->size(); ++i) {
    const json& k = (*keys)[i];
    LoadContext::Scope s(ctx, i);
    Keyframe key{};
    if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
      float f[4] = {0, 0, 0, 0};
      int before = ctx.errorCount();
      LoadFloats(f, int(k.size()), k, ctx, "a key [time, value] or [time, value, inTangent, outTangent]");
      if (ctx.errorCount() != before) continue;
      key.time = f[0];
      key.value = f[1];
      key.inTangent = f[2];
      key.outTangent = f[3];
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
      // Tangents may be missing; time and value were found above. A member that fails to load
      // keeps its default, and the key goes on to the order check.
      auto num = [&](const char* name, float& dst) {
        if (!k.contains(name)) return;
        LoadContext::Scope s2(ctx, name);
        double d = dst;
        LoadDouble(d, k[name], ctx, FLT_MAX);
        dst = float(d);
      };
      num("time", key.time);
      num("value", key.value);
      num("inTangent", key.inTangent);
      num("outTangent", key.outTangent);
    } else {
      ctx.Error("expected a key [time, value] or [time, value, inTangent, outTangent], got " + DescribeJson(k));
      continue;
    }
    // Equal times pass: 0, 1, 1 keeps three keys, while 0, 2, 1 reports and drops the last.
    if (!curve.keys.empty() && key.time < curve.keys.back().time) {
      ctx.Error("curve keys must be in time order");
      continue;
    }
    curve.keys.push_back(key);
  }
  out = std::move(curve);
}

void SaveCurve(const AnimationCurve& c, json& out) {
  out = json::array();
  for (auto& k : c.keys) out.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
}

void LoadEnum(int& out, const EnumTable& table, const json& v, LoadContext& ctx) {
  if (!v.is_string()) {
    ctx.Error("expected one of " + table.NameList() + ", got " + DescribeJson(v));
    return;
  }
  auto value = table.ValueOf(v.get<std::string>());
  if (!value) {
    ctx.Error("unknown " + table.typeName() + " \"" + v.get<std::string>() + "\" (expected one of " + table.NameList() + ")");
    return;
  }
  out = *value;
}

const TypeInfo* FindComponentType(std::string_view name) {
  const TypeInfo* t = TypeRegistry::Global().Find(name);
  return t && t->isComponent ? t : nullptr;
}

bool ComponentMatches(const Component& c, std::string_view typeName) {
  const TypeInfo* t = FindComponentType(typeName);
  return t && t->isInstance && t->isInstance(&c);
}

// Null JSON means no target and is no error. A string is an asset id, whose template root is
// handed to `pick`; {"ref": ...} is a path below ctx.root. `pick` chooses the object or component
// on the game object found, or returns null with the reason in whyNot.
Object* LoadReference(const json& v, LoadContext& ctx,  const char* wanted,
                      Object* (*pick)(GameObject&, std::string_view, std::string&)) {
  if (v.is_null()) return nullptr;
  std::string whyNot;
  if (v.is_string()) {
    const std::string id = v.get<std::string>();
    if (!ctx.resolver) {
      ctx.Error("cannot resolve asset \"" + id + "\" here");
      return nullptr;
    }
    GameObject* root = ctx.resolver->ResolveTemplate(id, whyNot);
    if (!root) {
      ctx.Error(whyNot);
      return nullptr;
    }
    Object* o = pick(*root, "", whyNot);
    if (!o) ctx.Error("template \"" + id + "\": " + whyNot);
    return o;
  }
  if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
    std::string text = v["ref"].get<std::string>();
    std::string path = text, type;
    // "Arm/Hand:Light" splits into path "Arm/Hand" and type "Light"; ":Light" means that component
    // on the root itself. The last colon is the one that splits.
    if (size_t colon = text.rfind(':'); colon != std::string::npos) {
      path = text.substr(0, colon);
      type = text.substr(colon + 1);
    }
    if (!ctx.root) {
      ctx.Error("an inner reference needs an object tree");
      return nullptr;
    }
    // Checked before the path is followed, so a misspelt type is reported as unknown and not as a
    // component missing from the object.
    if (!type.empty() && !FindComponentType(type)) {
      ctx.Error("unknown component type \"" + type + "\" in reference \"" + text + "\"");
      return nullptr;
    }
    Transform* t = (path.empty() || path == ".") ? &ctx.root->transform() : ctx.root->transform().Find(path);
    if (!t) {
      ctx.Error("no object at path \"" + path + "\" under \"" + ctx.root->name() + "\"");
      return nullptr;
    }
    Object* o = pick(t->gameObject(), type, whyNot);
    if (!o) ctx.Error("reference \"" + text + "\": " + whyNot);
    return o;
  }
  // `wanted` must start with "a ": those two characters are skipped, so "a game object" reads as
  // "a reference to game object".
  ctx.Error(std::string("expected a reference to ") + (wanted + 2) +
            " ({\"ref\": \"Path/Child:Type\"} or an asset id), got " + DescribeJson(v));
  return nullptr;
}

namespace {
// Climbs from `t` towards `root`, putting each name in front: "Hand", then "Arm/Hand". The root's
// own name is left out, because LoadReference searches from the root downward.
std::string PathFrom(const Transform& root, const Transform& t) {
  if (&t == &root) return ".";
  std::string path;
  for (const Transform* p = &t; p && p != &root; p = p->parent())
    path = p->gameObject().name() + (path.empty() ? "" : "/" + path);
  return path;
}
}  // namespace

void SaveReference(const Object* target, json& out, const SaveContext& ctx) {
  if (!target) {
    out = nullptr;
    return;
  }
  const GameObject* go = dynamic_cast<const GameObject*>(target);
  const Component* comp = go ? nullptr : dynamic_cast<const Component*>(target);
  if (comp) go = &comp->gameObject();
  if (ctx.root && go->transform().IsChildOf(&ctx.root->transform())) {
    std::string path = PathFrom(ctx.root->transform(), go->transform());
    // The type tells apart the components on one object. A transform is written by path alone, and
    // on loading `pick` then gets an empty type.
    if (comp && comp->type() && !dynamic_cast<const Transform*>(comp)) path += ":" + comp->type()->name;
    out = json{{"ref", path}};
    return;
  }
  if (ctx.resolver) {
    // The id is that of the game object even when the target is a component; on loading, `pick`
    // chooses the component by the field's type.
    std::string id = ctx.resolver->IdOf(go);
    if (!id.empty()) {
      out = id;
      return;
    }
  }
  out = nullptr;
}

const void* LoadDefinition(const json& v, LoadContext& ctx, const TypeInfo& type) {
  if (v.is_null()) return nullptr;
  if (!v.is_string()) {
    ctx.Error("expected the id of a " + type.name + " definition, got " + DescribeJson(v));
    return nullptr;
  }
  if (!ctx.resolver) {
    ctx.Error("cannot resolve definition \"" + v.get<std::string>() + "\" here");
    return nullptr;
  }
  std::string whyNot;
  const void* def = ctx.resolver->ResolveDefinition(v.get<std::string>(), type, whyNot);
  if (!def) ctx.Error(whyNot);
  return def;
}

const void* LoadResource(const json& v, LoadContext& ctx, std::type_index type, const char* kind) {
  if (v.is_null()) return nullptr;
  if (!v.is_string()) {
    ctx.Error(std::string("expected the id of a ") + kind + ", got " + DescribeJson(v));
    return nullptr;
  }
  if (!ctx.resolver) {
    ctx.Error(std::string("cannot resolve ") + kind + " \"" + v.get<std::string>() + "\" here");
    return nullptr;
  }
  std::string whyNot;
  const void* r = ctx.resolver->ResolveResource(v.get<std::string>(), type, whyNot);
  if (!r) ctx.Error(whyNot);
  return r;
}

// Serves resources as well as definitions. A pointer for which the resolver has no id is written
// as null, which loads as null.
void SaveDefinition(const void* def, json& out, const SaveContext& ctx) {
  if (!def || !ctx.resolver) {
    out = nullptr;
    return;
  }
  std::string id = ctx.resolver->IdOf(def);
  out = id.empty() ? json(nullptr) : json(id);
}

}  // namespace sky::reflect_detail
