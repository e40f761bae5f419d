/*
 * Treats an animatable field as one to four consecutive floats, so that tracks can address it by
 * channel index. The field's type sets the channel count, and reading and writing both stop at
 * that count.
 */
#include "engine/anim/animatable_field.h"

#include <glm/glm.hpp>

#include "engine/reflect/field_traits.h"

namespace sky {

int AnimatableChannelCount(const FieldInfo& field) {
  // Types are told apart by the address of their ops table, so this relies on OpsFor giving one
  // table per type.
  if (field.ops == &OpsFor<float>()) return 1;
  if (field.ops == &OpsFor<glm::vec2>()) return 2;
  if (field.ops == &OpsFor<glm::vec3>()) return 3;
  if (field.ops == &OpsFor<glm::vec4>()) return 4;
  return 0;
}

int TrackChannelIndex(std::string_view name) {
  if (name == "x" || name == "r" || name == "value") return 0;
  if (name == "y" || name == "g") return 1;
  if (name == "z" || name == "b") return 2;
  if (name == "w" || name == "a") return 3;
  return -1;
}

// Every animatable kind is a run of floats, so one pointer walk serves them all.
void ReadChannels(const FieldInfo& info, void* field, float* out) {
  const int n = AnimatableChannelCount(info);
  const float* f = static_cast<const float*>(field);
  for (int i = 0; i < n; ++i) out[i] = f[i];
}

void WriteChannels(const FieldInfo& info, void* field, const float* in, const bool* mask) {
  // The count is 0 for other kinds of field, which leaves them untouched. The mask needs an entry
  // for each channel of the field.
  const int n = AnimatableChannelCount(info);
  float* f = static_cast<float*>(field);
  for (int i = 0; i < n; ++i)
    if (mask[i]) f[i] = in[i];
}

}  // namespace sky
