#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "engine/time/routine.h"
#include "toolkit/pools/pooled_object.h"
#include "toolkit/pools/ring_queue.h"
#include "toolkit/unique_instance.h"

namespace sky {

// The scene's object pools, one per template carrying a PooledObject, keyed by the template's
// instance id and created on first use. Free instances wait inactive under poolsContainer and
// are reused oldest release first. The static operations find the service themselves and fall
// back to plain cloning and destruction when there is none or the template is not poolable.
class PoolsManager : public UniqueInstance<PoolsManager> {
 public:
  struct Pool {
    int id = -1;
    Ref<PooledObject> prefab;
    RingQueue<Ref<PooledObject>> freeObjects;     // oldest release first
    std::vector<Ref<PooledObject>> usedObjets;    // handed out, in no order
    std::vector<uint64_t> usedHandOuts;           // their hand-out stamps, in the same order
    std::vector<int> usedSerials;                 // their serials, in the same order
    std::vector<int> usedIndexBySerial;           // where each instance sits in usedObjets, by serial
    uint64_t serials = 0;                         // this numbering of its instances, unique to it
    int totalObjectsCount = 0;                    // created since the last Clear
  };

  struct PreloadPrefab {
    Ref<PooledObject> prefab;
    int preloadCount = 0;
    static void Reflect(TypeBuilder<PreloadPrefab>& t) {
      t.Field("prefab", &PreloadPrefab::prefab).Field("preloadCount", &PreloadPrefab::preloadCount, Range(0, 10000));
    }
  };

  Ref<Transform> poolsContainer;
  std::vector<PreloadPrefab> preloadPrefabs;
  std::unordered_map<int, Pool> pools;

  // An instance of the template `prefab` belongs to, placed locally under `parent` (null: the
  // world root); returns its T component.
  // With `maxInUse` above 0, a pool that has handed out that many and has none free takes back
  // the instance handed out longest ago and hands it out again, instead of making another.
  template <class T>
  static T* InstantiatePrefab(const T* prefab, Transform* parent = nullptr, const glm::vec3& position = glm::vec3(0),
                              const glm::quat& rotation = glm::quat(1, 0, 0, 0), bool startActive = true,
                              int maxInUse = 0);
  // Back to its pool when it has one and the service exists, destroyed otherwise.
  static void ReleaseObject(GameObject* obj);
  static void ReleasePooledObject(PooledObject* pooledObject);
  // Waits `delay` seconds of game time, then releases `go`; start it on a component.
  static Routine DelayReleaseObject(Ref<GameObject> go, float delay);
  // Releases every handed-out instance in the subtree, `parent` and inactive objects included.
  static void ReleaseAllPooledChildren(Transform* parent);

  int GetPrefabPoolId(const PooledObject& prefab) const { return prefab.gameObject().GetInstanceID(); }
  Pool& GetPoolFromPrefab(const PooledObject& prefab);
  Pool* GetPoolId(int poolId);
  PooledObject* GetObjectFromPrefab(const PooledObject& prefab, Transform* parent, const glm::vec3& position,
                                    const glm::quat& rotation, bool startActive, int maxInUse = 0);
  PooledObject* InstantiateObjectForPool(Pool& pool, const PooledObject& prefab, Transform* parent, bool startActive);
  void GrowPool(Pool& pool, const PooledObject& prefab, int num);
  void ReleaseObject(PooledObject& pooledObject);
  // Destroys every instance of every pool; the pools stay, empty.
  void Clear();
  // Authoring aid: one preload entry per pool, counted as many as the pool has made.
  void SaveCurrentToPreloading();

  void AwakeInstance() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<PoolsManager>& t) {
    t.Field("poolsContainer", &PoolsManager::poolsContainer).Field("preloadPrefabs", &PoolsManager::preloadPrefabs);
  }

 private:
  static GameObject* InstantiatePrefabObject(const GameObject& prefab, Transform* parent, const glm::vec3& position,
                                             const glm::quat& rotation, bool startActive, int maxInUse);
  // Frees the longest-used instance when `pool` is out of free ones with `maxInUse` handed out.
  void RecycleOldestAtCap(Pool& pool, int maxInUse);
  static void AddUsed(Pool& pool, PooledObject& item);
  static void RemoveUsed(Pool& pool, PooledObject& item);

  uint64_t handOuts_ = 0;  // stamps each hand-out, so the oldest one in use can be told
  static inline uint64_t serialNumberings_ = 0;  // numberings of pools' instances handed out so far
};

template <class T>
T* PoolsManager::InstantiatePrefab(const T* prefab, Transform* parent, const glm::vec3& position,
                                   const glm::quat& rotation, bool startActive, int maxInUse) {
  static_assert(std::is_base_of_v<Component, T>, "InstantiatePrefab needs a component type");
  if (!prefab) return nullptr;
  GameObject* go = InstantiatePrefabObject(prefab->gameObject(), parent, position, rotation, startActive, maxInUse);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace sky
