#include "app/game_audio.h"

#include "engine/log/log.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"

namespace sky {

void GameAudio::Start() {
  AudioManager* manager = audioManager.get();
  if (!manager) return;
  manager->Setup(true, audioEnabled, audioEnabled);
  if (AudioSource* loop = music.get()) manager->PlayMusic(loop);
}

void GameAudio::SetAudioEnabled(bool enabled) {
  audioEnabled = enabled;
  if (AudioManager* manager = audioManager.get()) {
    manager->SetSFXEnabled(enabled);
    manager->SetMusicEnabled(enabled);
  }
}

void GameAudio::Update() {
  if (Platform::Current().developerMode() && Input::GetKeyDown(Key::M)) {
    SetAudioEnabled(!audioEnabled);
    Log::Info(audioEnabled ? "Audio on" : "Audio off");
  }
}

}  // namespace sky
