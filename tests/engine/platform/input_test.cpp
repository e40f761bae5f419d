/*
 * Checks how raw pointer and key events become the touches, mouse button and key edges that game
 * code polls once a frame. A test scripts events by frame number on a headless platform; each
 * world step lets InputSystem bring that frame's events into Input, and the test then reads Input.
 * Some tests also call Input directly between steps, and those events show in the next step.
 * Input's state is global, so ScriptedWorld resets it at both ends of its life.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input_system.h"

namespace sky {
namespace {

using Action = HeadlessPlatform::PointerAction;

// Frames count from 1: an event for frame 1 shows up in the first Step.
struct Scripted {
  int64_t frame;
  Action action;
  glm::vec2 position;
  int finger = 0;
};

// What the first touch looked like in one frame; no phase means no touch at all.
struct Seen {
  std::optional<TouchPhase> phase;
  glm::vec2 position{0};
  glm::vec2 delta{0};
};

// Names the phase so that a failed comparison prints a word and not a number; "?" is reached by a
// value outside the enumerators.
const char* Name(std::optional<TouchPhase> p) {
  if (!p) return "none";
  switch (*p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

// A world whose input comes from a headless platform's script, through InputSystem.
struct ScriptedWorld {
  ScriptedWorld() {
    // Input's state outlives a world, so touches left by an earlier test would leak into this one
    // without the reset.
    Input::Reset();
    world.AddSystem(&input);
  }
  ~ScriptedWorld() { Input::Reset(); }

  void Script(const std::vector<Scripted>& events) {
    for (const Scripted& e : events) platform.AddScriptedTouch(e.frame, e.action, e.position, e.finger);
  }
  Seen Step() {
    world.Step(1.0f / 60.0f);
    if (Input::touchCount() == 0) return {};
    const Touch t = Input::GetTouch(0);
    return {t.phase, t.position, t.deltaPosition};
  }

  // The order matters: input is built with the address of platform, and world is given the address
  // of input. Members are destroyed in reverse, so world goes first and platform last.
  HeadlessPlatform platform;
  InputSystem input{&platform};
  World world;
};

class InputFrames : public ::testing::Test, public ScriptedWorld {};

TEST(InputPhases, ScriptedSequencesGiveTheFirstTouchItsPhases) {
  using P = TouchPhase;
  struct Case {
    const char* name;
    std::vector<Scripted> script;
    std::vector<Seen> frames;  // frames 1, 2, ...
  };
  // b - a is (30, -20), the delta expected wherever a case goes from a to b in one frame.
  const glm::vec2 a{100, 200}, b{130, 180};
  const std::vector<Case> cases = {
      {"down, hold, drag, hold, up",
       {{1, Action::Down, a}, {4, Action::Move, b}, {6, Action::Up, b}},
       {{P::Began, a}, {P::Stationary, a}, {P::Stationary, a}, {P::Moved, b, b - a}, {P::Stationary, b},
        {P::Ended, b}, {}}},
      {"a move back to the same spot within a frame is no move",
       {{1, Action::Down, a}, {2, Action::Move, b}, {2, Action::Move, a}},
       {{P::Began, a}, {P::Stationary, a}}},
      {"lifting somewhere else reports the last stretch",
       {{1, Action::Down, a}, {2, Action::Up, b}},
       {{P::Began, a}, {P::Ended, b, b - a}, {}}},
      {"a tap shorter than a frame still begins and ends",
       {{1, Action::Down, a}, {1, Action::Up, a}},
       {{P::Began, a}, {P::Ended, a}, {}}},
      {"a drag inside the frame of the down waits for the next frame",
       {{1, Action::Down, a}, {1, Action::Move, b}},
       {{P::Began, a}, {P::Moved, b, b - a}, {P::Stationary, b}}},
      {"lift and press again in one frame: the old touch ends, the new one begins after",
       {{1, Action::Down, a}, {3, Action::Up, a}, {3, Action::Down, b}},
       {{P::Began, a}, {P::Stationary, a}, {P::Ended, a}, {P::Began, b}, {P::Stationary, b}}},
      {"moves and lifts of a finger that is not down are ignored",
       {{1, Action::Move, a}, {2, Action::Up, a}},
       {{}, {}}},
      {"a second down of a held finger only moves it",
       {{1, Action::Down, a}, {2, Action::Down, b}},
       {{P::Began, a}, {P::Moved, b, b - a}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case starts the frame count at 1 again and clears the touches of the case
    // before.
    ScriptedWorld run;
    run.Script(c.script);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      const Seen seen = run.Step();
      const Seen& want = c.frames[f];
      // With one side a std::string this compares the text and not two pointers.
      EXPECT_EQ(Name(seen.phase), std::string(Name(want.phase))) << "frame " << f + 1;
      if (!want.phase || !seen.phase) continue;
      EXPECT_EQ(seen.position, want.position) << "frame " << f + 1;
      EXPECT_EQ(seen.delta, want.delta) << "frame " << f + 1;
    }
  }
}

// An index is a place in the order of beginning, not a finger: once finger 0 has left, finger 1
// moves from index 1 to index 0. An index past the end gives a touch with fingerId -1.
TEST_F(InputFrames, TouchesKeepTheirBeginningOrderAndTheNextBecomesFirst) {
  Script({{1, Action::Down, {10, 10}, 0}, {2, Action::Down, {50, 50}, 1}, {3, Action::Up, {10, 10}, 0}});
  Step();
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 2) << "an ended touch still counts in the frame it ends";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
}

// Button 0 is held from the frame the touch begins until the one before it ends; in the ending
// frame held is already false and the release edge is true. Afterwards the position stays where
// the touch was last.
TEST_F(InputFrames, MouseButtonFollowsTheTouches) {
  Script({{1, Action::Down, {10, 20}}, {3, Action::Move, {30, 40}}, {4, Action::Up, {30, 40}}});
  struct Frame {
    bool held, down, up;
    glm::vec2 position;
  };
  const Frame want[] = {
      {true, true, false, {10, 20}}, {true, false, false, {10, 20}}, {true, false, false, {30, 40}},
      {false, false, true, {30, 40}}, {false, false, false, {30, 40}},
  };
  for (size_t f = 0; f < std::size(want); ++f) {
    Step();
    EXPECT_EQ(Input::GetMouseButton(0), want[f].held) << "frame " << f + 1;
    EXPECT_EQ(Input::GetMouseButtonDown(0), want[f].down) << "frame " << f + 1;
    EXPECT_EQ(Input::GetMouseButtonUp(0), want[f].up) << "frame " << f + 1;
    EXPECT_EQ(Input::mousePosition(), want[f].position) << "frame " << f + 1;
    EXPECT_FALSE(Input::GetMouseButton(1));
  }
  Input::SetMousePosition({5, 6});
  EXPECT_EQ(Input::mousePosition(), glm::vec2(5, 6)) << "a hovering mouse moves the pointer without a touch";
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, CancelTakesEveryTouchAwayAndForgetsItsPendingEvents) {
  Script({{1, Action::Down, {10, 10}, 0}, {1, Action::Down, {90, 90}, 1}});
  Step();
  Input::PointerMove(0, {20, 20});
  Input::PointerDown(2, {50, 50});  // pressed just before the focus went: must not stay down
  Input::CancelAll();
  Input::PointerUp(0, {20, 20});  // the finger lifts after the system took it: not a touch any more
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // The pending move to (20, 20) was dropped, so the touch is cancelled at the place it was last
  // seen.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 10));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  // To the mouse button a cancel looks like a release, so code waiting for the button to come up
  // still gets its edge.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::PointerDown(0, {30, 30});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputFrames, FocusLossCancelsTouchesAndPausesOnce) {
  std::vector<bool> pauses;
  platform.applicationPause.Add([&](bool p) { pauses.push_back(p); });
  Script({{1, Action::Down, {10, 10}}});
  Step();
  platform.SimulateFocus(false);
  platform.SimulateMinimized(true);  // already paused: no second report
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  platform.SimulateMinimized(false);
  platform.SimulateFocus(true);
  platform.SimulateMinimized(true);  // minimising alone pauses too, without taking focus
  // Five focus and minimise calls give three reports: a change between paused and running is told,
  // a second cause for the same pause is not.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
}

// The release of R in frame 1 shows in frame 2, as with a tap shorter than a frame; applied at
// once, it would hide the press from code that polls GetKey once a frame.
TEST_F(InputFrames, KeysPressedAndReleasedBetweenFramesShowBothEdges) {
  platform.AddScriptedKey(1, Key::R, true);
  platform.AddScriptedKey(1, Key::R, false);
  platform.AddScriptedKey(2, Key::Escape, true);
  platform.AddScriptedKey(3, Key::Escape, true);  // a repeat while held is no new press
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::R));
  EXPECT_TRUE(Input::GetKey(Key::R));
  EXPECT_FALSE(Input::GetKeyUp(Key::R));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::R));
  EXPECT_FALSE(Input::GetKey(Key::R));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  Step();
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}

}  // namespace
}  // namespace sky
