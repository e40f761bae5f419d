#pragma once
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/sfx.h"

namespace sky {

class CoreController;

// The audio setting of the game: sound effects and music switched on or off together, and the
// music loop started with the scene. Until the settings screen and the save file hold the
// setting, it starts at its saved default (off) and the developer key M flips it. It also
// sounds the run's moments that have no screen of their own yet: a coin won, a level-up, the
// victory and the defeat.
class GameAudio : public Component {
 public:
  Ref<AudioManager> audioManager;  // authored
  Ref<AudioSource> music;          // authored: the music loop
  bool audioEnabled = false;       // authored: the setting at start
  Ref<CoreController> core;        // authored; may be empty
  SFX coinSound;                   // authored
  SFX levelUpSound;                // authored
  SFX winSound;                    // authored
  SFX gameOverSound;               // authored

  // Effects and music together.
  void SetAudioEnabled(bool enabled);

  void Start() override;
  void Update() override;

  static void Reflect(TypeBuilder<GameAudio>& t);

 private:
  void ListenToRun(CoreController& c);
};

}  // namespace sky
