/*
 * Checks music, sound effects and button clicks against a real AudioSystem joined to a world. Time
 * is moved on by StepFrames, so the clip lengths in seconds decide after how many frames a sound
 * has ended. Components that need settings are put on an inactive object, configured and then
 * activated, so that they wake up with them. Effects are played through an SFX description, which
 * yields an SFXInstance in the scene, or null when nothing is played. The tests keep the clips'
 * shared_ptrs, because the components are handed raw pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "support/audio_clips.h"
#include "support/test_world.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/button_click_sound.h"
#include "toolkit/audio/button_sounds_controller.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/audio/sfx_voices.h"

namespace sky {
namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) { return test::LevelClip(name, seconds); }

// A world with audio (sources play and end as the frames are mixed) and a listener.
class ToolkitAudio : public test::TestWorld {
 protected:
  ToolkitAudio() {
    audio = std::make_unique<AudioSystem>(*world);
    ears = Make("Ears")->AddComponent<AudioListener>();
  }
  // The base destructor resets world once more, which does nothing on an empty pointer, and then
  // frees the assets.
  ~ToolkitAudio() override {
    // The mixer leaves the world it joined, so it goes first (as in the program's runner).
    audio.reset();
    world.reset();
  }

  AudioManager* Manager() {
    GameObject* go = Make("Audio", nullptr, false);
    auto* m = go->AddComponent<AudioManager>();
    m->listener = Ref<AudioListener>(ears);
    go->SetActive(true);
    return m;
  }
  AudioSource* Music(const std::shared_ptr<AudioClip>& clip) {
    GameObject* go = Make("Music", nullptr, false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip.get();
    s->loop = true;
    s->playOnAwake = false;
    s->outputGroup = "Music";
    go->SetActive(true);
    return s;
  }
  float Db(const char* parameter) {
    // Starts at 1, which no test expects, so a failed lookup cannot pass for 0 dB.
    float dB = 1;
    EXPECT_TRUE(audio->mixer().GetFloat(parameter, dB));
    return dB;
  }
  std::vector<Transform*> SoundsUnder(Transform& parent) {
    std::vector<Transform*> out;
    for (int i = 0; i < parent.childCount(); ++i)
      if (parent.GetChild(i)->gameObject().GetComponent<SFXInstance>()) out.push_back(parent.GetChild(i));
    return out;
  }

  std::unique_ptr<AudioSystem> audio;
  AudioListener* ears = nullptr;
};

TEST_F(ToolkitAudio, TheAudioSettingSwitchesMusicAndEffectsBetweenSilentAndFullVolume) {
  AudioManager* manager = Manager();
  struct Case {
    bool master, sfx, music;
  };
  // The third case shows that master off leaves the effects at 0 dB, and the fourth that the
  // listener comes back on after it.
  for (Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "master " << c.master << " sfx " << c.sfx << " music " << c.music);
    manager->Setup(c.master, c.sfx, c.music);
    EXPECT_EQ(Db("SFXVolume"), c.sfx ? 0.0f : -100.0f);
    EXPECT_EQ(Db("MusicVolume"), c.music ? 0.0f : -100.0f);
    EXPECT_EQ(Db("MasterVolume"), 0.0f) << "the master channel is the listener, not a volume";
    EXPECT_EQ(ears->enabled(), c.master);
    EXPECT_EQ(audio->mixer().listening(), c.master);
  }
}

TEST_F(ToolkitAudio, AMixerParameterThatDoesNotExistIsReportedAndNothingElseMoves) {
  AudioManager* manager = Manager();
  manager->sfxVolumeParamName = "VoiceVolume";
  manager->SetSFXEnabled(false);
  EXPECT_TRUE(log.Contains("AudioManager: the mixer has no parameter VoiceVolume"));
  EXPECT_EQ(Db("SFXVolume"), 0.0f);
}

TEST_F(ToolkitAudio, RisingPitchClimbsTheScaleAndWrapsAroundIt) {
  struct Case {
    const std::vector<int>* scale;
    int count;
    int semitones;
  };
  // In the major scale 3 steps are 5 semitones and 7 steps an octave of 12; 8 goes round once and
  // adds the first step, 12 + 2 = 14. Zero and negative counts stay at 0.
  const Case cases[] = {
      {&SFXInstance::majorScale, 3, 5},   {&SFXInstance::majorScale, 7, 12},
      {&SFXInstance::majorScale, 8, 14},  {&SFXInstance::majorScale, 0, 0},
      {&SFXInstance::majorScale, -3, 0},  {&SFXInstance::majorScaleLoop, 7, -2},
      {&SFXInstance::majorScaleMirrored, 14, 0}, {&SFXInstance::test, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count);
    EXPECT_EQ(SFXInstance::ScaleSemitones(*c.scale, c.count), c.semitones);
  }
  GameObject* go = Make("Sound");
  go->AddComponent<AudioSource>();
  auto* sound = go->AddComponent<SFXInstance>();
  sound->autoDestroyOnEnd = false;
  sound->RisingPitchShiftingScale(SFXInstance::majorScale, 3);
  EXPECT_NEAR(go->GetComponent<AudioSource>()->pitch, 1.338f, 0.001f);
  EXPECT_FLOAT_EQ(go->GetComponent<AudioSource>()->pitch, std::pow(1.06f, 5.0f));
  // Pitch is set from 1 and not multiplied onto the last shift: 1.06^-12 is about 0.497, where
  // stacking on the 5 semitones would give 1.06^-7, about 0.665.
  sound->RisingPitchShiftingSemiTone(-12);
  EXPECT_FLOAT_EQ(go->GetComponent<AudioSource>()->pitch, std::pow(1.06f, -12.0f));
}

TEST_F(ToolkitAudio, ACrossFadeEndsWithTheOldMusicStoppedAndTheNewOneNearFullVolume) {
  AudioManager* manager = Manager();
  auto clip = Clip("loop", 2);
  AudioSource* first = Music(clip);
  AudioSource* second = Music(clip);
  manager->PlayMusic(first);
  ASSERT_TRUE(first->isPlaying());
  EXPECT_EQ(first->volume, 1.0f);

  manager->CrossFadeMusic(second, 1.0f);
  EXPECT_EQ(manager->currentMusicSource.get(), second) << "current at once";
  // 30 frames of 1/60 s are half of the one-second fade; the tolerance of 0.02 leaves room for a
  // step of one frame, about 0.017.
  StepFrames(30, 1.0f / 60.0f);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_NEAR(first->volume, 0.5f, 0.02f);
  EXPECT_NEAR(second->volume, 0.5f, 0.02f);
  // 62 frames in all, about 1.03 s, go just past the end of the fade. The new volume is checked as
  // a range, which allows the last step to stop a little short of 1.
  StepFrames(32, 1.0f / 60.0f);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_GT(second->volume, 0.97f);
  EXPECT_LE(second->volume, 1.0f);
  EXPECT_FALSE(manager->crossFadeCoroutine);

  // PlayMusic in the middle of a fade cancels it and leaves only the new music playing.
  manager->CrossFadeMusic(first, 1.0f);
  StepFrames(10, 1.0f / 60.0f);
  manager->PlayMusic(second);
  const float before = second->volume;
  // A fade still running would move the volume during these frames.
  StepFrames(10, 1.0f / 60.0f);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(second->volume, before);
  EXPECT_EQ(before, 1.0f);

  // Fading from nothing only fades the new source in.
  manager->StopCurrentMusic();
  EXPECT_FALSE(second->isPlaying());
  manager->CrossFadeMusic(first, 0.5f);
  StepFrames(40, 1.0f / 60.0f);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_GT(first->volume, 0.95f);
}

TEST_F(ToolkitAudio, ASoundEffectPlaysUnderItsParentAndRemovesItselfWhenItEnds) {
  auto clip = Clip("coin", 0.1f);
  GameObject* parent = Make("Parent");
  parent->transform().SetPosition(glm::vec3(3, 0, 0));

  EXPECT_EQ(SFX().Play(&parent->transform()), nullptr) << "neither a clip nor a template";
  EXPECT_EQ(parent->transform().childCount(), 0);

  SFX sfx;
  sfx.clip = clip.get();
  SFXInstance* sound = sfx.Play(&parent->transform());
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->gameObject().name(), "SFX_coin");
  EXPECT_EQ(sound->transform().parent(), &parent->transform());
  EXPECT_EQ(sound->transform().localPosition(), glm::vec3(0));
  AudioSource* source = sound->Source();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->outputGroup, "SFX");
  // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle.
  Ref<SFXInstance> alive(sound);
  // The clip lasts 6 frames at 1/60 s: after 3 frames, 0.05 s, it still sounds, and after 9, 0.15
  // s, it is over.
  StepFrames(3, 1.0f / 60.0f);
  EXPECT_TRUE(alive) << "still sounding";
  StepFrames(6, 1.0f / 60.0f);
  EXPECT_FALSE(alive) << "gone once the clip has ended";

  // Switched off with its parent: gone too.
  alive = Ref<SFXInstance>(sfx.Play(&parent->transform()));
  parent->SetActive(false);
  // Removal is deferred, so the flush carries it out without stepping a frame.
  world->FlushDestroyed();
  EXPECT_FALSE(alive);
}

TEST_F(ToolkitAudio, ACustomTemplateKeepsItsSourceSettingsAndTakesTheClipAndGroup) {
  // The offset of 5, 5, 5 must not survive: the copy has to land at its parent's origin.
  GameObject* tmpl = LoadTree(R"({"name": "Custom", "position": [5, 5, 5], "components": [
      {"$type": "AudioSource", "volume": 0.25, "pitch": 2, "playOnAwake": false},
      {"$type": "SFXInstance"}]})");
  ASSERT_NE(tmpl, nullptr);
  auto clip = Clip("hit", 0.5f);
  GameObject* parent = Make("Parent");

  SFX custom;
  custom.customPrefab = Ref<SFXInstance>(tmpl->GetComponent<SFXInstance>());
  custom.group = "Music";
  // A template alone is enough to get an instance; it takes the lack of both clip and template to
  // give null.
  SFXInstance* noClip = custom.Play(&parent->transform());
  ASSERT_NE(noClip, nullptr);
  EXPECT_EQ(noClip->gameObject().name(), "SFX_noclip");
  EXPECT_EQ(noClip->transform().localPosition(), glm::vec3(0));

  custom.clip = clip.get();
  SFXInstance* sound = custom.Play(&parent->transform());
  AudioSource* source = sound->Source();
  EXPECT_EQ(sound->gameObject().name(), "SFX_hit");
  EXPECT_EQ(source->volume, 0.25f);
  EXPECT_EQ(source->pitch, 2.0f);
  EXPECT_EQ(source->outputGroup, "Music");
  EXPECT_TRUE(source->isPlaying()) << "started although the template does not play on activation";
}

TEST_F(ToolkitAudio, ButtonsAndTogglesClickOnlyWithASoundsController) {
  auto clip = Clip("click", 0.05f);
  auto makeControls = [&](const char* name) {
    GameObject* b = Make(std::string(name) + "Button");
    Button* button = b->AddComponent<Button>();
    b->AddComponent<ButtonClickSound>();
    GameObject* t = Make(std::string(name) + "Toggle");
    Toggle* toggle = t->AddComponent<Toggle>();
    t->AddComponent<ButtonClickSound>();
    return std::make_pair(button, toggle);
  };

  auto [silentButton, silentToggle] = makeControls("Silent");
  StepFrames(1);
  silentButton->Click();
  // Flips the current value, so the toggle really changes whatever it started as.
  silentToggle->SetIsOn(!silentToggle->isOn());
  EXPECT_EQ(world->FindObjectsOfType<SFXInstance>().size(), 0u) << "no controller, no sound";

  GameObject* c = Make("Sounds", nullptr, false);
  auto* controller = c->AddComponent<ButtonSoundsController>();
  controller->clickSound.clip = clip.get();
  c->SetActive(true);
  auto [button, toggle] = makeControls("Loud");
  StepFrames(1);
  button->Click();
  EXPECT_EQ(SoundsUnder(c->transform()).size(), 1u);
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  // One button click and two toggle calls make 3. No frame runs in between, so none of the 0.05 s
  // sounds has ended yet.
  EXPECT_EQ(SoundsUnder(c->transform()).size(), 3u) << "a toggle clicks for either value";
  EXPECT_EQ(SoundsUnder(c->transform())[0]->gameObject().name(), "SFX_click");
}

// With voices in the scene a clip sounds through at most its cap of voices: a play beyond it
// restarts the oldest or is dropped; a voice whose sound ended is taken again, with the source
// settings it was made with, and no object is made once every clip has its voices.
TEST_F(ToolkitAudio, ScenesVoicesCapEachClipAndReuseTheirObjects) {
  auto shot = Clip("shot", 0.1f);
  auto boom = Clip("boom", 0.1f);
  struct Case {
    const char* name;
    bool stealOldest;
  };
  for (const Case c : {Case{"steals the oldest", true}, Case{"drops the play", false}}) {
    SCOPED_TRACE(c.name);
    GameObject* host = Make("Voices", nullptr, false);
    auto* voices = host->AddComponent<SFXVoices>();
    voices->maxVoicesPerClip = 2;
    voices->stealOldest = c.stealOldest;
    host->SetActive(true);
    GameObject* parent = Make("Parent");
    SFX sfx, other;
    sfx.clip = shot.get();
    other.clip = boom.get();

    SFXInstance* first = sfx.Play(&parent->transform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "SFX_shot");
    EXPECT_EQ(first->transform().parent(), &host->transform()) << "voices stay with the voices";
    EXPECT_EQ(first->Source()->outputGroup, "SFX");
    // Raises the pitch of this voice so that its later reuse has something to undo. At 1.06^12,
    // about 2, the 0.1 s clip lasts roughly 3 frames, so the single frame below makes it the older
    // voice without ending it.
    first->RisingPitchShiftingSemiTone(12);
    StepFrames(1, 1.0f / 60.0f);
    SFXInstance* second = sfx.Play(&parent->transform());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(other.Play(nullptr), nullptr) << "another clip has voices of its own";
    SFXInstance* third = sfx.Play(&parent->transform());
    // The play over the cap either takes the first voice, the older of the two, or returns null.
    // The count stays 2 in both cases, and the boom voice is not part of it.
    EXPECT_EQ(third, c.stealOldest ? first : nullptr);
    EXPECT_EQ(voices->VoiceCount(sfx), 2);
    EXPECT_TRUE(first->Source()->isPlaying());
    EXPECT_TRUE(second->Source()->isPlaying());

    // 10 frames are about 0.17 s, more than the clip's 0.1 s, so both voices fall idle.
    StepFrames(10, 1.0f / 60.0f);
    EXPECT_FALSE(first->gameObject().activeSelf()) << "switched off when its sound ended";
    EXPECT_FALSE(second->gameObject().activeSelf());
    const size_t objects = world->FindObjectsOfType<SFXInstance>(true).size();
    for (int i = 0; i < 6; ++i) {
      SFXInstance* again = sfx.Play(&parent->transform());
      EXPECT_TRUE(again == first || again == second);
      EXPECT_TRUE(again->Source()->isPlaying());
      EXPECT_EQ(again->Source()->pitch, 1.0f) << "a reused voice starts at its own pitch";
      // Stepping 1 frame after an even play and 10 after an odd one makes two sounds overlap and
      // then both end. The cap is reached but not exceeded, so the plays succeed in the dropping
      // case too.
      StepFrames(i % 2 == 0 ? 1 : 10, 1.0f / 60.0f);
    }
    EXPECT_EQ(world->FindObjectsOfType<SFXInstance>(true).size(), objects);
    EXPECT_EQ(voices->VoiceCount(sfx), 2);

    // Switching the parent off no longer cuts a sound; a voice destroyed by hand is replaced.
    SFXInstance* playing = sfx.Play(&parent->transform());
    parent->SetActive(false);
    EXPECT_TRUE(playing->Source()->isPlaying());
    // The pointer playing dangles from here on and is not used again.
    world->DestroyImmediate(&playing->gameObject());
    EXPECT_EQ(voices->VoiceCount(sfx), 1);
    // One play takes the surviving voice and the other has a new one made, which brings the count
    // from 1 back to 2.
    EXPECT_NE(sfx.Play(nullptr), nullptr);
    EXPECT_NE(sfx.Play(nullptr), nullptr);
    EXPECT_EQ(voices->VoiceCount(sfx), 2);

    // The host goes before the next case, so that the scene holds one SFXVoices at a time, with
    // that case's settings.
    world->DestroyImmediate(host);
    world->DestroyImmediate(parent);
  }
}

}  // namespace
}  // namespace sky
