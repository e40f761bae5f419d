#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace sky {

struct FieldInfo;
class Transform;
class TypeInfo;

// One animated property resolved on a live object: where a track writes.
class TrackBinding {
 public:
  // Resolves `track` below `root`; false (and `whyNot`) when the path, component or field is missing.
  bool Bind(const AnimationTrack& track, Transform& root, std::string& whyNot);
  bool valid() const;
  int channelCount() const { return channels_; }

  // Current value of every channel.
  void Read(float* out) const;
  // Writes the channels flagged in `mask`, leaving the others as they are.
  void Write(const float* values, const bool* mask) const;

 private:
  TrackProperty kind_ = TrackProperty::LocalPosition;
  Ref<Transform> transform_;
  Ref<Component> component_;
  const TypeInfo* type_ = nullptr;
  const FieldInfo* field_ = nullptr;
  int channels_ = 0;
  // Euler angles read back from a quaternion can jump to an equivalent triple, so channels a
  // rotation track leaves alone hold the angles the object had when bound.
  glm::vec3 restEuler_{0};
};

}  // namespace sky
