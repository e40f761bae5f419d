#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/reflect/reflect.h"

namespace sky {

class AnimatorExtensions {
 public:
  // True when one of the animator's parameters has exactly that name.
  static bool ContainsParam(const Animator& animator, std::string_view name);
};

// An animator parameter name with its hash and its validity worked out once. Users skip
// parameters that are not valid: an empty name never is, and a name the animator lacks stops
// being valid once checked against it. Authored as a plain string.
class AnimatorCachedParameter {
 public:
  std::string name;

  AnimatorCachedParameter() = default;
  AnimatorCachedParameter(std::string n) : name(std::move(n)) {}
  AnimatorCachedParameter(const char* n) : name(n) {}

  int Hash() const;
  bool Valid() const;
  void UpdateValidityForAnimator(const Animator& animator);

 private:
  mutable std::optional<int> hash_;
  mutable std::optional<bool> valid_;
};

template <>
struct FieldTraits<AnimatorCachedParameter> {
  static std::string Describe() { return "an animator parameter name"; }
  static void Load(AnimatorCachedParameter& f, const nlohmann::json& v, LoadContext& ctx) {
    std::string name;
    reflect_detail::LoadString(name, v, ctx);
    f = AnimatorCachedParameter(std::move(name));
  }
  static void Save(const AnimatorCachedParameter& f, nlohmann::json& out, const SaveContext&) { out = f.name; }
  static constexpr bool kHasRefs = false;
};

}  // namespace sky
