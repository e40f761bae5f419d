/*
 * Drives AudioSystem and its mixer without a sound device and judges sources by mixed level, play
 * state and read position. Clips hold a constant level, so an expected mix is plain arithmetic.
 * Time moves in two ways: RenderFrames mixes a number of frames and moves the read heads by as
 * many, while StepFrames runs the world's frames, in which sources move on even if nothing is
 * mixed. A source holds a raw clip pointer, so the fixture keeps the clips, and it drops the
 * system before clips and world go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/pcm16.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// A clip holding one level on both channels, so a mix is a sum of known numbers (each off by at
// most half a 16-bit step, as the clip holds them).
std::shared_ptr<AudioClip> Level(float value, float seconds) {
  // The frame count is cut to a whole number before the channels multiply it, so both channels
  // stay equally long.
  return std::make_shared<AudioClip>("level",
                                     std::vector<float>(size_t(seconds * kAudioSampleRate) * kAudioChannels, value));
}

// A clip of one level made on first use; `renders` counts the syntheses.
std::shared_ptr<AudioClip> DeferredLevel(float value, float seconds, bool loop, std::atomic<int>& renders) {
  const int64_t frames = int64_t(seconds * kAudioSampleRate);
  // The lambda refers to the caller's counter, so no synthesis may run once that counter has left
  // scope.
  return std::make_shared<AudioClip>("deferred", frames, loop, [&renders, value](std::span<float> out) {
    renders.fetch_add(1);
    std::fill(out.begin(), out.end(), value);
  });
}

class AudioMixerTest : public TestWorld {
 protected:
  AudioMixerTest() {
    audio = std::make_unique<AudioSystem>(*world);
    Make("Ears")->AddComponent<AudioListener>();
  }
  // Members die in reverse order, which would free clips before audio; the reset here makes the
  // mixer go first.
  ~AudioMixerTest() override { audio.reset(); }

  AudioSource* Source(std::shared_ptr<AudioClip> clip, const std::string& group, bool loop = true) {
    clips.push_back(clip);
    // Made inactive so that clip, group and loop are in place when activation starts playback.
    GameObject* go = Make("Source", nullptr, false);
    AudioSource* s = go->AddComponent<AudioSource>();
    s->clip = clip.get();
    s->outputGroup = group;
    s->loop = loop;
    go->SetActive(true);  // plays on activation
    return s;
  }

  // Left channel of the last of two blocks, so volume ramps of the first have settled.
  float SteadyLevel() {
    std::vector<float> out;
    audio->mixer().RenderFrames(256, out);
    audio->mixer().RenderFrames(256, out);
    // 256 frames of two channels are 512 floats, so index 510 is the left sample of the last
    // frame. A call uses up 512 frames of each playing clip, which therefore has to be longer.
    return out[510];
  }

  std::unique_ptr<AudioSystem> audio;
  std::vector<std::shared_ptr<AudioClip>> clips;
};

TEST_F(AudioMixerTest, MutingAGroupThroughItsDbParameterSilencesIt) {
  struct Case {
    const char* parameter;
    float dB;
    float expected;
  };
  // Gain is 10^(dB/20): -6.0206 dB halves the music from 0.125 to 0.0625. At -80 dB the effects
  // would still give 0.25 * 0.0001 = 0.000025, which is below one 16-bit step and so passes as
  // silence.
  const Case cases[] = {
      {"SFXVolume", -100.0f, 0.125f},
      {"MusicVolume", -100.0f, 0.25f},
      {"MasterVolume", -100.0f, 0.0f},
      {"SFXVolume", -80.0f, 0.125f},
      {"MusicVolume", -6.0206f, 0.25f + 0.0625f},
      {"SFXVolume", 0.0f, 0.375f},
  };
  Source(Level(0.25f, 1), "SFX");
  Source(Level(0.125f, 1), "Music");
  ASSERT_NEAR(SteadyLevel(), 0.375f, kPcm16Step);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter) + " at " + std::to_string(c.dB));
    ASSERT_TRUE(audio->mixer().SetFloat(c.parameter, c.dB));
    float back = 1;
    ASSERT_TRUE(audio->mixer().GetFloat(c.parameter, back));
    EXPECT_EQ(back, c.dB);
    EXPECT_NEAR(SteadyLevel(), c.expected, kPcm16Step);
    // Back to 0 dB, or the next case would start with this group still turned down.
    audio->mixer().SetFloat(c.parameter, 0.0f);
  }
  EXPECT_FALSE(audio->mixer().SetFloat("VoiceVolume", 0.0f));
}

TEST_F(AudioMixerTest, SourceStopsAtTheEndOfANonLoopingClip) {
  struct Case {
    float pitch;
    bool loop;
    int framesUntilStop;  // of 20 ms; 0: still playing after 20 frames
  };
  // The clip lasts 0.1 s, so 5 frames of 20 ms at pitch 1. At pitch 2 it lasts 50 ms, or 2.5
  // frames, and the stop shows in the third; at pitch 0.5 it lasts 200 ms, or 10 frames.
  const Case cases[] = {{1.0f, false, 5}, {2.0f, false, 3}, {0.5f, false, 10}, {1.0f, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch) + (c.loop ? " looping" : ""));
    AudioSource* s = Source(Level(0.5f, 0.1f), "SFX", c.loop);
    s->pitch = c.pitch;
    int frames = 0;
    while (s->isPlaying() && frames < 20) {
      StepFrames(1, 0.02f);
      ++frames;
    }
    EXPECT_EQ(s->isPlaying() ? 0 : frames, c.framesUntilStop);
    DestroyImmediate(&s->gameObject());
  }
}

TEST_F(AudioMixerTest, FinishedSourceFallsSilentWithinTheBlock) {
  Source(Level(0.5f, 0.001f), "SFX", false);  // 48 frames
  std::vector<float> out;
  audio->mixer().RenderFrames(100, out);
  // Frame 10 lies inside the 48 frames of the clip and frame 60 past them, both in the same block
  // of 100.
  EXPECT_NEAR(out[2 * 10], 0.5f, kPcm16Step);
  EXPECT_FLOAT_EQ(out[2 * 60], 0.0f);
}

TEST_F(AudioMixerTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
  AudioSource* s = Source(Level(0.25f, 1), "SFX", false);
  // Silences the source's own clip, so that only the one-shot is heard and keeps the source
  // playing.
  s->Stop();
  auto shot = Level(0.5f, 0.05f);
  s->volume = 0.5f;
  s->PlayOneShot(shot.get(), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  // Clip level 0.5 times source volume 0.5 times shot volume 0.5 is 0.125.
  EXPECT_NEAR(SteadyLevel(), 0.125f, kPcm16Step);
  // The shot has 2400 frames: 512 went into the level above, and three steps of 960 pass its end.
  StepFrames(3, 0.02f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixerTest, PauseHoldsTheReadHeadAndUnPauseGoesOn) {
  AudioSource* s = Source(Level(0.25f, 1), "SFX", false);
  StepFrames(5, 0.02f);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  StepFrames(5, 0.02f);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  s->UnPause();
  StepFrames(5, 0.02f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(AudioMixerTest, WithoutAListenerTheMixIsSilentButSourcesPlayOn) {
  AudioSource* s = Source(Level(0.25f, 1), "SFX", false);
  world->FindObjectOfType<AudioListener>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(SteadyLevel(), 0.0f);
  EXPECT_GT(s->time(), 0.0f);

  world->FindObjectOfType<AudioListener>()->SetEnabled(true);
  AudioListener::SetPause(true);
  const float before = s->time();
  const float level = SteadyLevel();
  // The pause is static and not tied to this world, so it is lifted before the checks, which work
  // on the level saved above.
  AudioListener::SetPause(false);
  EXPECT_FLOAT_EQ(level, 0.0f);
  EXPECT_EQ(s->time(), before) << "a paused listener holds every source";
}

TEST_F(AudioMixerTest, OnlyEnabledSourcesInAWorldWithAudioPlay) {
  AudioSource* s = Source(Level(0.25f, 1), "SFX", false);
  s->SetEnabled(false);
  EXPECT_EQ(audio->mixer().sourceCount(), 0u);
  s->Play();
  EXPECT_FALSE(s->isPlaying());

  // This world has no AudioSystem, so Play finds no mixer to play through.
  World silentWorld;
  AudioSource* elsewhere = silentWorld.CreateGameObject("Elsewhere")->AddComponent<AudioSource>();
  elsewhere->clip = clips[0].get();
  elsewhere->Play();
  EXPECT_FALSE(elsewhere->isPlaying());
}

TEST_F(AudioMixerTest, UnknownOutputGroupPlaysThroughMasterWithOneWarning) {
  Source(Level(0.25f, 1), "Voices");
  // Muting SFX shows that the stray source does not go through that group: its level stays at
  // 0.25.
  audio->mixer().SetFloat("SFXVolume", -100.0f);
  EXPECT_NEAR(SteadyLevel(), 0.25f, kPcm16Step);
  // Mixes two more blocks, which must not repeat the warning.
  SteadyLevel();
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"AudioSource on \"Source\": no mixer group \"Voices\"; playing through Master"});
}

TEST_F(AudioMixerTest, HeadlessMixFollowsRealTimeEvenWhenTheGameClockStops) {
  audio->SetCapture(true);
  world->clock().timeScale = 0.0f;
  Source(Level(0.25f, 1), "SFX", false);
  StepFrames(3, 1.0f / 60.0f);
  // Three frames of 1/60 s are 0.05 s, or 2400 sample frames, although the time scale of 0 stops
  // the game clock.
  EXPECT_EQ(audio->captured().size(), size_t(2400) * kAudioChannels);
}

TEST_F(AudioMixerTest, SystemMadeLaterPicksUpEnabledSourcesAndDyingFirstLeavesThemSafe) {
  AudioSource* s = Source(Level(0.25f, 1), "SFX", false);
  audio.reset();
  EXPECT_EQ(AudioSystem::For(*world), nullptr);
  // Runs a frame with the source alive and no system, which it has to survive.
  StepFrames(1);
  audio = std::make_unique<AudioSystem>(*world);
  EXPECT_EQ(audio->mixer().sourceCount(), 1u);
  EXPECT_TRUE(audio->mixer().listening());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioMixerTest, WithoutADeviceSourcesMoveOnAndEndWithoutAnySampleMixed) {
  std::atomic<int> renders{0};
  // Capture stays off here, unlike in the headless test above, so nothing asks for samples.
  AudioSource* shot = Source(DeferredLevel(0.5f, 0.1f, false, renders), "SFX", false);
  AudioSource* music = Source(DeferredLevel(0.5f, 1.0f, true, renders), "Music", true);
  StepFrames(3, 1.0f / 60.0f);
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_NEAR(music->time(), 0.05f, 1e-4f);
  // Makes 60 frames in all, one second: far past the 0.1 s shot and exactly one round of the
  // music.
  StepFrames(57, 1.0f / 60.0f);
  EXPECT_FALSE(shot->isPlaying()) << "a sound that nobody hears still ends on time";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.0f, 1e-3f) << "a loop wraps after one second";
  EXPECT_EQ(renders.load(), 0) << "no sample was needed, so none was made";
}

TEST_F(AudioMixerTest, DeferredClipIsMadeOnceWhoeverAsksFirst) {
  std::atomic<int> renders{0};
  auto clip = DeferredLevel(0.25f, 0.5f, false, renders);
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(clip->frames(), kAudioSampleRate / 2) << "the length is known before the samples";
  // Worker and test thread race for the samples. Whichever comes first, samples() has to return
  // finished ones and the counter must end at 1.
  std::thread worker([&] { clip->Prepare(); });
  const float first = DecodePcm16(clip->samples()[0]);
  worker.join();
  EXPECT_TRUE(clip->ready());
  EXPECT_NEAR(first, 0.25f, kPcm16Step);
  EXPECT_EQ(renders.load(), 1);
  EXPECT_EQ(clip->samples().size(), size_t(kAudioSampleRate / 2) * kAudioChannels);
}

TEST_F(AudioMixerTest, SourceWaitsAtTheStartOfAClipStillBeingMade) {
  std::atomic<int> renders{0};
  auto clip = DeferredLevel(0.25f, 1.0f, false, renders);
  // With this off, a clip that is not ready sounds as silence instead of being synthesised inside
  // the mix.
  audio->mixer().SetRenderClipsOnDemand(false);
  AudioSource* s = Source(clip, "SFX", false);
  EXPECT_FLOAT_EQ(SteadyLevel(), 0.0f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f) << "it has not moved while it could not sound";
  EXPECT_EQ(renders.load(), 0) << "the mix never makes a clip itself";
  clip->Prepare();
  EXPECT_NEAR(SteadyLevel(), 0.25f, kPcm16Step);
  // Two blocks of 256 frames, counted from the clip's start: the silent blocks before Prepare took
  // nothing from it.
  EXPECT_NEAR(s->time(), 512.0f / kAudioSampleRate, 1e-6f);
}

}  // namespace
}  // namespace sky::test
