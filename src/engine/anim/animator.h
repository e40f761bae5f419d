#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/track_binding.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Plays an AnimatorController on its object: holds the parameter values, runs the state
// machine, writes the clips' tracks to the objects below and calls the clips' events on the
// components of its own object. Parameters are addressed by name or by StringToHash(name);
// setting one the controller does not have does nothing. A trigger stays set until a
// transition consumes it or it is reset. Each activation starts over from the default state
// with default parameter values, and binds the tracks' paths again.
class Animator final : public Component {
 public:
  SKY_NESTED_ENUM(UpdateMode, Normal, UnscaledTime)

  const AnimatorController* controller = nullptr;  // authored
  UpdateMode updateMode = UpdateMode::Normal;      // authored: game clock, or real time

  static int StringToHash(std::string_view name) { return AnimatorParameterHash(name); }

  bool HasParameter(std::string_view name) const;
  bool HasParameter(int hash) const;
  // The controller's parameters (none without a controller).
  const std::vector<AnimatorParameter>& parameters() const;

  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  // Missing parameters read as false / 0.
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  bool IsTriggerSet(std::string_view name) const { return GetBool(StringToHash(name)); }

  // Jumps to a state at its start, dropping any transition; false when there is no such state.
  bool Play(std::string_view stateName);
  // The state playing (the source while a transition runs); "" without a controller.
  const std::string& GetCurrentStateName() const;
  bool IsInTransition() const { return next_.state >= 0; }
  // Seconds into the current state, its speed applied.
  float GetCurrentStateTime() const { return Ready() ? current_.time : 0.0f; }

  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("updateMode", &Animator::updateMode);
  }

 private:
  struct Playhead {
    int state = -1;
    float time = 0.0f;         // seconds into the state
    bool atStart = false;      // events at time 0 are still due
  };

  bool Ready() const { return controller && !needsReset_ && initialisedFor_ == controller; }
  bool EnsureInitialised();
  void Reset();
  void Bind();
  void Advance(float dt);
  void Enter(Playhead& p, int state);
  bool TryStartTransition();
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool StepPlayhead(Playhead& p, float dt);
  bool FireEvent(const AnimationClip& clip, const AnimationEvent& e);
  float ClipTime(const Playhead& p) const;
  float NormalizedTime(const Playhead& p) const;
  void ApplyTracks();
  int ParameterIndex(int hash, AnimatorParameterType type);

  const AnimatorController* initialisedFor_ = nullptr;
  bool needsReset_ = true;
  bool bound_ = false;
  std::vector<float> values_;  // per parameter; triggers and bools as 0 / 1
  Playhead current_;
  Playhead next_;
  float transitionElapsed_ = 0.0f;
  float transitionDuration_ = 0.0f;
  uint64_t serial_ = 0;  // moves on whenever the playing state changes under our feet
  std::vector<TrackBinding> bindings_;
  std::vector<std::vector<int>> clipBindings_;  // per clip, per track: index into bindings_ or -1
  std::vector<std::pair<const AnimationTrack*, int>> boundTracks_;  // Bind's scratch: first track of each property
  std::vector<float> scratch_;
  std::unordered_set<std::string> warned_;
};

}  // namespace sky
