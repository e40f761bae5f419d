#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class AudioSystem;

// The ears of its World: while at least one listener is enabled the mix is heard; switching the
// last one off silences everything (sources play on). The pause flag and the volume are global.
class AudioListener final : public Component {
 public:
  ~AudioListener() override;

  // While paused, no source moves and the mix is silent.
  static bool pause();
  static void SetPause(bool paused);
  // Linear gain over the whole mix, 1 by default.
  static float volume();
  static void SetVolume(float volume);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<AudioListener>&) {}

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;  // set while counted
};

}  // namespace sky
