/*
 * Drives the pause overlay of the shipped scene with focus changes, a tap and the Escape key, and
 * after each stage compares the time scale, the audio pause and the world clock. In both tests a
 * pause request during warm-up does nothing, and the overlay appears once Go has started a run.
 * From there one test resumes through the countdown, while the other ends the run with a second
 * Warmup.
 */
#include <gtest/gtest.h>

#include "app/game_pause.h"
#include "app/shipped_scene_fixture.h"
#include "core/core_controller.h"
#include "engine/audio/audio_listener.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace sky {
namespace {

class GamePauseFlow : public test::ShippedScene {
 protected:
  GameObject& Overlay() { return *pause->overlay.get(); }
  // Reads the hint while it is active and the countdown label otherwise, so the returned text also
  // tells whether the overlay waits for a tap or is counting down.
  std::string Shown() {
    GameObject* label = pause->hint->activeSelf() ? pause->hint.get() : &pause->countdown->gameObject();
    return label->GetComponent<Text>()->text();
  }
  // Initialized after the base constructor has built the scene, so the lookup finds its objects; a
  // scene without a GamePause leaves it null.
  GamePause* pause = world->FindObjectOfType<GamePause>();
};

TEST_F(GamePauseFlow, LosingFocusPausesTheRunUntilTheOverlayIsTappedAndCountedDown) {
  ASSERT_NE(core, nullptr);
  ASSERT_NE(pause, nullptr);
  ASSERT_EQ(pause->core.get(), core) << "wired by the scene";
  core->Warmup(0);
  Frames(2);
  world->BroadcastApplicationPause(true);
  EXPECT_FALSE(Overlay().activeSelf()) << "nothing to pause before the run starts";

  core->Go();
  Frames(2);
  world->BroadcastApplicationPause(true);
  Frames(1);
  ASSERT_TRUE(Overlay().ActiveInHierarchy());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(Shown(), "Paused — tap to resume");

  world->BroadcastApplicationPause(false);
  // Taken after the focus is back: the 120 frames that follow, two seconds of steps, must move
  // neither the clock nor the plane.
  const double gameTime = world->clock().time;
  const glm::vec3 plane = core->CurrentPlayer()->transform().position();
  Frames(120);
  EXPECT_TRUE(Overlay().activeSelf()) << "coming back does not resume by itself";
  EXPECT_EQ(world->clock().time, gameTime);
  EXPECT_EQ(core->CurrentPlayer()->transform().position(), plane);

  Tap({540, 960});
  EXPECT_EQ(Shown(), "Resuming in 3");
  // Sixty frames are one second, which takes the label from 3 to 2 although the time scale is
  // still 0, so the countdown cannot depend on scaled time.
  Frames(60);
  EXPECT_EQ(Shown(), "Resuming in 2");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // With the 60 frames above this makes 185, just past the 180 frames of a three-second countdown.
  Frames(125);
  EXPECT_FALSE(Overlay().activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
  Frames(10);
  EXPECT_GT(world->clock().time, gameTime);
}

TEST_F(GamePauseFlow, EscapePausesARunAndEndingTheRunLetsGo) {
  core->Warmup(0);
  Frames(1);
  Key(Key::Escape);
  EXPECT_FALSE(Overlay().activeSelf()) << "no run yet";
  core->Go();
  Frames(1);
  Key(Key::Escape);
  EXPECT_TRUE(Overlay().activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);

  // A new warm-up ends the run: the clock and the sound are given back.
  core->Warmup(0);
  Frames(1);
  EXPECT_FALSE(Overlay().activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
  world->BroadcastApplicationPause(true);
  EXPECT_FALSE(Overlay().activeSelf());
}

}  // namespace
}  // namespace sky
