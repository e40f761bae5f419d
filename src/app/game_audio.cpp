/*
 * Starts the music and ties sound effects to the run's win, game over, currency and level-up
 * events, with a developer key to switch sound on and off. Without an audio manager Start returns
 * early, so the run's events aren't listened to either.
 */
#include "app/game_audio.h"

#include "core/core_controller.h"
#include "engine/log/log.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"

namespace sky {

void GameAudio::Start() {
  AudioManager* manager = audioManager.get();
  if (!manager) return;
  manager->Setup(true, audioEnabled, audioEnabled);
  if (AudioSource* loop = music.get()) manager->PlayMusic(loop);
  if (CoreController* c = core.get()) ListenToRun(*c);
}

void GameAudio::ListenToRun(CoreController& c) {
  c.onGameWon.Add(this, [this] { winSound.Play(&transform()); });
  c.onGameOver.Add(this, [this] { gameOverSound.Play(&transform()); });
  // Both event arguments are dropped, so each win plays the same sound at this object's own
  // transform.
  c.currenciesController.onWinCurrencies.Add(this, [this](int, Transform*) { coinSound.Play(&transform()); });
  // Each run has its own player; the run may have been warmed up before this started.
  auto listenToPlayer = [this, &c] {
    Player* player = c.CurrentPlayer();
    if (PlayerLevelHandler* levels = player ? player->levelHandler.get() : nullptr)
      levels->onLevelUp.Add(this, [this] { levelUpSound.Play(&transform()); });
  };
  // With no player yet this call adds nothing, and the warm-up listener below catches the first
  // one.
  listenToPlayer();
  c.onWarmup.Add(this, listenToPlayer);
}

// The flag is stored even with no manager to tell. Start reads the same flag, so a call made
// before it decides the initial setup.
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

// Each string is the name a field is registered under, so renaming only the member leaves that
// name unchanged.
void GameAudio::Reflect(TypeBuilder<GameAudio>& t) {
  t.Field("audioManager", &GameAudio::audioManager).Field("music", &GameAudio::music);
  t.Field("audioEnabled", &GameAudio::audioEnabled).Field("core", &GameAudio::core);
  t.Field("coinSound", &GameAudio::coinSound).Field("levelUpSound", &GameAudio::levelUpSound);
  t.Field("winSound", &GameAudio::winSound).Field("gameOverSound", &GameAudio::gameOverSound);
}

}  // namespace sky
