/*
 * Drives FiniteStateMachine with GameStateType states and checks which start, update and leave
 * actions run on a change of state, in what order, and when a timed transition fires. Traced
 * states append to one shared list, so a test compares a whole call sequence at once. Time comes
 * from the world clock, which the tests step themselves, and the machine acts on it when Update is
 * called.
 */
#include "toolkit/state_machine/finite_state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state_type.h"
#include "engine/time/time.h"
#include "support/test_world.h"

namespace sky {
namespace {

// States that write "name:enter", "name:update", "name:leave" into one shared trace.
class ToolkitStateMachine : public test::TestWorld {
 protected:
  void Trace(GameStateType& state, const std::string& name) {
    state.startAction = [this, name] { calls.push_back(name + ":enter"); };
    state.updateAction = [this, name] { calls.push_back(name + ":update"); };
    state.leaveAction = [this, name] { calls.push_back(name + ":leave"); };
  }
  FiniteStateMachine<GameStateType> machine;
  GameStateType a, b;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(ToolkitStateMachine, UpdateWithoutAStateDoesNothing) {
  machine.Update();
  EXPECT_EQ(machine.CurrentState(), nullptr);
}

TEST_F(ToolkitStateMachine, SettingNoStateKeepsTheCurrentOneWithoutLeavingIt) {
  Trace(a, "a");
  machine.SetState(&a);
  machine.SetState(nullptr);
  EXPECT_EQ(machine.CurrentState(), &a);
  EXPECT_EQ(calls, (Calls{"a:enter"}));
}

TEST_F(ToolkitStateMachine, SettingTheCurrentStateAgainLeavesReentersAndRestartsItsDuration) {
  Trace(a, "a");
  machine.SetState(&a);
  // Update is not called in this test, so the 6 x 0.25 = 1.5 s can't be a sum that Update keeps;
  // the duration has to follow the clock.
  StepFrames(6, 0.25f);
  EXPECT_FLOAT_EQ(machine.GetCurrentStateDuration(), 1.5f);
  calls.clear();
  machine.SetState(&a);
  EXPECT_EQ(calls, (Calls{"a:leave", "a:enter"}));
  EXPECT_FLOAT_EQ(machine.GetCurrentStateDuration(), 0.0f);
}

TEST_F(ToolkitStateMachine, AutomaticTransitionFiresAtTheFirstUpdateReachingItsDurationOnTheGameClock) {
  struct Case {
    float timeScale;
    int switchFrame;  // frame of 0.25 s after which the machine is in b; 0 = never
  };
  for (const Case& c : {Case{1.0f, 8}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.timeScale);
    FiniteStateMachine<GameStateType> fsm;
    GameStateType first, second;
    first.SetAutoTransition(&second, 2.0f);
    Time::SetTimeScale(c.timeScale);
    fsm.SetState(&first);
    int switchedAt = 0;
    // At scale 1 the eighth step brings the state to 8 x 0.25 = 2.0 s, so reaching the duration
    // exactly is enough. At scale 0 the sixteen frames run out and switchedAt stays 0.
    for (int frame = 1; frame <= 16 && !switchedAt; ++frame) {
      world->Step(0.25f);
      fsm.Update();
      if (fsm.CurrentState() == &second) switchedAt = frame;
    }
    EXPECT_EQ(switchedAt, c.switchFrame);
  }
}

TEST_F(ToolkitStateMachine, AutomaticTransitionChecksTheStateAnUpdateCallbackSwitchedTo) {
  GameStateType c;
  a.SetAutoTransition(&c, 0.0f);  // due at once
  a.updateAction = [this] { machine.SetState(&b); };
  machine.SetState(&a);
  // The callback moves to b before the transition check. A check still made against a would find
  // its zero duration due and end in c.
  machine.Update();
  EXPECT_EQ(machine.CurrentState(), &b) << "b has no automatic transition of its own";
}

TEST_F(ToolkitStateMachine, TransitionMadeInsideAnEnterCallbackWins) {
  Trace(a, "a");
  Trace(b, "b");
  // Replaces the action Trace installed, so it has to write "a:enter" itself.
  a.startAction = [this] {
    calls.push_back("a:enter");
    machine.SetState(&b);
  };
  // The nested SetState completes while the outer call is still running, so the outer one must not
  // store a as the current state afterwards.
  machine.SetState(&a);
  EXPECT_EQ(machine.CurrentState(), &b);
  EXPECT_EQ(calls, (Calls{"a:enter", "a:leave", "b:enter"}));
}

}  // namespace
}  // namespace sky
