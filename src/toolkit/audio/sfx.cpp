/*
 * Plays a sound effect either through the scene's shared voices or on an object made for this one
 * play. Such an object comes from the custom prefab or is built from scratch, then gets its clip,
 * group and name before it starts.
 */
#include "toolkit/audio/sfx.h"

#include "engine/object/world.h"
#include "toolkit/audio/sfx_voices.h"

namespace sky {

SFXInstance* SFX::Instanciate(Transform* parent) const {
  World* world = parent ? &parent->world() : World::Current();
  if (!world) return nullptr;
  SFXInstance* instance = nullptr;
  if (const SFXInstance* prefab = customPrefab.get()) {
    instance = world->Instantiate(*prefab, parent);
  } else {
    GameObject* go = world->CreateGameObject("SFX", parent, false);
    AudioSource* source = go->AddComponent<AudioSource>();
    source->playOnAwake = true;
    instance = go->AddComponent<SFXInstance>();
    // Nothing here keeps the built object for reuse, so it is set to remove itself when the sound
    // ends.
    instance->autoDestroyOnEnd = true;
    instance->audioSource = Ref<AudioSource>(source);
  }
  if (!instance) return nullptr;
  Transform& t = instance->transform();
  if (parent && t.parent() != parent) t.SetParent(parent, false);
  // Puts the sound at its parent, or at the world origin without one.
  t.SetLocalPosition(glm::vec3(0));
  return instance;
}

SFXInstance* SFX::Play(Transform* parent) const {
  if (Empty()) return nullptr;
  // A scene that keeps voices plays through them.
  if (SFXVoices* voices = SFXVoices::Instance()) {
    // Voices serve only their own world; for another one the effect falls through to its own
    // instance.
    const World* world = parent ? &parent->world() : World::Current();
    if (&voices->world() == world) return voices->Play(*this);
  }
  SFXInstance* instance = Instanciate(parent);
  if (!instance) return nullptr;
  AudioSource* source = instance->Source();
  if (source) {
    // An unset clip or group leaves the prefab's own setting in place.
    if (clip) source->clip = clip;
    if (!group.empty()) source->outputGroup = group;
  }
  instance->gameObject().SetName(source && source->clip ? "SFX_" + source->clip->name : "SFX_noclip");
  // Activated only now, so whatever starts with the object already finds its clip and group.
  if (!instance->gameObject().activeSelf()) instance->gameObject().SetActive(true);
  if (source) source->Play();
  return instance;
}

}  // namespace sky
