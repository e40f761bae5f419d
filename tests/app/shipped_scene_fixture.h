/*
 * Gives a test the shipped scene running on a headless device whose screen, language and input are
 * scripted. The constructor sets up the device, then the world with its input and audio systems,
 * and instantiates the scene last. Tests then advance time through Frames, Tap and Key, and the
 * destructor also resets the input and audio pause state that outlives a fixture.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/core_controller.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/platform/input_system.h"
#include "support/test_world.h"

namespace sky::test {

// The shipped game scene in developer mode, with audio and scripted input on a 1080x1920 screen.
class ShippedScene : public ::testing::Test {
 protected:
  using Action = HeadlessPlatform::PointerAction;

  explicit ShippedScene(const char* language = "en") {
    Input::Reset();
    device.SetScreenSize({1080, 1920});
    device.SetDeveloperMode(true);
    device.SetDeviceLanguage(language);
    AssetDatabase& db = test::ShippedAssets();
    world = std::make_unique<World>();
    world->SetAssets(&db);
    inputSystem = std::make_unique<InputSystem>(&device);
    world->AddSystem(inputSystem.get());
    audio = std::make_unique<AudioSystem>(*world);
    // Without the scene template nothing is instantiated and core stays null, so a test should
    // assert it before use.
    if (GameObject* scene = db.Template("scenes/game")) world->Instantiate(*scene);
    core = world->FindObjectOfType<CoreController>();
  }
  // The world was given a bare pointer to the input system, which is therefore removed while both
  // still exist.
  ~ShippedScene() override {
    world->RemoveSystem(inputSystem.get());
    world.reset();
    audio.reset();
    Input::Reset();
    AudioListener::SetPause(false);
  }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world->Step(dt);
  }
  // Down and up are scripted for the next two frame numbers, for instance 11 and 12 at frame 10,
  // and both frames are stepped here; a test that counts time has to include them.
  void Tap(glm::vec2 screen) {
    device.AddScriptedTouch(world->clock().frameCount + 1, Action::Down, screen);
    device.AddScriptedTouch(world->clock().frameCount + 2, Action::Up, screen);
    Frames(2);
  }
  // The parameter type is written sky::Key because this method's name hides the enum inside the
  // class.
  void Key(sky::Key key) {
    device.AddScriptedKey(world->clock().frameCount + 1, key, true);
    device.AddScriptedKey(world->clock().frameCount + 2, key, false);
    Frames(2);
  }

  LogCapture log;
  HeadlessPlatform device;
  std::unique_ptr<World> world;
  std::unique_ptr<InputSystem> inputSystem;
  std::unique_ptr<AudioSystem> audio;
  CoreController* core = nullptr;
};

}  // namespace sky::test
