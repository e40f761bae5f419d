#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/particle_system.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/fx/fx_animator_trigger.h"
#include "toolkit/fx/fx_cam_shake_def.h"
#include "toolkit/vibration/vibration_manager.h"

namespace sky {

// An effect template: playing it can fire its animator, start its particles, play a sound, fire
// remote animator triggers, shake cameras and vibrate, all optional. Game code plays instances
// of a template with TryPlayInstance; instances come from the pool and go back to it, usually
// through their own DelayedDestroy, and at most maxInstances of them play at once.
class FX : public Component {
 public:
  static constexpr const char* kPlayTrigger = "Play";
  static constexpr int kMaxInstancesLimit = 1000;

  // Authored.
  Ref<Animator> animator;
  std::vector<Ref<ParticleSystem>> particlesArray;
  SFX soundFx;
  std::vector<FXAnimatorTrigger::TriggerData> animatorTriggers;
  const FXCamShakeDef* camShakeDef = nullptr;
  std::string camShakeTargetId;
  bool vibrate = false;
  VibrationType vibrationType = VibrationType::SMALL;
  Ref<Transform> defaultSpawningCont;
  // Most instances of this template playing at once: past it the one that started longest ago
  // stops and plays again at the new place, so a burst never builds an unbounded pile.
  int maxInstances = 32;

  // The sound of the last play (empty when it made none).
  SFXInstance* SfxInstance() const { return sfxInstance_.get(); }

  // Nothing for an empty template.
  static FX* TryPlayInstance(const FX* fx, Transform* spawnerObj, Transform* otherParent = nullptr);
  // Plays an instance of this template under `otherParent` (default: the spawner; spawner
  // default: defaultSpawningCont), then puts it at the spawner's world position and rotation.
  FX* PlayInstance(Transform* spawnerObj, Transform* otherParent = nullptr) const;
  // Plays this object where it stands.
  void PlayThis();
  void PlayParticles();
  void StopParticles();

  static void Reflect(TypeBuilder<FX>& t);

 private:
  Ref<SFXInstance> sfxInstance_;
};

}  // namespace sky
