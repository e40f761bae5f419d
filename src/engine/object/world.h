#pragma once
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/hook_list.h"
#include "engine/object/ref.h"
#include "engine/object/slot_table.h"
#include "engine/object/world_system.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"

namespace sky {

class AssetDatabase;

// Owns a tree of game objects and steps it frame by frame. An asset world holds templates:
// its objects never wake up and it is never stepped; they are only cloned into other worlds.
class World {
 public:
  explicit World(bool isAssetWorld = false);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being stepped, or the latest non-asset world made.
  static World* Current() { return current_; }
  void MakeCurrent();
  bool isAssetWorld() const { return isAssetWorld_; }
  // True while the world is being torn down (everything in it is going).
  bool isTearingDown() const { return tearingDown_; }

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool active = true);

  // Clones a template tree under `parent` (local placement kept). Authored fields are copied,
  // references into the template are remapped to the clone; creation-time initialisation runs
  // only when the clone ends up active in the hierarchy. Without `startActive` the clone takes
  // the template's own active flag.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                          std::optional<bool> startActive = std::nullopt);
  template <class T>
  T* Instantiate(const T& original, Transform* parent = nullptr, std::optional<bool> startActive = std::nullopt);

  // Deferred: the object goes at the end of the frame (children with it).
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);

  // One frame: input, fixed steps, Start, Update, routines, LateUpdate, render,
  // end-of-frame routines, deferred destructions.
  void Step(float realDeltaTime);
  // Runs just the deferred destructions (tools and tests).
  void FlushDestroyed();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  const std::vector<Transform*>& roots() const { return roots_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  void AddSystem(WorldSystem* system);
  void RemoveSystem(WorldSystem* system);
  void BroadcastApplicationPause(bool paused);

  // Scene-wide single instances, by type (see the toolkit's UniqueInstance).
  Component* FindService(std::type_index type) const;
  void SetService(std::type_index type, Component* c);
  // Moves on at every SetService of any world and with every new world, never repeating: a
  // caller that remembers a look-up with the world and this number knows when it is stale.
  uint64_t servicesVersion() const { return servicesVersion_; }

  AssetDatabase* assets() const { return assets_; }
  void SetAssets(AssetDatabase* db) { assets_ = db; }

  size_t objectCount() const { return objects_.size(); }
  const SlotTable& slots() const { return slots_; }

  // Routine plumbing used by Component.
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(Component* owner);
  size_t routineCount() const { return routines_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct RoutineEntry {
    RoutineId id;
    Routine::Handle root;
    Routine::Handle current;
    Component* owner;
    bool stopped = false;
  };

  GameObject* InstantiateMapped(const GameObject& original, Transform* parent, std::optional<bool> startActive,
                                const Object* wanted, Object** counterpart);
  void Register(Object* o);
  void Unregister(Object* o);
  void AddRoot(Transform* t);
  void RemoveRoot(Transform* t);

  // Lifecycle plumbing.
  void ActivateTree(GameObject& go);    // Awake (if needed) and OnEnable down an active subtree
  void DeactivateTree(GameObject& go);  // OnDisable down a subtree that was active
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeComponent(Component& c);
  void DestroyTreeNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void RunPendingStarts();
  void FixedStep();
  void ResumeRoutines(bool endOfFrame);
  bool RoutineReady(const RoutineEntry& e, bool endOfFrame) const;
  void ResumeEntry(RoutineEntry& e);

  bool isAssetWorld_;
  SlotTable slots_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  Clock clock_;
  HookList fixedList_{1};
  HookList updateList_{0};
  HookList lateList_{2};
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineEntry* runningRoutine_ = nullptr;
  std::vector<RoutineEntry*> readyBuffer_;
  std::vector<Transform*> treeScratch_;
  uint64_t nextRoutineId_ = 0;
  std::vector<WorldSystem*> systems_;
  std::unordered_map<std::type_index, Ref<Component>> services_;
  uint64_t servicesVersion_ = 0;
  AssetDatabase* assets_ = nullptr;
  World* previousCurrent_ = nullptr;
  bool tearingDown_ = false;
  // The last of the live worlds, kept at hand: the clock and the services ask for it per call.
  static inline World* current_ = nullptr;
};

template <class T>
T* World::Instantiate(const T& original, Transform* parent, std::optional<bool> startActive) {
  static_assert(std::is_base_of_v<Component, T>);
  Object* counterpart = nullptr;
  GameObject* clone = InstantiateMapped(original.gameObject(), parent, startActive,
                                        static_cast<const Object*>(&original), &counterpart);
  if (!clone || counterpart == static_cast<const Object*>(&original)) return nullptr;
  return static_cast<T*>(counterpart);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Transform* root : roots_)
    if (T* c = root->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Transform* root : roots_) root->gameObject().GetComponentsInChildren(out, includeInactive);
  return out;
}

// Short forms acting on an object's own world.
inline void Destroy(GameObject* go) {
  if (go) go->world().Destroy(go);
}
inline void Destroy(Component* c) {
  if (c) c->world().Destroy(c);
}
inline void DestroyImmediate(GameObject* go) {
  if (go) go->world().DestroyImmediate(go);
}

}  // namespace sky
