#pragma once
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/reflect.h"
#include "engine/time/routine.h"
#include "toolkit/unique_instance.h"

namespace sky {

// Switches the master, sound-effect and music channels on and off, and plays or cross-fades
// the music. A channel is switched through its exposed mixer volume: 0 dB on, -100 dB off.
class AudioManager : public UniqueInstance<AudioManager> {
 public:
  static constexpr float kEnabledDb = 0.0f;
  static constexpr float kDisabledDb = -100.0f;

  // The mixer of this world's audio (found on use; empty in a world without audio).
  AudioMixer* mixer = nullptr;
  Ref<AudioListener> listener;                      // authored; may be empty
  std::string sfxVolumeParamName = "SFXVolume";     // authored
  std::string musicVolumeParamName = "MusicVolume"; // authored
  Ref<AudioSource> currentMusicSource;              // run-time
  RoutineId crossFadeCoroutine;                     // run-time

  void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
  void SetMasterEnabled(bool enabled);
  void SetMusicEnabled(bool enabled) { SetGroupEnabled(musicVolumeParamName, enabled); }
  void SetSFXEnabled(bool enabled) { SetGroupEnabled(sfxVolumeParamName, enabled); }
  void SetGroupEnabled(const std::string& paramName, bool enabled);

  void PlayMusic(AudioSource* source);
  void StopCurrentMusic();
  // Fades the current music out and `newSource` in over `duration` seconds of game time;
  // `newSource` is the current music from now on.
  void CrossFadeMusic(AudioSource* newSource, float duration);
  // Leaves both volumes where the fade had brought them.
  void StopCrossFade();

  AudioMixer* Mixer();
  void AwakeInstance() override { Mixer(); }

  static void Reflect(TypeBuilder<AudioManager>& t) {
    t.Field("listener", &AudioManager::listener);
    t.Field("sfxVolumeParamName", &AudioManager::sfxVolumeParamName);
    t.Field("musicVolumeParamName", &AudioManager::musicVolumeParamName);
  }

 private:
  Routine CrossFade(Ref<AudioSource> previous, Ref<AudioSource> next, float duration);
};

}  // namespace sky
