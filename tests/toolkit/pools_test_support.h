#pragma once
#include "support/test_world.h"
#include "toolkit/pools/pooled_object_listener.h"
#include "toolkit/pools/pools_manager.h"

namespace sky::test {

// Counts what the pool tells a component of a pooled instance.
class PoolProbe : public Component, public PooledObjectListener {
 public:
  int awakes = 0;
  int resets = 0;
  int releases = 0;
  void Awake() override { ++awakes; }
  void OnReset() override { ++resets; }
  void OnRelease() override { ++releases; }
};

// A world with a pool service (its free instances parked under "Pools/Free") and helpers to
// take instances of templates loaded into the fixture's asset database.
class PoolsWorld : public TestWorld {
 protected:
  PoolsWorld();
  // A service that wakes with these preload entries.
  PoolsManager* MakeService(std::vector<PoolsManager::PreloadPrefab> preload = {});
  GameObject* LoadTemplate(const std::string& id, const std::string& json) { return LoadTree(json, id); }
  // A poolable template "templates/<name>": a PooledObject, a PoolProbe and one child.
  GameObject* PoolableTemplate(const std::string& name);
  PooledObject* Take(GameObject* tmpl, Transform* parent = nullptr, bool startActive = true,
                     const glm::vec3& position = glm::vec3(0));
  std::vector<PooledObject*> FreeList(const PoolsManager::Pool& pool) const;

  PoolsManager* service = nullptr;
  Transform* container = nullptr;
};

}  // namespace sky::test
