/*
 * Runs an animator controller's state machine once per late update. Each advance starts a
 * transition if one is due, steps the playheads, calls the events they pass and then writes the
 * sampled tracks to the bound properties. A second playhead exists while a transition runs, and
 * takes over when the cross-fade ends. Initialising is lazy: the first use after enabling or after
 * a controller change resets parameters and states. Since an event's method may change the state
 * it was called from, a serial number records such changes and tells the advance to stop.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace sky {
namespace {
// Returned by reference when there is nothing to show, so these must outlive the call.
const std::vector<AnimatorParameter> kNoParameters;
const std::string kNoState;
}  // namespace

// ---- Parameters ------------------------------------------------------------------------

bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }
bool Animator::HasParameter(int hash) const { return controller && controller->FindParameterByHash(hash) >= 0; }

const std::vector<AnimatorParameter>& Animator::parameters() const {
  return controller ? controller->parameters : kNoParameters;
}

// Shared gate of the setters. It initialises first, because a reset happening after the value was
// stored would overwrite it with the default. A parameter of another type gives a warning and -1,
// so SetBool cannot set a trigger.
int Animator::ParameterIndex(int hash, AnimatorParameterType type) {
  if (!EnsureInitialised()) return -1;
  const int i = controller->FindParameterByHash(hash);
  if (i < 0) return -1;  // absent parameters are skipped without a word
  const AnimatorParameter& p = controller->parameters[size_t(i)];
  if (p.type != type) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": parameter \"" + p.name + "\" is a " +
                 AnimatorParameterTypeName(p.type) + ", not a " + AnimatorParameterTypeName(type));
    return -1;
  }
  return i;
}

void Animator::SetTrigger(int hash) {
  const int i = ParameterIndex(hash, AnimatorParameterType::Trigger);
  if (i >= 0) values_[size_t(i)] = 1.0f;
}

void Animator::ResetTrigger(int hash) {
  const int i = ParameterIndex(hash, AnimatorParameterType::Trigger);
  if (i >= 0) values_[size_t(i)] = 0.0f;
}

void Animator::SetBool(int hash, bool value) {
  const int i = ParameterIndex(hash, AnimatorParameterType::Bool);
  if (i >= 0) values_[size_t(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(int hash, float value) {
  const int i = ParameterIndex(hash, AnimatorParameterType::Float);
  if (i >= 0) values_[size_t(i)] = value;
}

bool Animator::GetBool(int hash) const { return GetFloat(hash) != 0.0f; }

// Being const, this cannot initialise. Until the animator is ready it answers with the defaults
// that a reset would store, so a read before the first update agrees with one after it. Bools and
// triggers come out as 0 or 1.
float Animator::GetFloat(int hash) const {
  if (!controller) return 0.0f;
  const int i = controller->FindParameterByHash(hash);
  if (i < 0) return 0.0f;
  if (Ready()) return values_[size_t(i)];
  const AnimatorParameter& p = controller->parameters[size_t(i)];
  return p.type == AnimatorParameterType::Float ? p.defaultFloat : (p.defaultBool ? 1.0f : 0.0f);
}

// ---- States ----------------------------------------------------------------------------

bool Animator::EnsureInitialised() {
  if (!controller) return false;
  // Not ready means just enabled, or the controller pointer was exchanged since the last reset.
  if (!Ready()) Reset();
  return true;
}

// Needs a controller. Puts every parameter back to its default and enters the default state with
// no transition running.
void Animator::Reset() {
  // Compared before initialisedFor_ is overwritten; bindings made for another controller index the
  // wrong clips.
  if (initialisedFor_ != controller) bound_ = false;
  initialisedFor_ = controller;
  needsReset_ = false;
  values_.clear();
  for (auto& p : controller->parameters)
    values_.push_back(p.type == AnimatorParameterType::Float ? p.defaultFloat : (p.defaultBool ? 1.0f : 0.0f));
  next_ = Playhead();
  current_ = Playhead();
  // Without states current_ stays at -1, and Advance then does nothing.
  if (!controller->states.empty()) Enter(current_, controller->defaultState);
  // Tells a FireEvent further up the call stack that its playhead is no longer valid.
  ++serial_;
}

// Marks time 0 as not yet played, so that events placed exactly at the start are called by the
// next step.
void Animator::Enter(Playhead& p, int state) {
  p.state = state;
  p.time = 0.0f;
  p.atStart = true;
}

// Changes only the playhead; the properties follow at the next advance. Playing the state that
// already runs restarts it. Parameters and set triggers keep their values.
bool Animator::Play(std::string_view stateName) {
  if (!EnsureInitialised()) return false;
  const int s = controller->FindState(stateName);
  if (s < 0) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(stateName) + "\"");
    return false;
  }
  next_ = Playhead();
  Enter(current_, s);
  ++serial_;
  return true;
}

const std::string& Animator::GetCurrentStateName() const {
  if (!controller || controller->states.empty()) return kNoState;
  // Before the first reset this names the state that the reset will enter.
  const int s = Ready() ? current_.state : controller->defaultState;
  return s >= 0 ? controller->states[size_t(s)].name : kNoState;
}

// Only marks the work: the reset runs at the next use and the binding at the next advance.
// Parameter values set before this point are lost to that reset.
void Animator::OnEnable() {
  needsReset_ = true;
  bound_ = false;
}

void Animator::LateUpdate() {
  const Clock& clock = world().clock();
  Advance(updateMode == UpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

// The order matters: a transition is picked before time moves, so a state entered at once already
// receives this frame's dt. When an event interrupts a step, the rest of the frame is dropped,
// including the track writes, because they would belong to a state that has been left.
void Animator::Advance(float dt) {
  if (!EnsureInitialised() || current_.state < 0) return;
  // Comes after initialising, which may have cleared the flag for a new controller.
  if (!bound_) Bind();
  // A running transition is not interrupted by another one; its conditions wait until the
  // cross-fade is over.
  if (!IsInTransition()) TryStartTransition();
  if (!StepPlayhead(current_, dt)) return;
  if (IsInTransition()) {
    if (!StepPlayhead(next_, dt)) return;
    transitionElapsed_ += dt;
    if (transitionElapsed_ >= transitionDuration_) {
      // The target keeps the time it gained during the fade, so its clip continues without a jump.
      current_ = next_;
      next_ = Playhead();
    }
  }
  ApplyTracks();
}

// Tests without consuming anything; triggers are cleared only once a transition is chosen. An
// empty condition list holds, which leaves the exit time to decide.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const float v = values_[size_t(c.parameter)];
    switch (c.mode) {
      case AnimatorCondition::Mode::If: if (v == 0.0f) return false; break;
      case AnimatorCondition::Mode::IfNot: if (v != 0.0f) return false; break;
      case AnimatorCondition::Mode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimatorCondition::Mode::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  // Measured on the current state, for any-state transitions too.
  if (t.hasExitTime && NormalizedTime(current_) < t.exitTime) return false;
  return true;
}

// Any-state transitions first, then the current state's, each in authored order; the first
// whose conditions hold fires and consumes the triggers it tested.
bool Animator::TryStartTransition() {
  const AnimatorTransition* chosen = nullptr;
  for (int pass = 0; pass < 2 && !chosen; ++pass) {
    for (const AnimatorTransition& t : controller->transitions) {
      const bool fromAny = t.from == AnimatorTransition::kAnyState;
      // The first pass takes any-state transitions only. The second takes those of the current
      // state, and kAnyState, being -1, matches no real state there.
      if (pass == 0 ? !fromAny : t.from != current_.state) continue;
      // Otherwise a condition that stays true, such as a set bool, would restart the state each
      // frame.
      if (fromAny && !t.canTransitionToSelf && t.to == current_.state) continue;
      if (ConditionsHold(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return false;
  for (const AnimatorCondition& c : chosen->conditions)
    if (controller->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[size_t(c.parameter)] = 0.0f;
  // With a duration the source stays current and the target plays beside it. Without one the
  // target replaces the source here, and IsInTransition stays false.
  if (chosen->duration > 0.0f) {
    Enter(next_, chosen->to);
    transitionElapsed_ = 0.0f;
    transitionDuration_ = chosen->duration;
  } else {
    Enter(current_, chosen->to);
  }
  ++serial_;
  return true;
}

// Time at which the curves are sampled. At 2.5 seconds in a 1 second clip, a state that does not
// loop holds the clip's end at 1, while a looping one wraps around.
float Animator::ClipTime(const Playhead& p) const {
  const AnimatorState& s = controller->states[size_t(p.state)];
  if (s.clip < 0) return p.time;
  const float length = controller->clips[size_t(s.clip)].length;
  return s.loop ? Repeat(p.time, length) : std::min(p.time, length);
}

// Not wrapped, so it counts loops: 3 seconds into a 2 second clip gives 1.5, and a looping state
// stays past an exit time of 1. A state without a clip counts as 1 second long.
float Animator::NormalizedTime(const Playhead& p) const {
  const AnimatorState& s = controller->states[size_t(p.state)];
  const float length = s.clip >= 0 ? controller->clips[size_t(s.clip)].length : 1.0f;
  return p.time / length;
}

// Moves the playhead and calls the events it passes; false when an event changed the state
// or switched the animator off, so the caller stops this frame's work.
bool Animator::StepPlayhead(Playhead& p, float dt) {
  const AnimatorState& s = controller->states[size_t(p.state)];
  const float from = p.time;
  // Cleared before events are called, so that the start event is not called again on the next
  // step.
  const bool includeFrom = p.atStart;
  p.atStart = false;
  p.time += dt * s.speed;
  if (s.clip < 0) return true;
  const AnimationClip& clip = controller->clips[size_t(s.clip)];
  if (clip.events.empty()) return true;
  // The interval is open at its start and closed at its end, so an event on the border between two
  // frames fires once. The start counts only on the first step of a state.
  auto due = [&](float u, float to) { return (u > from || (includeFrom && u == from)) && u <= to; };
  if (!s.loop) {
    // After the end, from is at or beyond the clip's length and nothing more is due.
    const float to = std::min(p.time, clip.length);
    for (const AnimationEvent& e : clip.events)
      if (due(e.time, to) && !FireEvent(clip, e)) return false;
    return true;
  }
  const double length = clip.length;
  // Checks each loop the step touches. With a length of 2 and a step from 3.9 to 4.1, the cycles
  // are 1 and 2: an event at 1.95 is due at 3.95 and one at 0 is due at 4. A long frame that spans
  // several loops calls the event once for each.
  const long firstCycle = long(std::floor(from / length));
  const long lastCycle = long(std::floor(p.time / length));
  for (long k = firstCycle; k <= lastCycle; ++k)
    for (const AnimationEvent& e : clip.events)
      if (due(float(k * length + e.time), p.time) && !FireEvent(clip, e)) return false;
  return true;
}

// Offers the method to the object's components in order and stops at the first that handles it. If
// none does, a warning is given once per method name. The result is false when the call changed
// the state, disabled the animator or left it needing a reset.
bool Animator::FireEvent(const AnimationClip& clip, const AnimationEvent& e) {
  const uint64_t serial = serial_;
  GameObject& go = gameObject();
  bool handled = false;
  // By index: the method may add components to this object.
  for (size_t i = 0; i < go.components().size() && !handled; ++i) {
    Component* c = go.components()[i].get();
    if (const TypeInfo* type = c->type()) handled = type->Invoke(*c, e.method, e.arg);
  }
  if (!handled && warned_.insert("event:" + e.method).second)
    Log::Warning("Animator on \"" + go.name() + "\": no component has a method \"" + e.method +
                 "\" (event of clip \"" + clip.name + "\")");
  return serial == serial_ && isActiveAndEnabled() && Ready();
}

// ---- Tracks ----------------------------------------------------------------------------

void Animator::Bind() {
  bound_ = true;
  bindings_.clear();
  // Rebinding happens each time the object is switched on again (a pooled object, every time
  // it is reused): the lists keep their room, and tracks are matched without building keys.
  boundTracks_.clear();
  clipBindings_.resize(controller->clips.size());
  for (size_t c = 0; c < controller->clips.size(); ++c) {
    const AnimationClip& clip = controller->clips[c];
    std::vector<int>& indices = clipBindings_[c];
    indices.clear();
    for (const AnimationTrack& track : clip.tracks) {
      // Tracks of several clips that drive the same property share one binding.
      auto same = std::find_if(boundTracks_.begin(), boundTracks_.end(), [&track](const auto& seen) {
        return seen.first->path == track.path && seen.first->property == track.property;
      });
      if (same == boundTracks_.end()) {
        TrackBinding b;
        std::string whyNot;
        int index = -1;
        if (b.Bind(track, transform(), whyNot)) {
          // A track that cannot be bound keeps -1 and is skipped when sampling, while the others
          // still play.
          index = int(bindings_.size());
          bindings_.push_back(b);
        } else if (warned_.insert("track:" + track.path + ":" + track.property).second) {
          Log::Warning("Animator on \"" + gameObject().name() + "\": track " + track.property + " of \"" +
                       track.path + "\" (clip \"" + clip.name + "\"): " + whyNot);
        }
        // Failures are remembered too, so later clips with the same track do not try it again.
        same = boundTracks_.insert(boundTracks_.end(), {&track, index});
      }
      indices.push_back(same->second);
    }
  }
}

// Samples the playing clip (and, during a transition, blends it linearly toward the next one
// by the elapsed fraction) and writes every bound property. A channel animated by only one
// of the two clips takes that clip's value.
void Animator::ApplyTracks() {
  const size_t n = bindings_.size();
  if (n == 0) return;
  // Per binding and channel: value from the current state, has-it, value from the next, has-it.
  scratch_.assign(n * 16, 0.0f);
  auto sample = [&](const Playhead& p, int slot) {
    const AnimatorState& s = controller->states[size_t(p.state)];
    // A state without a clip marks no channel, so during a fade the other side's values are used
    // in full.
    if (s.clip < 0) return;
    const AnimationClip& clip = controller->clips[size_t(s.clip)];
    const float t = ClipTime(p);
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
      const int b = clipBindings_[size_t(s.clip)][k];
      if (b < 0) continue;
      // Each binding owns 16 floats, 8 per slot: four values, then four flags. Binding 2 in slot 1
      // starts at 2 * 16 + 8 = 40.
      float* cell = &scratch_[size_t(b) * 16 + size_t(slot) * 8];
      for (size_t ch = 0; ch < 4; ++ch)
        if (clip.tracks[k].animated[ch]) {
          cell[ch] = clip.tracks[k].curves[ch].Evaluate(t);
          cell[4 + ch] = 1.0f;
        }
    }
  };
  sample(current_, 0);
  const bool blending = IsInTransition();
  if (blending) sample(next_, 1);
  // With 0.1 of 0.25 seconds elapsed the weight is 0.4, so a channel going from 10 to 20 is
  // written as 14.
  const float w = blending ? Clamp01(transitionElapsed_ / transitionDuration_) : 0.0f;
  for (size_t b = 0; b < n; ++b) {
    if (!bindings_[b].valid()) continue;
    const float* a = &scratch_[b * 16];
    const float* c = a + 8;
    float values[4];
    bool mask[4];
    bool any = false;
    for (int ch = 0; ch < 4; ++ch) {
      const bool hasA = a[4 + ch] != 0.0f, hasB = c[4 + ch] != 0.0f;
      mask[ch] = hasA || hasB;
      values[ch] = hasA && hasB ? LerpUnclamped(a[ch], c[ch], w) : (hasA ? a[ch] : c[ch]);
      any |= mask[ch];
    }
    // A property that neither playing clip animates is left as it is, not set back to an earlier
    // value.
    if (any) bindings_[b].Write(values, mask);
  }
}

}  // namespace sky
