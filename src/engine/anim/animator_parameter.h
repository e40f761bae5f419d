#pragma once
#include <string>
#include <string_view>

namespace sky {

enum class AnimatorParameterType { Trigger, Bool, Float };

// One named input of an animator controller, with the value an animator starts from.
struct AnimatorParameter {
  std::string name;
  int hash = 0;  // Animator::StringToHash(name)
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
  float defaultFloat = 0.0f;
};

// The id of a parameter name: stable across runs (32-bit FNV-1a of the bytes).
int AnimatorParameterHash(std::string_view name);

const char* AnimatorParameterTypeName(AnimatorParameterType type);

}  // namespace sky
