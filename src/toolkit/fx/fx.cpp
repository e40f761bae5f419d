#include "toolkit/fx/fx.h"

#include "engine/object/transform.h"
#include "toolkit/fx/fx_cam_shake.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

FX* FX::TryPlayInstance(const FX* fx, Transform* spawnerObj, Transform* otherParent) {
  return fx ? fx->PlayInstance(spawnerObj, otherParent) : nullptr;
}

FX* FX::PlayInstance(Transform* spawnerObj, Transform* otherParent) const {
  Transform* spawner = spawnerObj ? spawnerObj : defaultSpawningCont.get();
  Transform* parent = otherParent ? otherParent : spawner;
  // Taken switched on, so that the pool's reset reaches every component of a reused instance
  // (an inactive subtree hides them from it and a countdown would start where it ended).
  FX* instance = PoolsManager::InstantiatePrefab<FX>(this, parent, glm::vec3(0), glm::quat(1, 0, 0, 0), true, maxInstances);
  if (!instance) return nullptr;
  instance->PlayThis();
  // Without a spawner there is nowhere else to put it: it stays at its parent's origin.
  if (parent && spawner) instance->transform().SetPositionAndRotation(spawner->position(), spawner->rotation());
  return instance;
}

void FX::PlayThis() {
  if (Animator* a = animator.get()) a->SetTrigger(kPlayTrigger);
  PlayParticles();
  if (!soundFx.Empty()) sfxInstance_ = Ref<SFXInstance>(soundFx.Play(&transform()));
  if (!animatorTriggers.empty()) FXAnimatorTrigger::TriggerAll(animatorTriggers);
  if (camShakeDef) FXCamShake::Shake(camShakeTargetId, camShakeDef);
  if (vibrate) VibrationManager::Vibrate(vibrationType);
}

void FX::PlayParticles() {
  for (const Ref<ParticleSystem>& p : particlesArray)
    if (ParticleSystem* ps = p.get()) ps->Play();
}

void FX::StopParticles() {
  for (const Ref<ParticleSystem>& p : particlesArray)
    if (ParticleSystem* ps = p.get()) ps->Stop();
}

void FX::Reflect(TypeBuilder<FX>& t) {
  t.Field("animator", &FX::animator).Field("particlesArray", &FX::particlesArray).Field("soundFx", &FX::soundFx);
  t.Field("animatorTriggers", &FX::animatorTriggers).Field("camShakeDef", &FX::camShakeDef);
  t.Field("camShakeTargetId", &FX::camShakeTargetId).Field("vibrate", &FX::vibrate);
  t.Field("vibrationType", &FX::vibrationType).Field("defaultSpawningCont", &FX::defaultSpawningCont);
  t.Field("maxInstances", &FX::maxInstances, Range(1, kMaxInstancesLimit));
  t.Method("PlayThis", &FX::PlayThis).Method("PlayParticles", &FX::PlayParticles);
  t.Method("StopParticles", &FX::StopParticles);
}

}  // namespace sky
