#include <gtest/gtest.h>

#include "app/game_audio.h"
#include "app/shipped_scene_fixture.h"
#include "toolkit/audio/sfx_voices.h"

namespace sky {
namespace {

using GameAudioFlow = test::ShippedScene;

TEST_F(GameAudioFlow, TheAudioSettingStartsOffAndTheDeveloperKeyFlipsIt) {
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

TEST_F(GameAudioFlow, TheRunsMomentsMakeTheirSounds) {
  // The scene's sounds play through its voices.
  SFXVoices* voices = world->FindObjectOfType<SFXVoices>();
  ASSERT_NE(voices, nullptr);
  auto playing = [&](const std::string& name) {
    int n = 0;
    for (int i = 0; i < voices->transform().childCount(); ++i) {
      const GameObject& voice = voices->transform().GetChild(i)->gameObject();
      const AudioSource* source = voice.GetComponent<AudioSource>();
      if (voice.name() == name && voice.activeSelf() && source && source->isPlaying()) ++n;
    }
    return n;
  };
  core->Warmup(0);
  Frames(1);
  core->Go();
  core->currenciesController.WinCurrency(1, nullptr);
  EXPECT_EQ(playing("SFX_coin"), 1);
  core->CurrentPlayer()->levelHandler->DebugLevelUp();
  EXPECT_EQ(playing("SFX_level_up"), 1);
  core->Warmup(0);
  Frames(1);
  core->Go();
  core->CurrentPlayer()->levelHandler->DebugLevelUp();
  EXPECT_EQ(playing("SFX_level_up"), 2) << "the new run's player is heard, once";
  core->CurrentPlayer()->damageable->Kill();
  Frames(1);
  EXPECT_EQ(playing("SFX_game_over"), 1);
}

}  // namespace
}  // namespace sky
