#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "engine/math/seeded_random.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_registry.h"

namespace sky {
namespace {

constexpr float kStep = 0.02f;
constexpr float kHalfField = 60;  // a 120 x 120 play area at flight height
constexpr int kUnits = 500;
constexpr int kProjectiles = 2000;
constexpr int kQueries = 60;
enum : int { kAi = 1, kPlayerBullet = 2 };

struct Unit {
  Rigidbody* body;
  glm::vec3 center;
  float orbit, speed, angle;
};
struct Projectile {
  Transform* transform;
  Collider* collider;
  glm::vec3 position, velocity;
};

// 500 units on kinematic bodies circling at 8 units/s and 2000 projectiles (triggers) flying
// straight at 30 units/s through the same area, units on "Ai" and projectiles on
// "PlayerBullet" (which meet; neither meets its own layer), plus 60 aiming queries of radius
// 10 on "Ai" per step, as the game makes them (transform sync off).
struct Scene {
  World world;
  std::vector<Unit> units;
  std::vector<Projectile> projectiles;
  std::array<Collider*, 512> results{};
  PhysicsWorld* physics = nullptr;
  int found = 0;

  Scene() {
    Layers::SetNames({"Default", "Ai", "PlayerBullet"});
    uint32_t rows[32] = {};
    rows[kAi] = 1u << kPlayerBullet;
    LayerMatrix::SetRows(rows);
    SeededRandom random(7);
    auto range = [&](float lo, float hi) { return lo + float(random.NextDouble()) * (hi - lo); };
    auto inField = [&] { return glm::vec3(range(-kHalfField, kHalfField), 0, range(-kHalfField, kHalfField)); };
    for (int i = 0; i < kUnits; ++i) {
      GameObject* go = world.CreateGameObject("Unit");
      go->SetLayer(kAi);
      Unit u{go->AddComponent<Rigidbody>(), inField(), range(5.0f, 20.0f), 0, range(0.0f, 6.28f)};
      u.speed = 8 / u.orbit;
      go->transform().SetPosition(u.center + glm::vec3(std::cos(u.angle), 0, std::sin(u.angle)) * u.orbit);
      go->AddComponent<SphereCollider>()->radius = 1;
      units.push_back(u);
    }
    for (int i = 0; i < kProjectiles; ++i) {
      GameObject* go = world.CreateGameObject("Projectile");
      go->SetLayer(kPlayerBullet);
      float heading = range(0.0f, 6.28f);
      auto* c = go->AddComponent<SphereCollider>();
      c->radius = 0.3f;
      c->isTrigger = true;
      Projectile p{&go->transform(), c, inField(), glm::vec3(std::cos(heading), 0, std::sin(heading)) * 30.0f};
      p.transform->SetPosition(p.position);
      projectiles.push_back(p);
    }
    physics = &PhysicsWorld::For(world);
  }

  static float Wrap(float v) { return v > kHalfField ? v - 2 * kHalfField : v < -kHalfField ? v + 2 * kHalfField : v; }

  void Move() {
    for (Unit& u : units) {
      u.angle += u.speed * kStep;
      u.body->MovePosition(u.center + glm::vec3(std::cos(u.angle), 0, std::sin(u.angle)) * u.orbit);
    }
    for (Projectile& p : projectiles) {
      p.position += p.velocity * kStep;
      p.position.x = Wrap(p.position.x);
      p.position.z = Wrap(p.position.z);
      p.transform->SetPosition(p.position);
    }
  }

  // Pool traffic: each step a tenth of the projectiles end their flight (their collider is
  // switched off, as a pooled projectile's is) and the tenth parked the step before comes
  // back from the pool.
  void Churn(int step) {
    const size_t n = projectiles.size(), tenth = n / 10;
    for (size_t i = 0; i < tenth; ++i) {
      projectiles[(size_t(step + 9) * tenth + i) % n].collider->SetEnabled(true);
      projectiles[(size_t(step) * tenth + i) % n].collider->SetEnabled(false);
    }
  }

  void Query() {
    for (int q = 0; q < kQueries; ++q)
      found += physics->OverlapSphere(projectiles[size_t(q * 31)].position, 10, 1u << kAi, results);
  }
};

// What one fixed step of the game costs the physics: the queries of that step and the step.
// Kept out of line so callgrind can count it alone:
//   valgrind --tool=callgrind --toggle-collect='*PhysicsFixedStep(*' skyswarm_bench
//     --benchmark_filter=BM_PhysicsStep$
// then divide the instructions collected by the calls of PhysicsFixedStep (callgrind_annotate
// --tree=caller shows them).
[[gnu::noinline]] void PhysicsFixedStep(Scene& scene) {
  scene.Query();
  scene.physics->FixedStep(scene.world);
}

// The same with the pool traffic of that step (--toggle-collect=*PhysicsFixedStepWithChurn*;
// it does not call the one above, since nested toggles would switch collection off).
[[gnu::noinline]] void PhysicsFixedStepWithChurn(Scene& scene, int step) {
  scene.Churn(step);
  scene.Query();
  scene.physics->FixedStep(scene.world);
}

// Only the churn benchmark runs the pool traffic.
void Run(benchmark::State& state, bool churn) {
  static const bool registered = [] {
    RegisterEngineTypes(TypeRegistry::Global());
    return true;
  }();
  (void)registered;
  Scene scene;
  int step = 0;
  for (; step < 100; ++step) {  // warm-up (not counted): pairs, pools and scratch lists grow
    scene.Move();
    if (churn) scene.Churn(step);
    scene.Query();
    scene.physics->FixedStep(scene.world);
  }
  scene.found = 0;
  const uint64_t allocationsBefore = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Move();
    state.ResumeTiming();
    if (churn) PhysicsFixedStepWithChurn(scene, step++);
    else PhysicsFixedStep(scene);
    ++steps;
  }
  state.counters["contacts"] = double(scene.physics->contactCount());
  state.counters["queryHits"] = double(scene.found) / double(steps * kQueries);
  state.counters["allocs/step"] = double(bench::AllocationCount() - allocationsBefore) / double(steps);
}
void BM_PhysicsStep(benchmark::State& state) { Run(state, false); }
void BM_PhysicsStepWithPoolChurn(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithPoolChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
