#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/game_audio.h"
#include "app/shipped_scene_fixture.h"
#include "combat/target_dummy_ring.h"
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

// The forward gun's shots, their hits on the developer's dummies and the dummies' blasts are
// heard through the scene's voices, never more of one clip at once than the voices allow, and
// never more sound objects of one clip than its cap, however many plays.
TEST_F(GameAudioFlow, ShotsHitsAndBlastsSoundThroughTheCappedVoices) {
  SFXVoices* voices = world->FindObjectOfType<SFXVoices>();
  ASSERT_NE(voices, nullptr);
  core->Warmup(0);
  Frames(1);
  core->Go();
  Player* player = core->CurrentPlayer();
  world->FindObjectOfType<TargetDummyRing>()->Drop(player->transform().position(), core->dynamicCont.get());
  std::map<std::string, int> loudest;  // most voices of one clip sounding in one frame
  for (int frame = 0; frame < 600; ++frame) {
    const float heading = 0.02f * float(frame);  // a finger turning the plane round the ring
    player->planeController->SetTargetDir({std::cos(heading), 0, std::sin(heading)});
    Frames(1);
    std::map<std::string, int> now;
    for (int i = 0; i < voices->transform().childCount(); ++i) {
      const GameObject& voice = voices->transform().GetChild(i)->gameObject();
      const AudioSource* source = voice.GetComponent<AudioSource>();
      if (voice.activeSelf() && source && source->isPlaying()) ++now[voice.name()];
    }
    for (const auto& [name, n] : now) loudest[name] = std::max(loudest[name], n);
  }
  for (const char* heard : {"SFX_shot_gun", "SFX_hit", "SFX_explosion"}) EXPECT_GT(loudest[heard], 0) << heard;
  for (const auto& [name, n] : loudest) EXPECT_LE(n, voices->maxVoicesPerClip) << name;
  // However many plays, each clip keeps at most its cap of sound objects. (When a clip makes
  // its voices depends on the fight: the first kill's coin, two hits at once late on.)
  std::map<std::string, int> made;
  for (int i = 0; i < voices->transform().childCount(); ++i) ++made[voices->transform().GetChild(i)->gameObject().name()];
  for (const auto& [name, n] : made) EXPECT_LE(n, voices->maxVoicesPerClip) << "voices of " << name;
}

}  // namespace
}  // namespace sky
