#pragma once
#include <string>
#include <vector>

#include "combat/aim_helper.h"
#include "combat/aim_target.h"
#include "combat/damageable.h"
#include "combat/projectile_base.h"
#include "combat/weapons_container_simple.h"
#include "support/test_world.h"
#include "toolkit/pools/pools_manager.h"

namespace sky::test {

// A combat scene: the game's physics layers, a pool service, a run container "Dynamic" and
// frames of 1/60 s with a fixed step of the same length. Templates: a straight bullet
// ("templates/test_bullet", 20 units/s, range 30, 10 damage, trigger of radius 0.2, lingering
// 0.3 s) and a gun firing it ("templates/test_gun", one shot every 0.5 s at the nearest target
// within 30 units, turning instantly). The process's layer settings come back afterwards.
class CombatWorld : public TestWorld {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kPlayerTeam = 0;
  static constexpr int kEnemyTeam = 1;

  struct Plane {
    GameObject* root = nullptr;
    AimHelper* helper = nullptr;
    WeaponsContainerSimple* weapons = nullptr;
  };

  CombatWorld();
  ~CombatWorld() override;

  void Frames(int n, float dt = kFrame) { StepFrames(n, dt); }
  // An enemy-team target on layer "Ai": hit points, an AimTarget, a solid sphere on a body.
  Damageable* Target(const glm::vec3& at, int hp = 100, float radius = 0.5f, int team = kEnemyTeam);
  // Dynamic/Plane (with an AimHelper searching `searchRadius`)/Weapons (the container).
  Plane MakePlane(const glm::vec3& at = glm::vec3(0), float searchRadius = 50);
  GameObject* Template(const std::string& id) { return assets->Template(id); }
  template <class T>
  T* TemplateComponent(const std::string& id) {
    GameObject* go = Template(id);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // A shot of template `id` taken from its pool under Dynamic at `at` and launched along `dir`
  // from `launcher` (a new "Launcher" object at the origin when null).
  template <class T>
  T* Fire(const std::string& id, const glm::vec3& at, const glm::vec3& dir, Transform* launcher = nullptr) {
    T* shot = PoolsManager::InstantiatePrefab(TemplateComponent<T>(id), dynamic, at, glm::quat(1, 0, 0, 0), true);
    if (!shot) return nullptr;
    ProjectileLaunchData data;
    data.launcher = Ref<Transform>(launcher ? launcher : &Make("Launcher", dynamic)->transform());
    data.targetPos = at + dir * 10.0f;
    data.dir = dir;
    shot->Launch(data);
    return shot;
  }
  // Handed-out and free instances of the pool of a template.
  int UsedCount(const std::string& id);
  int FreeCount(const std::string& id);

  PoolsManager* pools = nullptr;
  Transform* dynamic = nullptr;

 private:
  std::vector<std::string> savedNames_;
  uint32_t savedRows_[32] = {};
  bool savedAutoSync_ = true;
};

}  // namespace sky::test
