/*
 * Switches sound channels through the mixer and listener, and runs the music as one current source
 * plus at most one tracked fade routine. PlayMusic switches at once, while CrossFadeMusic hands
 * both sources to a routine that moves their volumes frame by frame. Either one cancels a running
 * fade first, so that two routines never drive the volumes together.
 */
#include "toolkit/audio/audio_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace sky {

AudioMixer* AudioManager::Mixer() {
  if (!mixer)
    if (AudioSystem* system = AudioSystem::For(world())) mixer = &system->mixer();
  return mixer;
}

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
  SetMasterEnabled(masterEnabled);
  SetMusicEnabled(musicEnabled);
  SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
  if (AudioListener* l = listener.get()) l->SetEnabled(enabled);
}

void AudioManager::SetGroupEnabled(const std::string& paramName, bool enabled) {
  AudioMixer* m = Mixer();
  if (!m) return;
  if (!m->SetFloat(paramName, enabled ? kEnabledDb : kDisabledDb))
    Log::Warning("AudioManager: the mixer has no parameter " + paramName);
}

void AudioManager::PlayMusic(AudioSource* source) {
  StopCrossFade();
  StopCurrentMusic();
  if (!source) return;
  // An earlier fade may have left this source at a lower volume.
  source->volume = 1.0f;
  source->Play();
  currentMusicSource = Ref<AudioSource>(source);
}

void AudioManager::StopCurrentMusic() {
  if (AudioSource* current = currentMusicSource.get()) current->Stop();
  currentMusicSource = nullptr;
}

void AudioManager::CrossFadeMusic(AudioSource* newSource, float duration) {
  StopCrossFade();
  // Taken before the current source is replaced, since the routine still has to fade it out and
  // stop it.
  Ref<AudioSource> previous = currentMusicSource;
  currentMusicSource = Ref<AudioSource>(newSource);
  crossFadeCoroutine = StartRoutine(CrossFade(previous, Ref<AudioSource>(newSource), duration));
}

void AudioManager::StopCrossFade() {
  if (crossFadeCoroutine) StopRoutine(crossFadeCoroutine);
  crossFadeCoroutine = RoutineId();
}

Routine AudioManager::CrossFade(Ref<AudioSource> previous, Ref<AudioSource> next, float duration) {
  if (AudioSource* n = next.get()) n->Play();
  float t = 0.0f;
  // With a duration of 2, at t = 0.5 the old source is at 0.75 and the new one at 0.25. A duration
  // of 0 or less skips the loop, so the old source stops without a fade.
  while (t < duration) {
    // Both references are looked up again each frame, as either source may be destroyed during the
    // wait.
    if (AudioSource* p = previous.get()) p->volume = 1.0f - t / duration;
    if (AudioSource* n = next.get()) n->volume = t / duration;
    co_await EndOfFrame();
    t += Time::deltaTime();
  }
  if (AudioSource* p = previous.get()) p->Stop();
  // Clears the finished routine's id so that StopCrossFade has nothing to stop.
  crossFadeCoroutine = RoutineId();
}

}  // namespace sky
