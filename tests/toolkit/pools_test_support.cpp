/*
 * Sets up the world that the pool tests share: a service woken only once its fields are filled,
 * templates built from JSON text, and short ways to take an instance or read a free list as raw
 * pointers. The constructor registers the probe type up front, since the templates name it by the
 * string ToolkitPoolProbe.
 */
#include "toolkit/pools_test_support.h"

namespace sky::test {

PoolsWorld::PoolsWorld() { TypeRegistry::Global().Register<PoolProbe>("ToolkitPoolProbe"); }

PoolsManager* PoolsWorld::MakeService(std::vector<PoolsManager::PreloadPrefab> preload) {
  // Inactive, so that adding the service does not wake it before its container and preload list
  // are set.
  GameObject* go = Make("Pools", nullptr, false);
  container = &Make("Free", &go->transform())->transform();
  service = go->AddComponent<PoolsManager>();
  service->poolsContainer = Ref<Transform>(container);
  service->preloadPrefabs = std::move(preload);
  go->SetActive(true);
  return service;
}

GameObject* PoolsWorld::PoolableTemplate(const std::string& name) {
  return LoadTemplate("templates/" + name, R"({"name": ")" + name + R"(",
    "components": [{"$type": "PooledObject"}, {"$type": "ToolkitPoolProbe"}], "children": [{"name": "Body"}]})");
}

PooledObject* PoolsWorld::Take(GameObject* tmpl, Transform* parent, bool startActive, const glm::vec3& position) {
  return PoolsManager::InstantiatePrefab(tmpl->GetComponent<PooledObject>(), parent, position,
                                         glm::quat(1, 0, 0, 0), startActive);
}

std::vector<PooledObject*> PoolsWorld::FreeList(const PoolsManager::Pool& pool) const {
  std::vector<PooledObject*> out;
  for (size_t i = 0; i < pool.freeObjects.size(); ++i) out.push_back(pool.freeObjects[i].get());
  return out;
}

}  // namespace sky::test
