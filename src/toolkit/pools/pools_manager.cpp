#include "toolkit/pools/pools_manager.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {

// ---- Service-free entry points --------------------------------------------------------------

GameObject* PoolsManager::InstantiatePrefabObject(const GameObject& prefab, Transform* parent,
                                                  const glm::vec3& position, const glm::quat& rotation,
                                                  bool startActive, int maxInUse) {
  World* target = parent ? &parent->world() : World::Current();
  if (!target) return nullptr;
  if (const PooledObject* pooled = prefab.GetComponent<PooledObject>()) {
    PoolsManager* service = Instance();
    if (service && !target->isAssetWorld()) {
      PooledObject* item = service->GetObjectFromPrefab(*pooled, parent, position, rotation, startActive, maxInUse);
      return item ? &item->gameObject() : nullptr;
    }
    if (!service) Log::Warning("Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene");
  }
  // Born inactive so that its creation-time initialisation sees the requested placement.
  GameObject* clone = target->Instantiate(prefab, parent, false);
  if (!clone) return nullptr;
  clone->transform().SetLocalPosition(position);
  clone->transform().SetLocalRotation(rotation);
  clone->SetActive(startActive);
  return clone;
}

void PoolsManager::ReleaseObject(GameObject* obj) {
  if (!obj) return;
  PooledObject* pooled = obj->GetComponent<PooledObject>();
  PoolsManager* service = Instance();
  if (pooled && service && pooled->PoolId() != -1) {
    service->ReleaseObject(*pooled);
  } else if (obj->isTemplate()) {
    DestroyImmediate(obj);  // tools editing templates: nothing steps the asset world
  } else {
    Destroy(obj);
  }
}

void PoolsManager::ReleasePooledObject(PooledObject* pooledObject) {
  if (!pooledObject) return;
  PoolsManager* service = Instance();
  if (service && pooledObject->PoolId() != -1) service->ReleaseObject(*pooledObject);
  else Destroy(&pooledObject->gameObject());
}

Routine PoolsManager::DelayReleaseObject(Ref<GameObject> go, float delay) {
  co_await WaitForSeconds(delay);
  ReleaseObject(go.get());  // null when it was destroyed meanwhile
}

void PoolsManager::ReleaseAllPooledChildren(Transform* parent) {
  if (!parent) return;
  std::vector<PooledObject*> found = parent->gameObject().GetComponentsInChildren<PooledObject>(true);
  // `used` is read at each call: releasing one instance may already have released another.
  for (PooledObject* pooled : found)
    if (pooled->Used()) ReleasePooledObject(pooled);
}

// ---- Pools ----------------------------------------------------------------------------------

PoolsManager::Pool& PoolsManager::GetPoolFromPrefab(const PooledObject& prefab) {
  const int id = GetPrefabPoolId(prefab);
  auto [it, created] = pools.try_emplace(id);
  if (created) {
    it->second.id = id;
    it->second.serials = ++serialNumberings_;
    it->second.prefab = Ref<PooledObject>(const_cast<PooledObject*>(&prefab));
  }
  return it->second;
}

PoolsManager::Pool* PoolsManager::GetPoolId(int poolId) {
  auto it = pools.find(poolId);
  return it == pools.end() ? nullptr : &it->second;
}

PooledObject* PoolsManager::GetObjectFromPrefab(const PooledObject& prefab, Transform* parent,
                                                const glm::vec3& position, const glm::quat& rotation,
                                                bool startActive, int maxInUse) {
  Pool& pool = GetPoolFromPrefab(prefab);
  if (maxInUse > 0) RecycleOldestAtCap(pool, maxInUse);
  PooledObject* item = nullptr;
  // Free instances destroyed behind the pool's back are dropped here.
  while (!item && !pool.freeObjects.empty()) item = pool.freeObjects.pop_front().get();
  if (item) {
    item->lines_.Prefetch();
    AddUsed(pool, *item);
    item->transform().SetParent(parent, false);
  } else {
    item = InstantiateObjectForPool(pool, prefab, parent, startActive);
    if (!item) return nullptr;
  }
  item->transform().SetLocalPosition(position);
  item->transform().SetLocalRotation(rotation);
  item->gameObject().SetActive(startActive);
  item->handOut_ = ++handOuts_;
  pool.usedHandOuts[size_t(pool.usedIndexBySerial[size_t(item->serial_)])] = item->handOut_;
  item->Use();
  return item;
}

void PoolsManager::RecycleOldestAtCap(Pool& pool, int maxInUse) {
  // Free instances destroyed behind the pool's back do not count as free.
  while (!pool.freeObjects.empty() && !pool.freeObjects[0]) pool.freeObjects.pop_front();
  if (!pool.freeObjects.empty() || pool.usedObjets.size() < size_t(maxInUse)) return;
  // The stamps sit together, so a busy effect at its cap finds its oldest without visiting
  // every instance; only an instance destroyed behind the pool's back sends it the long way.
  PooledObject* oldest = nullptr;
  if (!pool.usedHandOuts.empty()) {
    const auto first = std::min_element(pool.usedHandOuts.begin(), pool.usedHandOuts.end());
    oldest = pool.usedObjets[size_t(first - pool.usedHandOuts.begin())].get();
  }
  if (!oldest)
    for (const Ref<PooledObject>& ref : pool.usedObjets) {
      PooledObject* item = ref.get();
      if (item && (!oldest || item->handOut_ < oldest->handOut_)) oldest = item;
    }
  // Released, it is the only free instance, so the hand-out that follows takes it.
  if (oldest) ReleaseObject(*oldest);
}

PooledObject* PoolsManager::InstantiateObjectForPool(Pool& pool, const PooledObject& prefab, Transform* parent,
                                                     bool startActive) {
  // Cloned straight into the requested state: its creation-time initialisation runs only when
  // it is born active, and the template is left alone.
  World& target = parent ? parent->world() : world();
  PooledObject* item = target.Instantiate(prefab, parent, startActive);
  if (!item) return nullptr;
  item->AddToPool(pool.id);
  std::vector<PooledObjectListener*> listeners;
  item->gameObject().GetComponentsInChildren(listeners, true);
  for (PooledObjectListener* listener : listeners) listener->OnPoolCreate();
  item->gameObject().SetName(prefab.gameObject().name() + "_" + std::to_string(pool.totalObjectsCount));
  item->lines_.Record(item->gameObject());
  ++pool.totalObjectsCount;
  // Either list may come to hold every instance: both grow with the pool (doubling), so handing
  // out and releasing never allocates.
  const size_t total = size_t(pool.totalObjectsCount);
  if (pool.usedObjets.capacity() < total) {
    pool.usedObjets.reserve(std::max(total, pool.usedObjets.capacity() * 2));
    pool.usedHandOuts.reserve(pool.usedObjets.capacity());
    pool.usedSerials.reserve(pool.usedObjets.capacity());
  }
  if (pool.usedIndexBySerial.capacity() < total)
    pool.usedIndexBySerial.reserve(std::max(total, pool.usedIndexBySerial.capacity() * 2));
  if (pool.freeObjects.capacity() < total) pool.freeObjects.reserve(std::max(total, pool.freeObjects.capacity() * 2));
  AddUsed(pool, *item);
  return item;
}

void PoolsManager::GrowPool(Pool& pool, const PooledObject& prefab, int num) {
  for (int i = 0; i < num; ++i)
    if (PooledObject* item = InstantiateObjectForPool(pool, prefab, poolsContainer.get(), false)) ReleaseObject(*item);
}

void PoolsManager::ReleaseObject(PooledObject& pooledObject) {
  if (!pooledObject.Used()) {
    Log::Warning("Releasing a non used object");
    return;
  }
  Pool* pool = GetPoolId(pooledObject.PoolId());
  if (!pool) {
    Log::Warning("Releasing used object but no pool found");
    return;
  }
  pooledObject.lines_.Prefetch();
  RemoveUsed(*pool, pooledObject);
  pool->freeObjects.push_back(Ref<PooledObject>(&pooledObject));
  pooledObject.gameObject().SetActive(false);
  pooledObject.transform().SetParent(poolsContainer.get(), false);
  pooledObject.Release();
}

void PoolsManager::Clear() {
  auto destroy = [](PooledObject* item) {
    if (!item) return;
    item->RemoveFromPool();  // its destruction is expected: no warning
    Destroy(&item->gameObject());
  };
  for (auto& [id, pool] : pools) {
    while (!pool.freeObjects.empty()) destroy(pool.freeObjects.pop_front().get());
    for (auto& item : pool.usedObjets) destroy(item.get());
    pool.usedObjets.clear();
    pool.usedHandOuts.clear();
    pool.usedSerials.clear();
    pool.usedIndexBySerial.clear();
    pool.serials = ++serialNumberings_;
    pool.freeObjects.clear();
    pool.totalObjectsCount = 0;
  }
}

void PoolsManager::SaveCurrentToPreloading() {
  preloadPrefabs.clear();
  for (auto& [id, pool] : pools) preloadPrefabs.push_back({pool.prefab, pool.totalObjectsCount});
}

void PoolsManager::AwakeInstance() {
  pools.clear();
  // Instances come and go all the time; their order there means nothing.
  if (Transform* free = poolsContainer.get()) free->SetChildOrderKept(false);
  for (const PreloadPrefab& entry : preloadPrefabs) {
    const PooledObject* prefab = entry.prefab.get();
    if (!prefab) continue;
    Pool& pool = GetPoolFromPrefab(*prefab);
    if (entry.preloadCount > 0) GrowPool(pool, *prefab, entry.preloadCount);
  }
}

void PoolsManager::OnDestroy() {
  Clear();
  UniqueInstance<PoolsManager>::OnDestroy();
}

// The pool keeps where each of its instances sits in the list of handed-out ones, by serial,
// so joining and leaving the list is O(1), allocation-free once the pool has grown, and reads
// or writes no other instance (the one moved into the freed place stays untouched).
void PoolsManager::AddUsed(Pool& pool, PooledObject& item) {
  // Numbered when it first joins this pool (an instance of an earlier run of the service may
  // come back too): the list grows only as the pool does.
  if (item.serialsOf_ != pool.serials) {
    item.serialsOf_ = pool.serials;
    item.serial_ = int(pool.usedIndexBySerial.size());
    pool.usedIndexBySerial.push_back(-1);
  }
  pool.usedIndexBySerial[size_t(item.serial_)] = int(pool.usedObjets.size());
  pool.usedObjets.emplace_back(&item);
  pool.usedHandOuts.push_back(item.handOut_);
  pool.usedSerials.push_back(item.serial_);
}

void PoolsManager::RemoveUsed(Pool& pool, PooledObject& item) {
  const size_t serial = size_t(item.serial_);
  if (item.serialsOf_ != pool.serials || serial >= pool.usedIndexBySerial.size()) return;
  const int index = pool.usedIndexBySerial[serial];
  // Told by the handle itself: looking the slot up would read the world's table for nothing.
  if (index < 0 || size_t(index) >= pool.usedObjets.size() || !(pool.usedObjets[size_t(index)] == Ref<PooledObject>(&item)))
    return;
  pool.usedObjets[size_t(index)] = pool.usedObjets.back();
  pool.usedHandOuts[size_t(index)] = pool.usedHandOuts.back();
  pool.usedSerials[size_t(index)] = pool.usedSerials.back();
  pool.usedIndexBySerial[size_t(pool.usedSerials[size_t(index)])] = index;
  pool.usedObjets.pop_back();
  pool.usedHandOuts.pop_back();
  pool.usedSerials.pop_back();
  pool.usedIndexBySerial[serial] = -1;
}

}  // namespace sky
