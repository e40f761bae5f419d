/*
 * Looks up the controller's lists by linear scan, giving the first match or -1. The loader uses
 * the names to turn references into indices, and Animator finds its parameters by hash.
 */
#include "engine/anim/animator_controller.h"

namespace sky {

// FNV-1a over the name's bytes, wrapping at 32 bits. The result may be negative, so a hash cannot
// double as a "none" marker. Bytes are taken as unsigned, so non-ASCII names hash alike on every
// platform.
int AnimatorParameterHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
  }
  return "?";
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindParameterByHash(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return int(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return int(i);
  return -1;
}

}  // namespace sky
