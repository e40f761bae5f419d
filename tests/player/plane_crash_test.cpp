/*
 * Checks how a destroyed enemy plane leaves the world: at once when the ground killed it,
 * otherwise after a fall. Die() on the Damageable reaches PlaneCrashDestroy, which looks at who
 * dealt the damage and either breaks the plane up or switches its flight off and lets it fall. The
 * fall ends at ground height or on a trigger contact with the ground. Destruction takes effect at
 * the end of a frame, so tests step once more before expecting the object gone.
 */
#include <gtest/gtest.h>

#include "combat/damageable.h"
#include "engine/physics/box_collider.h"
#include "player/plane_controller.h"
#include "player/plane_crash_destroy.h"
#include "support/test_world.h"
#include "toolkit/fx/fx.h"
#include "toolkit/pools/pools_manager.h"
#include "world/ground.h"

namespace sky {
namespace {

class PlaneCrash : public test::TestWorld {
 protected:
  PlaneCrash() {
    // Built inactive, so that the components are wired to each other before any of them wakes up.
    GameObject* go = Make("Enemy plane", nullptr, false);
    go->transform().SetPosition({0, 6, 0});
    plane = go->AddComponent<PlaneController>();
    plane->forwardSpeed = 10;
    plane->SetStarted(true);
    health = go->AddComponent<Damageable>();
    crash = go->AddComponent<PlaneCrashDestroy>();
    crash->damageable = Ref<Damageable>(health);
    crash->plane = Ref<PlaneController>(plane);
    crash->fallSpeed = -10;
    go->SetActive(true);
    // A Ref turns false once its object is destroyed, which the raw pointers beside it cannot
    // show; do not use those after a break-up.
    object = Ref<GameObject>(go);
    GameObject* groundGo = Make("Ground");
    groundGo->AddComponent<Ground>();
    ground = groundGo->AddComponent<BoxCollider>();
    bullet = &Make("Bullet")->transform();
  }
  Ref<GameObject> object;
  PlaneController* plane = nullptr;
  Damageable* health = nullptr;
  PlaneCrashDestroy* crash = nullptr;
  BoxCollider* ground = nullptr;
  Transform* bullet = nullptr;
};

TEST_F(PlaneCrash, KilledByTheGroundItBreaksUpAtOnce) {
  // The damage comes from the ground's own transform, and that is what skips the fall.
  health->Die(DamagerData{Ref<Transform>(&ground->transform()), nullptr, 0});
  EXPECT_FALSE(crash->falling);
  StepFrames(1);
  EXPECT_FALSE(object) << "gone at the end of the frame";
}

TEST_F(PlaneCrash, ShotDownItFallsUntilItReachesTheGround) {
  health->Die(DamagerData{Ref<Transform>(bullet), Ref<Transform>(bullet), 1});
  EXPECT_TRUE(crash->falling);
  EXPECT_FALSE(plane->enabled()) << "no more flight";
  // Each frame lasts 0.02 s, so at speed 10 the plane moves 0.2 per frame: after 29 frames it is
  // at 6 - 5.8 = 0.2 and has gone 5.8 forward.
  StepFrames(29);
  ASSERT_TRUE(object);
  EXPECT_NEAR(object->transform().position().y, 0.2f, 1e-4f);
  EXPECT_NEAR(object->transform().position().z, 5.8f, 1e-4f) << "it keeps its forward speed";
  // The next frame takes it from 0.2 to ground level, where it breaks up.
  StepFrames(2);
  EXPECT_FALSE(object);
}

TEST_F(PlaneCrash, AFallingPlaneTouchingTheGroundBreaksUpEarlier) {
  health->Die(DamagerData{Ref<Transform>(bullet), Ref<Transform>(bullet), 1});
  StepFrames(5);
  // Called by hand: after five frames the plane is still at height 5, far from the ground, so the
  // contact alone must end the fall.
  crash->OnTriggerEnter(*ground);
  StepFrames(1);
  EXPECT_FALSE(object);
}

TEST_F(PlaneCrash, BreakingUpPlaysTheCrashEffectWhereThePlaneWasUnderItsParent) {
  GameObject* pools = Make("Pools", nullptr, false);
  auto* service = pools->AddComponent<PoolsManager>();
  // Set before the pools are activated, for the same reason as in the fixture.
  service->poolsContainer = Ref<Transform>(&Make("Free", &pools->transform())->transform());
  pools->SetActive(true);
  GameObject* fxTemplate = LoadTree(R"({"name": "Crash", "components": [{"$type": "PooledObject"}, {"$type": "FX"}]})",
                                    "templates/crash");
  Transform* run = &Make("Run")->transform();
  object->transform().SetParent(run);
  crash->crashFx = Ref<FX>(fxTemplate->GetComponent<FX>());
  health->Die(DamagerData{Ref<Transform>(bullet), Ref<Transform>(bullet), 1});
  StepFrames(10);
  // Read before the break-up, while the plane is still there to compare the effect with.
  const glm::vec3 last = object->transform().position();
  crash->OnTriggerEnter(*ground);
  ASSERT_EQ(run->childCount(), 2) << "the plane, still there until the frame ends, and the effect";
  // The plane was parented first and is child 0; the effect joins the same parent after it.
  const Transform* effect = run->GetChild(1);
  EXPECT_NE(effect->gameObject().GetComponent<FX>(), nullptr);
  EXPECT_NEAR(glm::distance(effect->position(), last), 0, 1e-4f);
  StepFrames(1);
  EXPECT_FALSE(object);
  // The effect outlives the plane because it hangs under the plane's parent and not under the
  // plane.
  EXPECT_EQ(run->childCount(), 1);
}

}  // namespace
}  // namespace sky
