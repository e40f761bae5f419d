#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_parameter.h"

namespace sky {

// A test on one parameter: a trigger or bool that is set (If), a bool that is clear (IfNot),
// a float above or below a threshold.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less };
  int parameter = 0;  // index into AnimatorController::parameters
  Mode mode = Mode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  float duration = 0.0f;                      // seconds of cross-fade; 0 switches at once
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state the transition waits for
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into clips, -1 for a state that animates nothing
  float speed = 1.0f;
  bool loop = false;
};

// A state machine over named parameters, loaded from assets/animators/*.json and shared,
// read-only, by every Animator that uses it.
class AnimatorController {
 public:
  static constexpr const char* kResourceKind = "animator";

  std::string id;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  // Indices, or -1 when there is none.
  int FindParameter(std::string_view name) const;
  int FindParameterByHash(int hash) const;
  int FindState(std::string_view name) const;
  int FindClip(std::string_view name) const;
};

}  // namespace sky
