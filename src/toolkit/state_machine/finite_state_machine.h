#pragma once
#include "engine/time/time.h"

namespace sky {

// Holds one current state of type T (a StateBase<T>) and times it on the game clock, so a
// state's duration does not grow while the time scale is 0. The states belong to the caller.
template <class T>
class FiniteStateMachine {
 public:
  T* CurrentState() const { return currentState_; }

  // Leaves the current state and enters `state`, even when it is the current one (its duration
  // restarts). A null state is ignored. Callbacks may set another state; the last one set wins.
  void SetState(T* state) {
    if (!state) return;
    if (currentState_) currentState_->Leave();
    currentStateStartTime = Time::time();
    currentState_ = state;
    state->Enter();
  }

  // Runs the current state's update, then its automatic transition when it is due. The check
  // reads the state current after the callback, which may have changed it.
  void Update() {
    if (!currentState_) return;
    currentState_->Update();
    T* state = currentState_;
    if (state->NextState() && GetCurrentStateDuration() >= state->MaxDuration()) SetState(state->NextState());
  }

  float GetCurrentStateDuration() const { return Time::time() - currentStateStartTime; }

  float currentStateStartTime = 0;

 private:
  T* currentState_ = nullptr;
};

}  // namespace sky
