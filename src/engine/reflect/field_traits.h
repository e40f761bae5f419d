/*
 * Maps C++ field types to JSON at compile time and packs the result for use at run time.
 * FieldTraits<M> is chosen by the field's type and either converts directly or calls the helpers
 * in reflect_detail; lists and records go on to the traits of what they hold. RangeCheck<M> is
 * chosen in the same way for limits. OpsFor<M> wraps both behind void pointers, so code that knows
 * a field just by its address can describe, load, save and copy it. Those pointers must point at a
 * real M, as nothing checks them.
 */
#pragma once
#include <cfloat>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/reflect/enum_table.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/type_info.h"

namespace sky {

template <class T>
class TypeBuilder;

// A type with a static Reflect(TypeBuilder<T>&): a nested record or a definition.
template <class T>
concept ReflectedRecord = !std::is_base_of_v<Object, T> && requires(TypeBuilder<T>& b) { T::Reflect(b); };

// A resource made by an asset loader of its own (a mesh, a sound ...), referenced by id.
// Such a type names its kind: static constexpr const char* kResourceKind = "mesh".
template <class T>
concept NamedResource = requires { T::kResourceKind; };

template <class T>
const TypeInfo& RecordType();

namespace reflect_detail {

// Loading helpers for the plain kinds (defined in field_traits.cpp).
void LoadInt(int64_t& out, int64_t min, int64_t max, const nlohmann::json& v, LoadContext& ctx);
// A finite number of at most `limit` in magnitude (the largest float for float fields).
void LoadDouble(double& out, const nlohmann::json& v, LoadContext& ctx, double limit = DBL_MAX);
// "expected an integer between 1 and 100, got 0" (or "a number"); floats are shown as floats.
void ReportOutOfRange(double value, bool integral, bool single, const FieldRange& range, LoadContext& ctx);
// The loaders from here to LoadEnum report a fault through `ctx` and leave `out` unchanged, except
// that LoadCurve, once it has a list, replaces `out` with the keys that passed.
void LoadBool(bool& out, const nlohmann::json& v, LoadContext& ctx);
void LoadString(std::string& out, const nlohmann::json& v, LoadContext& ctx);
// `out` must have room for `count` floats. `what` replaces the standard description in error
// messages and may be null.
void LoadFloats(float* out, int count, const nlohmann::json& v, LoadContext& ctx, const char* what);
void LoadColor(glm::vec4& out, const nlohmann::json& v, LoadContext& ctx);
void LoadQuat(glm::quat& out, const nlohmann::json& v, LoadContext& ctx);
void LoadCurve(AnimationCurve& out, const nlohmann::json& v, LoadContext& ctx);
void LoadEnum(int& out, const EnumTable& table, const nlohmann::json& v, LoadContext& ctx);
void SaveQuat(const glm::quat& q, nlohmann::json& out);
void SaveCurve(const AnimationCurve& c, nlohmann::json& out);
// References: resolve `v` to an object of the current tree or a template root.
Object* LoadReference(const nlohmann::json& v, LoadContext& ctx, const char* wanted,
                      Object* (*pick)(GameObject&, std::string_view componentType, std::string& whyNot));
void SaveReference(const Object* target, nlohmann::json& out, const SaveContext& ctx);
const void* LoadDefinition(const nlohmann::json& v, LoadContext& ctx, const TypeInfo& type);
void SaveDefinition(const void* def, nlohmann::json& out, const SaveContext& ctx);
const void* LoadResource(const nlohmann::json& v, LoadContext& ctx, std::type_index type, const char* kind);
const TypeInfo* FindComponentType(std::string_view name);
bool ComponentMatches(const Component& c, std::string_view typeName);

}  // namespace reflect_detail

// FieldTraits<M> tells how one field type loads, saves, copies and remaps.
template <class M, class Enable = void>
struct FieldTraits;

// Covers the integer types but not bool, which has traits of its own and does not accept 0 or 1.
template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static std::string Describe() { return "an integer"; }
  static void Load(M& f, const nlohmann::json& v, LoadContext& ctx) {
    // Starts from the current value, so a failed load writes that same value back.
    int64_t x = f;
    // For uint8_t the range is 0 to 255. For uint64_t the upper limit is INT64_MAX, because its
    // true maximum cast to int64_t would be -1 and no value would pass.
    reflect_detail::LoadInt(x, int64_t(std::numeric_limits<M>::min()),
                            std::is_same_v<M, uint64_t> ? INT64_MAX : int64_t(std::numeric_limits<M>::max()), v, ctx);
    f = M(x);
  }
  static void Save(const M& f, nlohmann::json& out, const SaveContext&) { out = f; }
  static constexpr bool kHasRefs = false;
};

template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static std::string Describe() { return "a number"; }
  static void Load(M& f, const nlohmann::json& v, LoadContext& ctx) {
    double x = f;
    // Passing M's largest value keeps the narrowing below in range: 1e39 is refused for a float
    // field and accepted for a double.
    reflect_detail::LoadDouble(x, v, ctx, double(std::numeric_limits<M>::max()));
    f = M(x);
  }
  // JSON numbers are held as doubles, so 0.1f is written as 0.10000000149011612 and loads back to
  // the same float.
  static void Save(const M& f, nlohmann::json& out, const SaveContext&) { out = f; }
  static constexpr bool kHasRefs = false;
};

template <>
struct FieldTraits<bool> {
  static std::string Describe() { return "a boolean"; }
  static void Load(bool& f, const nlohmann::json& v, LoadContext& ctx) { reflect_detail::LoadBool(f, v, ctx); }
  static void Save(const bool& f, nlohmann::json& out, const SaveContext&) { out = f; }
  static constexpr bool kHasRefs = false;
};

template <>
struct FieldTraits<std::string> {
  static std::string Describe() { return "a string"; }
  static void Load(std::string& f, const nlohmann::json& v, LoadContext& ctx) { reflect_detail::LoadString(f, v, ctx); }
  static void Save(const std::string& f, nlohmann::json& out, const SaveContext&) { out = f; }
  static constexpr bool kHasRefs = false;
};

template <ReflectedEnum E>
struct FieldTraits<E> {
  static std::string Describe() { return "one of " + EnumTableFor<E>().NameList(); }
  static void Load(E& f, const nlohmann::json& v, LoadContext& ctx) {
    int x = int(f);
    reflect_detail::LoadEnum(x, EnumTableFor<E>(), v, ctx);
    f = E(x);
  }
  // Saved by name and not by number, so enumerators can be reordered without changing the meaning
  // of saved data, while renaming one makes its old text fail to load.
  static void Save(const E& f, nlohmann::json& out, const SaveContext&) { out = std::string(EnumName(f)); }
  static constexpr bool kHasRefs = false;
};

// Shared by the vec2, vec3 and vec4 traits below. Four components load as a colour, so hex text
// and three numbers are accepted too; saving writes plain numbers, so "#FF0000" is written back as
// [1.0, 0.0, 0.0, 1.0].
template <int N>
struct VecFieldTraits {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string Describe() { return "an array of " + std::to_string(N) + " numbers"; }
  static void Load(V& f, const nlohmann::json& v, LoadContext& ctx) {
    if constexpr (N == 4) {
      reflect_detail::LoadColor(f, v, ctx);
    } else {
      reflect_detail::LoadFloats(&f[0], N, v, ctx, nullptr);
    }
  }
  static void Save(const V& f, nlohmann::json& out, const SaveContext&) {
    out = nlohmann::json::array();
    for (int i = 0; i < N; ++i) out.push_back(f[i]);
  }
  static constexpr bool kHasRefs = false;
};
template <>
struct FieldTraits<glm::vec2> : VecFieldTraits<2> {};
template <>
struct FieldTraits<glm::vec3> : VecFieldTraits<3> {};
// vec4 doubles as a colour: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
template <>
struct FieldTraits<glm::vec4> : VecFieldTraits<4> {
  static std::string Describe() { return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])"; }
};

template <>
struct FieldTraits<glm::quat> {
  static std::string Describe() { return "Euler angles in degrees [x, y, z]"; }
  static void Load(glm::quat& f, const nlohmann::json& v, LoadContext& ctx) { reflect_detail::LoadQuat(f, v, ctx); }
  static void Save(const glm::quat& f, nlohmann::json& out, const SaveContext&) { reflect_detail::SaveQuat(f, out); }
  static constexpr bool kHasRefs = false;
};

template <>
struct FieldTraits<AnimationCurve> {
  static std::string Describe() { return "a curve (a list of [time, value, inTangent, outTangent] keys)"; }
  static void Load(AnimationCurve& f, const nlohmann::json& v, LoadContext& ctx) { reflect_detail::LoadCurve(f, v, ctx); }
  static void Save(const AnimationCurve& f, nlohmann::json& out, const SaveContext&) { reflect_detail::SaveCurve(f, out); }
  static constexpr bool kHasRefs = false;
};

// Reference to a game object or component: {"ref": "Path/To/Child:TypeName"} inside the
// tree being loaded ("" or "." is the root), or an asset id "templates/x" naming a template.
template <class T>
struct FieldTraits<Ref<T>> {
  static const char* Wanted() {
    if constexpr (std::is_same_v<T, GameObject>) return "a game object";
    else if constexpr (std::is_same_v<T, Transform>) return "a transform";
    else return "a component";
  }
  static std::string Describe() { return std::string("a reference to ") + Wanted(); }
  // Chooses the target on the object that was found. A game object field refuses a component name.
  // Otherwise the first component that casts to T is taken, and a given name narrows the choice:
  // for a Ref to a base class, "Arm:Light" passes over other components derived from that base.
  static Object* Pick(GameObject& go, std::string_view componentType, std::string& whyNot) {
    if constexpr (std::is_same_v<T, GameObject>) {
      if (!componentType.empty()) {
        whyNot = "a game object reference cannot name a component";
        return nullptr;
      }
      return &go;
    } else {
      for (auto& c : go.components()) {
        T* t = dynamic_cast<T*>(c.get());
        if (!t) continue;
        if (componentType.empty() || reflect_detail::ComponentMatches(*c, componentType)) return t;
      }
      whyNot = "object \"" + go.name() + "\" has no component of the wanted type" +
               (componentType.empty() ? std::string() : " \"" + std::string(componentType) + "\"");
      return nullptr;
    }
  }
  static void Load(Ref<T>& f, const nlohmann::json& v, LoadContext& ctx) {
    // The field stays as it is and `v` is not looked at, so faults in references go unreported in
    // such a load.
    if (ctx.skipReferences) return;
    Object* o = reflect_detail::LoadReference(v, ctx, Wanted(), &Pick);
    // The cast holds because what LoadReference returns came from Pick, which gives back a T or
    // null. A failed load therefore sets the reference to null.
    f = Ref<T>(static_cast<T*>(o));
  }
  static void Save(const Ref<T>& f, nlohmann::json& out, const SaveContext& ctx) {
    reflect_detail::SaveReference(f.get(), out, ctx);
  }
  static constexpr bool kHasRefs = true;
  static void Remap(Ref<T>& f, const CloneMap& map) {
    // Null stays null. Otherwise the map's answer for the old target must again be a T, or null,
    // for the cast to hold.
    if (T* t = f.get()) f = Ref<T>(static_cast<T*>(map.Map(t)));
  }
};

// Reference to a definition record by id: "defs/core".
template <ReflectedRecord T>
  requires(!NamedResource<T>)
struct FieldTraits<const T*> {
  static std::string Describe() { return "the id of a definition"; }
  static void Load(const T*& f, const nlohmann::json& v, LoadContext& ctx) {
    // A failed load stores null, where a number would keep its old value. The cast needs the
    // resolver to return the address of a T itself, so the record's type is passed along.
    f = static_cast<const T*>(reflect_detail::LoadDefinition(v, ctx, RecordType<T>()));
  }
  static void Save(const T* const& f, nlohmann::json& out, const SaveContext& ctx) {
    reflect_detail::SaveDefinition(f, out, ctx);
  }
  // Definitions are shared and not cloned: a copied field points to the same record, so there is
  // nothing to remap.
  static constexpr bool kHasRefs = false;
};

// Works like the definition traits, but the resolver is given a type_index instead of a TypeInfo,
// so T needs no Reflect function.
template <NamedResource T>
struct FieldTraits<const T*> {
  static std::string Describe() { return std::string("the id of a ") + T::kResourceKind; }
  static void Load(const T*& f, const nlohmann::json& v, LoadContext& ctx) {
    f = static_cast<const T*>(reflect_detail::LoadResource(v, ctx, typeid(T), T::kResourceKind));
  }
  static void Save(const T* const& f, nlohmann::json& out, const SaveContext& ctx) {
    reflect_detail::SaveDefinition(f, out, ctx);
  }
  static constexpr bool kHasRefs = false;
};

// Nested record: a JSON object with the record's fields.
template <ReflectedRecord T>
struct FieldTraits<T> {
  static std::string Describe() { return "an object (" + RecordType<T>().name + ")"; }
  static void Load(T& f, const nlohmann::json& v, LoadContext& ctx) {
    // Tested here so that LoadFields is given an object; for other JSON the record stays as it
    // was.
    if (!v.is_object()) {
      ctx.Error("expected " + Describe() + ", got " + DescribeJson(v));
      return;
    }
    RecordType<T>().LoadFields(&f, v, ctx);
  }
  static void Save(const T& f, nlohmann::json& out, const SaveContext& ctx) {
    out = nlohmann::json::object();
    RecordType<T>().SaveFields(&f, out, ctx);
  }
  static constexpr bool kHasRefs = true;  // decided per type at run time in Remap
  static void Remap(T& f, const CloneMap& map) { RecordType<T>().RemapFields(&f, map); }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static std::string Describe() { return "a list"; }
  static void Load(std::vector<E>& f, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) {
      ctx.Error("expected a list, got " + DescribeJson(v));
      return;
    }
    // Cleared before resizing so that the elements start from their defaults; otherwise an old
    // entry would show through where the new one leaves fields out or fails to load.
    f.clear();
    f.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      if constexpr (std::is_same_v<E, bool>) {
        // vector<bool> hands out proxies and not bool&, so the value goes through a local.
        bool b = false;
        FieldTraits<bool>::Load(b, v[i], ctx);
        f[i] = b;
      } else {
        FieldTraits<E>::Load(f[i], v[i], ctx);
      }
    }
  }
  static void Save(const std::vector<E>& f, nlohmann::json& out, const SaveContext& ctx) {
    out = nlohmann::json::array();
    for (size_t i = 0; i < f.size(); ++i) {
      nlohmann::json item;
      if constexpr (std::is_same_v<E, bool>) {
        item = bool(f[i]);
      } else {
        FieldTraits<E>::Save(f[i], item, ctx);
      }
      out.push_back(std::move(item));
    }
  }
  // A list needs remapping exactly when its elements do: a list of numbers gets no remap function,
  // a list of references does.
  static constexpr bool kHasRefs = FieldTraits<E>::kHasRefs;
  static void Remap(std::vector<E>& f, const CloneMap& map) {
    if constexpr (FieldTraits<E>::kHasRefs)
      for (auto& e : f) FieldTraits<E>::Remap(e, map);
  }
};

// The primary template has no body, so a type without a matching specialisation fails this test
// instead of breaking the build.
template <class M>
concept HasFieldTraits = requires { FieldTraits<M>::Describe(); };

// Range checks (TypeBuilder::Field with a FieldRange): numbers, lists and vectors of them, and
// the length of text.
template <class M, class Enable = void>
struct RangeCheck {
  // Types without a check of their own end up here and get no checkRange in OpsFor.
  static constexpr bool kSupported = false;
};
template <class M>
struct RangeCheck<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
  static constexpr bool kSupported = true;
  static void Check(const M& v, const FieldRange& r, LoadContext& ctx) {
    // Both bounds are included. The test asks what to accept, so NaN, which fails both
    // comparisons, is reported.
    if (double(v) >= r.min && double(v) <= r.max) return;
    reflect_detail::ReportOutOfRange(double(v), std::is_integral_v<M>, std::is_same_v<M, float>, r, ctx);
  }
};
// Applies the range to the elements and not to the length: with 1 to 5, [2, 9] reports index 1. A
// list of lists is checked down to its innermost values.
template <class E>
struct RangeCheck<std::vector<E>, std::enable_if_t<RangeCheck<E>::kSupported>> {
  static constexpr bool kSupported = true;
  static void Check(const std::vector<E>& list, const FieldRange& r, LoadContext& ctx) {
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      RangeCheck<E>::Check(list[i], r, ctx);
    }
  }
};
// For text the range bounds the length in bytes.
template <>
struct RangeCheck<std::string> {
  static constexpr bool kSupported = true;
  static void Check(const std::string& v, const FieldRange& r, LoadContext& ctx) {
    // Bytes can outnumber characters: "é" takes two in UTF-8.
    if (double(v.size()) >= r.min && double(v.size()) <= r.max) return;
    ctx.Error("expected a text of " + std::to_string(int64_t(r.min)) + " to " + std::to_string(int64_t(r.max)) +
              " bytes, got " + std::to_string(v.size()));
  }
};
template <int N>
struct RangeCheck<glm::vec<N, float, glm::defaultp>> {
  static constexpr bool kSupported = true;
  static void Check(const glm::vec<N, float, glm::defaultp>& v, const FieldRange& r, LoadContext& ctx) {
    for (int i = 0; i < N; ++i) {
      LoadContext::Scope s(ctx, size_t(i));
      RangeCheck<float>::Check(v[i], r, ctx);
    }
  }
};

// Builds the table for M on first use and keeps it for the rest of the run, so references to it
// stay valid. The remap and checkRange entries stay empty where M does not support them, and a
// caller must test for that.
template <class M>
const FieldOps& OpsFor() {
  using Tr = FieldTraits<M>;
  static const FieldOps ops = [] {
    FieldOps o{};
    o.describe = &Tr::Describe;
    o.load = [](void* f, const nlohmann::json& v, LoadContext& ctx) { Tr::Load(*static_cast<M*>(f), v, ctx); };
    o.save = [](const void* f, nlohmann::json& out, const SaveContext& ctx) {
      Tr::Save(*static_cast<const M*>(f), out, ctx);
    };
    // Plain assignment: a copied reference still points at the old target until remap runs.
    o.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    if constexpr (Tr::kHasRefs) {
      o.remap = [](void* f, const CloneMap& map) { Tr::Remap(*static_cast<M*>(f), map); };
    }
    if constexpr (RangeCheck<M>::kSupported) {
      o.checkRange = [](const void* f, const FieldRange& r, LoadContext& ctx) {
        RangeCheck<M>::Check(*static_cast<const M*>(f), r, ctx);
      };
    }
    return o;
  }();
  return ops;
}

}  // namespace sky
