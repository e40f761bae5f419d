/*
 * Works out a parameter's hash and validity on first use and keeps them in optionals, so a later
 * change to name does not refresh a value already cached.
 */
#include "toolkit/utils/animator_cached_parameter.h"

namespace sky {

bool AnimatorExtensions::ContainsParam(const Animator& animator, std::string_view name) {
  for (const AnimatorParameter& p : animator.parameters())
    if (p.name == name) return true;
  return false;
}

int AnimatorCachedParameter::Hash() const {
  if (!hash_) hash_ = Animator::StringToHash(name);
  return *hash_;
}

bool AnimatorCachedParameter::Valid() const {
  if (!valid_) valid_ = !name.empty();
  return *valid_;
}

void AnimatorCachedParameter::UpdateValidityForAnimator(const Animator& animator) {
  // This only ever turns validity off: a later animator that has the name does not restore it.
  if (!AnimatorExtensions::ContainsParam(animator, name)) valid_ = false;
}

}  // namespace sky
