/*
 * Checks what a PrefabSpawner does when its pooled owner is released and taken again: the old
 * child goes and exactly one child stands in its place. The same steps run for a poolable gun,
 * which returns to its pool and is reused, and for a plain gun, which is destroyed.
 */
#include "toolkit/pools/prefab_spawner.h"

#include <gtest/gtest.h>

#include "toolkit/pools_test_support.h"

namespace sky {
namespace {

using test::PoolProbe;

class ToolkitPrefabSpawner : public test::PoolsWorld {};

// A pooled turret whose spawner keeps one gun as its child; the gun template is poolable or not.
TEST_F(ToolkitPrefabSpawner, OwnerTakenAgainReleasesItsOldChildAndSpawnsAFreshOne) {
  for (bool poolableGun : {true, false}) {
    SCOPED_TRACE(poolableGun);
    // A new world for each round, so the second starts without the service and pools of the first.
    world = std::make_unique<World>();
    MakeService();
    const std::string gunId = poolableGun ? "templates/PooledGun" : "templates/PlainGun";
    GameObject* gunTemplate = poolableGun ? PoolableTemplate("PooledGun")
                                          : LoadTemplate(gunId, R"({"name": "Gun", "scale": [2, 2, 2],
                                                           "components": [{"$type": "ToolkitPoolProbe"}]})");
    // The id ends in 1 or 0 with the round, so the second turret does not share an id with the
    // first, whose spawner names the other gun.
    GameObject* turret = LoadTemplate("templates/Turret" + std::to_string(poolableGun), R"({"name": "Turret",
      "components": [{"$type": "PooledObject"}, {"$type": "PrefabSpawner", "prefab": ")" + gunId + R"("}]})");
    ASSERT_NE(turret, nullptr);
    ASSERT_EQ(turret->GetComponent<PrefabSpawner>()->prefab.get(), &gunTemplate->transform());

    PooledObject* owner = Take(turret);
    auto* spawner = owner->GetComponent<PrefabSpawner>();
    world->FlushDestroyed();
    ASSERT_EQ(owner->transform().childCount(), 1);
    Transform* firstGun = spawner->instance.get();
    ASSERT_NE(firstGun, nullptr);
    EXPECT_EQ(firstGun->parent(), &owner->transform());
    const int firstResets = firstGun->gameObject().GetComponent<PoolProbe>()->resets;
    // A Ref can be asked later whether its target still exists; the raw pointer would dangle once
    // a plain gun is destroyed.
    Ref<Transform> firstRef(firstGun);

    PoolsManager::ReleaseObject(&owner->gameObject());
    ASSERT_EQ(Take(turret), owner);
    world->FlushDestroyed();

    ASSERT_EQ(owner->transform().childCount(), 1);
    Transform* gun = spawner->instance.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(owner->transform().GetChild(0), gun);
    EXPECT_TRUE(gun->gameObject().ActiveInHierarchy());
    // The plain template has scale 2, so a scale of 1 shows that the spawner sets it instead of
    // keeping the template's.
    EXPECT_EQ(gun->localScale(), glm::vec3(1)) << "placed at the spawner's origin, unscaled";
    if (poolableGun) {
      EXPECT_EQ(gun, firstGun) << "the released gun is the pool's only free one";
      EXPECT_GT(gun->gameObject().GetComponent<PoolProbe>()->resets, firstResets);
      EXPECT_EQ(service->GetPoolId(gunTemplate->GetInstanceID())->usedObjets.size(), 1u);
    } else {
      EXPECT_FALSE(firstRef) << "a plain child is destroyed";
    }
  }
}

}  // namespace
}  // namespace sky
