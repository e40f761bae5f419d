/*
 * Resolves an animation track to a live transform or component field, then moves float channels
 * between the two. Bind does the name lookups once, and Read and Write work from the references it
 * stored. Both dereference those without a test, so valid() has to hold before either is called.
 */
#include "engine/anim/track_binding.h"

#include "engine/anim/animatable_field.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/reflect/type_registry.h"

namespace sky {

// Starts from a blank binding, so a rebind that fails leaves the references empty and valid()
// false.
bool TrackBinding::Bind(const AnimationTrack& track, Transform& root, std::string& whyNot) {
  *this = TrackBinding();
  Transform* target = track.path.empty() ? &root : root.Find(track.path);
  if (!target) {
    whyNot = "no object at path \"" + track.path + "\"";
    return false;
  }
  kind_ = track.kind;
  channels_ = 3;
  if (kind_ == TrackProperty::ComponentField) {
    const TypeInfo* type = TypeRegistry::Global().Find(track.componentType);
    if (!type || !type->isComponent) {
      whyNot = "unknown component type \"" + track.componentType + "\"";
      return false;
    }
    const FieldInfo* field = type->FindField(track.fieldName);
    channels_ = field ? AnimatableChannelCount(*field) : 0;
    if (channels_ == 0) {
      whyNot = track.componentType + " has no number, vector or colour field \"" + track.fieldName + "\"";
      return false;
    }
    // A track may not animate channels the field lacks: for a three-channel field, only
    // animated[3] is tested here and must be false.
    for (int i = channels_; i < 4; ++i)
      if (track.animated[size_t(i)]) {
        whyNot = track.property + " has only " + std::to_string(channels_) + " channel(s)";
        return false;
      }
    // The first matching component in the object's order is bound; a second one of that type is
    // out of a track's reach.
    Component* found = nullptr;
    for (auto& c : target->gameObject().components())
      if (type->isInstance(c.get())) {
        found = c.get();
        break;
      }
    if (!found) {
      whyNot = "object \"" + target->gameObject().name() + "\" has no " + track.componentType;
      return false;
    }
    component_ = Ref<Component>(found);
    type_ = type;
    field_ = field;
  }
  transform_ = Ref<Transform>(target);
  restEuler_ = target->localEulerAngles();
  return true;
}

bool TrackBinding::valid() const {
  return kind_ == TrackProperty::ComponentField ? bool(component_) : bool(transform_);
}

// The caller provides room for channelCount() floats: three for the transform properties.
void TrackBinding::Read(float* out) const {
  switch (kind_) {
    case TrackProperty::LocalPosition: {
      glm::vec3 v = transform_->localPosition();
      out[0] = v.x, out[1] = v.y, out[2] = v.z;
      break;
    }
    case TrackProperty::LocalScale: {
      glm::vec3 v = transform_->localScale();
      out[0] = v.x, out[1] = v.y, out[2] = v.z;
      break;
    }
    case TrackProperty::LocalRotation: {
      glm::vec3 v = transform_->localEulerAngles();
      out[0] = v.x, out[1] = v.y, out[2] = v.z;
      break;
    }
    case TrackProperty::ComponentField:
      ReadChannels(*field_, field_->access(type_->fromComponent(component_.get())), out);
      break;
  }
}

void TrackBinding::Write(const float* values, const bool* mask) const {
  if (kind_ == TrackProperty::ComponentField) {
    WriteChannels(*field_, field_->access(type_->fromComponent(component_.get())), values, mask);
    return;
  }
  // Transform setters take whole vectors, so unmasked channels are filled in first. With position
  // (5, 0, 7), values (9, 2, 9) and only y flagged, the result is (5, 2, 7).
  float current[3];
  if (kind_ == TrackProperty::LocalRotation) current[0] = restEuler_.x, current[1] = restEuler_.y, current[2] = restEuler_.z;
  else Read(current);
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) v[i] = mask[i] ? values[i] : current[i];
  switch (kind_) {
    case TrackProperty::LocalPosition: transform_->SetLocalPosition(v); break;
    case TrackProperty::LocalScale: transform_->SetLocalScale(v); break;
    case TrackProperty::LocalRotation: transform_->SetLocalEulerAngles(v); break;
    case TrackProperty::ComponentField: break;
  }
}

}  // namespace sky
