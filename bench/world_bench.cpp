#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/toolkit_types.h"
#include "world/ground.h"
#include "world/ground_surface.h"
#include "world/map_generator.h"
#include "world/world_types.h"

namespace sky {
namespace {

void RegisterTypes() {
  static const bool done = [] {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterEngineTypes(r);
    RegisterToolkitTypes(r);
    RegisterWorldTypes(r);
    return true;
  }();
  (void)done;
}

// A ground tile made like the shipped ones: one object with its collider, its renderer with a
// slot per zone, and the surface that cuts its mesh from the noise.
GameObject* TileTemplate(World& assets, const std::string& name, int slot) {
  GameObject* root = assets.CreateGameObject(name);
  root->AddComponent<MapPart>();
  root->AddComponent<PooledObject>();
  root->AddComponent<Ground>();
  root->AddComponent<BoxCollider>()->size = glm::vec3(20, 1, 20);
  root->AddComponent<MeshFilter>();
  root->AddComponent<MeshRenderer>()->materials.resize(5);
  root->AddComponent<GroundSurface>()->materialSlot = slot;
  return root;
}

// One cell change of the ground under a target flying straight on: 20-unit cells, built within 90
// and removed beyond 110 as in the shipped sections, five zones each with a prop; every new tile
// cuts its mesh. After the
// warm-up the pools hold enough free tiles and props for the rows that come and go.
void BM_MapGeneratorCellChange(benchmark::State& state) {
  RegisterTypes();
  World assets(true);
  World world;
  GameObject* servicesRoot = world.CreateGameObject("Pools", nullptr, false);
  GameObject* free = world.CreateGameObject("Free", &servicesRoot->transform());
  auto* service = servicesRoot->AddComponent<PoolsManager>();
  service->poolsContainer = Ref<Transform>(&free->transform());
  servicesRoot->SetActive(true);

  GameObject* prop = assets.CreateGameObject("Prop");
  prop->AddComponent<PooledObject>();
  prop->AddComponent<MeshFilter>();
  prop->AddComponent<MeshRenderer>();
  auto* generator = world.CreateGameObject("Map")->AddComponent<MapGenerator>();
  generator->groundSize = 20;
  generator->groundConstructionRange = 90;
  generator->groundDestructionRange = 110;
  generator->noiseScale = 0.2f;
  const float bounds[] = {0.38f, 0.45f, 0.5f, 0.6f, 1.0f};
  for (int z = 0; z < 5; ++z) {
    MapGenerator::ZoneDef zone;
    zone.valMax = bounds[z];
    zone.groundPrefab = Ref<MapPart>(TileTemplate(assets, "Tile" + std::to_string(z), z)->GetComponent<MapPart>());
    MapGenerator::PropPoolElem p;
    p.element.prefab = Ref<GameObject>(prop);
    p.element.randomDelta = 6;
    zone.propsPool = {p};
    generator->zones.push_back(zone);
  }
  Transform* target = &world.CreateGameObject("Plane")->transform();
  target->SetPosition({0, 6, 0});
  SeededRandom random(7);
  generator->Setup(target, random);

  float z = 0;
  auto step = [&] {
    z += 20.0f;
    target->SetPosition({0.3f * z, 6, z});
    generator->Update();
  };
  for (int i = 0; i < 2000; ++i) step();  // warm: pools and containers reach their size
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) step();
  state.counters["allocs/iter"] =
      benchmark::Counter(double(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["tiles"] = double(generator->grounds.size());
  generator->RemoveGrounds(generator->grounds);  // back to the pools before the world goes
}
BENCHMARK(BM_MapGeneratorCellChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
