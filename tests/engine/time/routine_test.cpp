/*
 * Drives coroutines owned by a component through a stepped test world and checks when each wait
 * resumes. Runner's routines leave a trace in its log or tick count, and the tests compare that
 * trace after a known number of frames. Frame lengths matter, since waits are measured in game
 * time or real time.
 */
#include "engine/time/routine.h"

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "support/test_world.h"

namespace sky {
namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  Routine Waits() {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("next frame");
    co_await WaitForSeconds(0.1f);
    log.push_back("after 0.1 game s");
    co_await WaitForSecondsRealtime(0.05f);
    log.push_back("after 0.05 real s");
    co_await Child();
    log.push_back("after child");
  }
  Routine Child() {
    log.push_back("child start");
    co_await NextFrame();
    log.push_back("child end");
  }
  // Ticks before it waits, so starting it counts one at once; it has no exit of its own.
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  int ticks = 0;
};

class Routines : public test::TestWorld {};

TEST_F(Routines, WaitsOnBothClocksAndNestedRoutines) {
  auto* r = Make("r")->AddComponent<Runner>();
  r->StartRoutine(r->Waits());
  EXPECT_EQ(r->log, (std::vector<std::string>{"start"})) << "runs to its first wait at once";
  world->Step(0.02f);
  EXPECT_EQ(r->log.back(), "next frame");
  StepFrames(4);  // 0.08 s of game time since the wait began
  EXPECT_EQ(r->log.back(), "next frame");
  world->Step(0.02f);
  EXPECT_EQ(r->log.back(), "after 0.1 game s");
  world->clock().timeScale = 0;  // real-time waits go on while the game clock stands still
  // The real wait of 0.05 s ends within these frames, and the child starts in the same frame its
  // parent resumes.
  StepFrames(3);
  EXPECT_EQ(r->log.back(), "child start");
  world->Step(0.02f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"start", "next frame", "after 0.1 game s", "after 0.05 real s",
                                               "child start", "child end", "after child"}));
}

TEST_F(Routines, GameTimeWaitsStopWithTheClock) {
  auto* r = Make("r")->AddComponent<Runner>();
  struct Once : Component {};
  // The runner is passed as a parameter because the coroutine frame keeps parameters, while
  // captures would die with the temporary lambda.
  r->StartRoutine([](Runner* self) -> Routine {
    co_await WaitForSeconds(0.05f);
    self->log.push_back("done");
  }(r));
  world->clock().timeScale = 0;
  StepFrames(10);
  EXPECT_TRUE(r->log.empty());
  world->clock().timeScale = 1;
  StepFrames(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"done"}));
}

TEST_F(Routines, StopWhenTheOwnerIsDisabledOrDestroyed) {
  GameObject* go = Make("r");
  auto* r = go->AddComponent<Runner>();
  r->StartRoutine(r->Forever());
  StepFrames(3);
  // One tick at the start plus one for each of three frames.
  EXPECT_EQ(r->ticks, 4);
  r->SetEnabled(false);
  StepFrames(3);
  EXPECT_EQ(r->ticks, 4);
  r->SetEnabled(true);
  r->StartRoutine(r->Forever());
  world->Destroy(go);
  StepFrames(3);
  EXPECT_EQ(world->routineCount(), 0u);
}

}  // namespace
}  // namespace sky
