/*
 * Measures three costs of the object system: copying a template into a world, taking an object
 * from a pool and giving it back, and stepping a large world by one frame. Templates are built in
 * an assets world apart from the one that receives the instances. Each benchmark registers the
 * types first, does its set-up, and only then reads the allocation count, so the reported figure
 * covers the loop and not the preparation.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/object/world.h"
#include "engine/reflect/type_registry.h"
#include "toolkit/pools/pooled_object_listener.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/toolkit_types.h"

namespace sky {
namespace {

class BenchPart : public Component {
 public:
  int hp = 3;
  static void Reflect(TypeBuilder<BenchPart>& t) { t.Field("hp", &BenchPart::hp); }
};

// The hooks do next to nothing, one increment on reset and an empty release, so the pool benchmark
// times the calls rather than work inside them.
class BenchListener : public Component, public PooledObjectListener {
 public:
  int resets = 0;
  void OnReset() override { ++resets; }
  void OnRelease() override {}
};

class BenchIdle : public Component {};

class BenchTicker : public Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// The static local runs the registration once per process, however many benchmarks call this and
// however often the library re-enters one of them to settle its iteration count.
void RegisterTypes() {
  static const bool done = [] {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterEngineTypes(r);
    RegisterToolkitTypes(r);
    r.Register<BenchPart>("BenchPart");
    r.Register<BenchListener>("BenchListener");
    return true;
  }();
  (void)done;
}

// Ten objects: a root, three children, two grandchildren under each; one component apiece.
GameObject* MakeTemplate(World& assets, bool poolable) {
  GameObject* root = assets.CreateGameObject("Unit");
  // The two extra components sit on the root only, beside the nine parts on the objects below it
  // (3 children + 6 grandchildren).
  if (poolable) {
    root->AddComponent<PooledObject>();
    root->AddComponent<BenchListener>();
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* child = assets.CreateGameObject("Part", &root->transform());
    child->AddComponent<BenchPart>();
    for (int j = 0; j < 2; ++j) assets.CreateGameObject("Bolt", &child->transform())->AddComponent<BenchPart>();
  }
  return root;
}

// The caller reads `before` after its set-up. kAvgIterations divides the difference by the
// iterations run, so 3000 allocations over 1000 iterations show as 3.
void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(double(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_InstantiateTenObjectTemplate(benchmark::State& state) {
  RegisterTypes();
  World assets(true);
  World world;
  GameObject* tmpl = MakeTemplate(assets, false);
  std::vector<GameObject*> made;
  // Room for a full batch up front: push_back then never reallocates inside the timed loop, and
  // clear() keeps the capacity for the next batch.
  made.reserve(1024);
  const uint64_t before = bench::AllocationCount();
  uint64_t cleanupAllocations = 0;
  for (auto _ : state) {
    made.push_back(world.Instantiate(*tmpl));
    // Instances are destroyed in batches of 1024 with the clock stopped, which bounds the world's
    // size while keeping destruction out of the time. A last partial batch stays until the world
    // itself goes.
    if (made.size() == 1024) {
      state.PauseTiming();
      const uint64_t mark = bench::AllocationCount();
      for (GameObject* go : made) world.DestroyImmediate(go);
      made.clear();
      cleanupAllocations += bench::AllocationCount() - mark;
      state.ResumeTiming();
    }
  }
  // Pausing the timer does not pause the allocation counter, so the clean-up's share is added to
  // the starting mark. With a start of 100, 20 from clean-up and a final count of 1120, 1000
  // remain for the copies.
  ReportAllocations(state, before + cleanupAllocations);
}
BENCHMARK(BM_InstantiateTenObjectTemplate);

// Take and release one instance of a warm pool; the argument is 1 for the ten-object template,
// 0 for a single object.
void BM_PooledTakeAndRelease(benchmark::State& state) {
  RegisterTypes();
  World assets(true);
  World world;
  GameObject* tmpl;
  if (state.range(0)) {
    tmpl = MakeTemplate(assets, true);
  } else {
    tmpl = assets.CreateGameObject("Bullet");
    tmpl->AddComponent<PooledObject>();
    tmpl->AddComponent<BenchListener>();
  }
  // Created inactive so that the container can be assigned before the manager is switched on
  // below.
  GameObject* servicesRoot = world.CreateGameObject("Pools", nullptr, false);
  GameObject* free = world.CreateGameObject("Free", &servicesRoot->transform());
  auto* service = servicesRoot->AddComponent<PoolsManager>();
  service->poolsContainer = Ref<Transform>(&free->transform());
  servicesRoot->SetActive(true);
  Transform* parent = &world.CreateGameObject("Dynamic")->transform();
  const PooledObject* prefab = tmpl->GetComponent<PooledObject>();
  const glm::quat identity(1, 0, 0, 0);
  for (int i = 0; i < 64; ++i) {  // warm: the pool, its lists and the hook lists reach their size
    PooledObject* item = PoolsManager::InstantiatePrefab(prefab, parent, glm::vec3(0), identity);
    PoolsManager::ReleaseObject(&item->gameObject());
  }
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    // Each iteration releases what it took, so the number of objects in use is the same at the
    // start of every pass.
    PooledObject* item = PoolsManager::InstantiatePrefab(prefab, parent, glm::vec3(1, 2, 3), identity);
    benchmark::DoNotOptimize(item);
    PoolsManager::ReleaseObject(&item->gameObject());
  }
  ReportAllocations(state, before);
  service->Clear();  // the pool's own instances go quietly with the world
}
BENCHMARK(BM_PooledTakeAndRelease)->Arg(0)->Arg(1);

// One frame of a world of 10,000 components on 10,000 objects, 1,000 of which override Update.
void BM_FrameStep(benchmark::State& state) {
  RegisterTypes();
  World world;
  for (int i = 0; i < 10000; ++i) {
    GameObject* go = world.CreateGameObject("Thing");
    // Indices 0, 10, 20 and so on up to 9990 get the ticking component; the other 9,000 objects
    // carry one without an Update of its own.
    if (i % 10 == 0) go->AddComponent<BenchTicker>();
    else go->AddComponent<BenchIdle>();
  }
  world.Step(1.0f / 60.0f);  // Start runs once, outside the measure
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  ReportAllocations(state, before);
}
BENCHMARK(BM_FrameStep);

}  // namespace
}  // namespace sky
