/*
 * Clears a spawner's direct children and re-runs the spawners of a subtree from the top down,
 * going back into each spawner found below the root.
 */
#include "toolkit/pools/prefab_spawner.h"

#include <vector>

namespace sky::prefab_spawner_detail {

bool ReleaseChildren(Transform& owner, GameObject* instance) {
  bool released = false;
  if (instance && instance->transform().parent() == &owner) {
    PoolsManager::ReleaseObject(instance);
    released = true;
  }
  // Released children leave the list as we go; work on a copy.
  const std::vector<Transform*> children = owner.children();
  for (Transform* child : children)
    if (child->parent() == &owner) PoolsManager::ReleaseObject(&child->gameObject());
  return released;
}

void RecursiveSpawn(GameObject& root) {
  if (PrefabSpawner* own = root.GetComponent<PrefabSpawner>()) own->Spawn();
  std::vector<Ref<PrefabSpawner>> below;
  for (PrefabSpawner* spawner : root.GetComponentsInChildren<PrefabSpawner>(false))
    if (&spawner->gameObject() != &root) below.emplace_back(spawner);
  // Re-spawning one entry can release or destroy later ones, so the list holds Refs and each is
  // looked up just before use.
  for (const Ref<PrefabSpawner>& spawner : below)
    if (PrefabSpawner* s = spawner.get()) RecursiveSpawn(s->gameObject());
}

}  // namespace sky::prefab_spawner_detail
