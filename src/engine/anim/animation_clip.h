#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/reflect/type_info.h"

namespace sky {

// What a track drives: a transform property, or a float / vector / colour field of a component
// found by name through the type registry ("CanvasGroup.alpha").
enum class TrackProperty { LocalPosition, LocalScale, LocalRotation, ComponentField };

// One animated property of an object below the animator: up to four channels, each over its
// own curve. Channels without a curve keep the value the property has.
struct AnimationTrack {
  std::string path;       // "Child/Grandchild" below the animator's object; "" is the object itself
  std::string property;   // as authored, for messages
  TrackProperty kind = TrackProperty::LocalPosition;
  std::string componentType;  // ComponentField only
  std::string fieldName;      // ComponentField only
  std::array<AnimationCurve, 4> curves;
  std::array<bool, 4> animated{false, false, false, false};
};

// A method called by name on the animator's object when the clip's time passes `time`.
struct AnimationEvent {
  float time = 0.0f;
  std::string method;
  MethodArg arg;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace sky
