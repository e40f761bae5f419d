#pragma once
#include <functional>

namespace sky {

// One state of a FiniteStateMachine<T>: enter, per-update and leave callbacks (each may be
// empty) and an optional timed hand-over to NextState(). T is the concrete state type.
template <class T>
class StateBase {
 public:
  virtual ~StateBase() = default;

  float MaxDuration() const { return maxDuration_; }
  void SetMaxDuration(float seconds) { maxDuration_ = seconds; }
  T* NextState() const { return nextState_; }
  void SetNextState(T* next) { nextState_ = next; }

  // The machine leaves for `nextState` once this state has lasted `duration` seconds.
  void SetAutoTransition(T* nextState, float duration) {
    SetMaxDuration(duration);
    SetNextState(nextState);
  }

  void Enter() {
    if (startAction) startAction();
  }
  void Update() {
    if (updateAction) updateAction();
  }
  void Leave() {
    if (leaveAction) leaveAction();
  }

  std::function<void()> startAction;
  std::function<void()> updateAction;
  std::function<void()> leaveAction;

 private:
  float maxDuration_ = 0;
  T* nextState_ = nullptr;
};

}  // namespace sky
