#pragma once
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "toolkit/pools/pooled_object_listener.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

namespace prefab_spawner_detail {
// Releases `instance` when it is still a direct child of `owner` (true then), then every other
// direct child of `owner`.
bool ReleaseChildren(Transform& owner, GameObject* instance);
void RecursiveSpawn(GameObject& root);
}  // namespace prefab_spawner_detail

// Keeps one pooled instance of `prefab` as its child, made at creation and again each time the
// object carrying the spawner is handed out by its pool. T is a component of the template.
template <class T>
class GenericPrefabSpawner : public Component, public PooledObjectListener {
 public:
  Ref<T> prefab;    // authored; may be empty
  Ref<T> instance;  // the child spawned last, or empty

  void Awake() override { Spawn(); }

  void Spawn() {
    const T* source = prefab.get();
    if (!source) return;
    Clean();
    T* spawned = PoolsManager::InstantiatePrefab<T>(source, &transform(), glm::vec3(0), glm::quat(1, 0, 0, 0), false);
    instance = Ref<T>(spawned);
    if (!spawned) return;
    Transform& t = spawned->transform();
    t.SetLocalPosition(glm::vec3(0));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1));
    spawned->gameObject().SetActive(true);
    OnSpawned();
  }

  void Clean() {
    T* current = instance.get();
    if (prefab_spawner_detail::ReleaseChildren(transform(), current ? &current->gameObject() : nullptr))
      instance = nullptr;
  }

  void OnRelease() override { Clean(); }
  void OnReset() override { Spawn(); }
  virtual void OnSpawned() {}

  void RecursiveSpawn() { RecursiveSpawn(gameObject()); }
  // Re-spawns the spawner on `root`, then, for each spawner below it, that spawner's subtree.
  static void RecursiveSpawn(GameObject& root) { prefab_spawner_detail::RecursiveSpawn(root); }

  static void Reflect(TypeBuilder<GenericPrefabSpawner>& t) { t.Field("prefab", &GenericPrefabSpawner::prefab); }
};

// The spawner of whole templates, named by their root transform.
class PrefabSpawner : public GenericPrefabSpawner<Transform> {
 public:
  static void Reflect(TypeBuilder<PrefabSpawner>& t) { t.template Base<GenericPrefabSpawner<Transform>>(); }
};

}  // namespace sky
