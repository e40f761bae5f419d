#pragma once
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/audio/audio_manager.h"

namespace sky {

// The audio setting of the game: sound effects and music switched on or off together, and the
// music loop started with the scene. Until the settings screen and the save file hold the
// setting, it starts at its saved default (off) and the developer key M flips it.
class GameAudio : public Component {
 public:
  Ref<AudioManager> audioManager;  // authored
  Ref<AudioSource> music;          // authored: the music loop
  bool audioEnabled = false;       // authored: the setting at start

  // Effects and music together.
  void SetAudioEnabled(bool enabled);

  void Start() override;
  void Update() override;

  static void Reflect(TypeBuilder<GameAudio>& t) {
    t.Field("audioManager", &GameAudio::audioManager).Field("music", &GameAudio::music);
    t.Field("audioEnabled", &GameAudio::audioEnabled);
  }
};

}  // namespace sky
