#include <gtest/gtest.h>

#include "app/game_audio.h"
#include "app/game_pause.h"
#include "core/core_controller.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/platform/input_system.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace sky {
namespace {

using Action = HeadlessPlatform::PointerAction;

// The shipped game scene in developer mode with scripted input on a 1080x1920 screen.
class GamePauseFlow : public ::testing::Test {
 protected:
  GamePauseFlow() {
    Input::Reset();
    device.SetScreenSize({1080, 1920});
    device.SetDeveloperMode(true);
    device.SetDeviceLanguage("en");
    AssetDatabase& db = test::ShippedAssets();
    world = std::make_unique<World>();
    world->SetAssets(&db);
    inputSystem = std::make_unique<InputSystem>(&device);
    world->AddSystem(inputSystem.get());
    audio = std::make_unique<AudioSystem>(*world);
    if (GameObject* scene = db.Template("scenes/game")) world->Instantiate(*scene);
    core = world->FindObjectOfType<CoreController>();
    pause = world->FindObjectOfType<GamePause>();
  }
  ~GamePauseFlow() override {
    world->RemoveSystem(inputSystem.get());
    world.reset();
    audio.reset();
    Input::Reset();
    AudioListener::SetPause(false);
  }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world->Step(dt);
  }
  void Tap(glm::vec2 screen) {
    device.AddScriptedTouch(world->clock().frameCount + 1, Action::Down, screen);
    device.AddScriptedTouch(world->clock().frameCount + 2, Action::Up, screen);
    Frames(2);
  }
  void Key(sky::Key key) {
    device.AddScriptedKey(world->clock().frameCount + 1, key, true);
    device.AddScriptedKey(world->clock().frameCount + 2, key, false);
    Frames(2);
  }
  GameObject& Overlay() { return *pause->overlay.get(); }
  std::string Shown() {
    GameObject* label = pause->hint->activeSelf() ? pause->hint.get() : &pause->countdown->gameObject();
    return label->GetComponent<Text>()->text();
  }

  LogCapture log;
  HeadlessPlatform device;
  std::unique_ptr<World> world;
  std::unique_ptr<InputSystem> inputSystem;
  std::unique_ptr<AudioSystem> audio;
  CoreController* core = nullptr;
  GamePause* pause = nullptr;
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
  const double gameTime = world->clock().time;
  const glm::vec3 plane = core->CurrentPlayer()->transform().position();
  Frames(120);
  EXPECT_TRUE(Overlay().activeSelf()) << "coming back does not resume by itself";
  EXPECT_EQ(world->clock().time, gameTime);
  EXPECT_EQ(core->CurrentPlayer()->transform().position(), plane);

  Tap({540, 960});
  EXPECT_EQ(Shown(), "Resuming in 3");
  Frames(60);
  EXPECT_EQ(Shown(), "Resuming in 2");
  EXPECT_EQ(Time::timeScale(), 0.0f);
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

TEST_F(GamePauseFlow, TheAudioSettingStartsOffAndTheDeveloperKeyFlipsIt) {
  float sfx = 1, music = 1;
  Frames(1);
  audio->mixer().GetFloat("SFXVolume", sfx);
  audio->mixer().GetFloat("MusicVolume", music);
  EXPECT_EQ(sfx, -100.0f);
  EXPECT_EQ(music, -100.0f);
  GameAudio* setting = world->FindObjectOfType<GameAudio>();
  ASSERT_NE(setting, nullptr);
  ASSERT_NE(setting->music.get(), nullptr);
  EXPECT_TRUE(setting->music->isPlaying()) << "the music runs, silent";
  Key(Key::M);
  audio->mixer().GetFloat("SFXVolume", sfx);
  audio->mixer().GetFloat("MusicVolume", music);
  EXPECT_EQ(sfx, 0.0f);
  EXPECT_EQ(music, 0.0f);
  EXPECT_TRUE(log.Contains("Audio on"));
  Key(Key::M);
  audio->mixer().GetFloat("SFXVolume", sfx);
  EXPECT_EQ(sfx, -100.0f);
}

}  // namespace
}  // namespace sky
