/*
 * Tests the life of pooled objects: a request takes a free instance or clones the template, and a
 * release parks it, inactive, under the service's container. Each template has its own pool, found
 * by the template's instance id, with a free list, a list of handed-out instances and a count of
 * instances made. The tests go through Take and the static PoolsManager calls, then compare these
 * lists. PoolProbe counts awakenings and resets, which tells reuse from creation.
 */
#include "toolkit/pools/pools_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/time/time.h"
#include "toolkit/pools/transform_extensions.h"
#include "toolkit/pools_test_support.h"

namespace sky {
namespace {

using test::PoolProbe;

class ToolkitPools : public test::PoolsWorld {};

TEST_F(ToolkitPools, FirstRequestMakesInstanceZeroAndAReleasedInstanceComesBackPlacedAndReset) {
  MakeService();
  GameObject* tmpl = PoolableTemplate("Bullet");
  GameObject* gun = Make("Gun");
  PooledObject* first = Take(tmpl, &gun->transform(), true, {1, 2, 3});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Bullet_0");
  // The instance carries its template's id, which is how a release can find the pool it belongs
  // to.
  EXPECT_EQ(first->PoolId(), tmpl->GetInstanceID());
  EXPECT_TRUE(first->Used());
  EXPECT_EQ(first->transform().parent(), &gun->transform());
  // A reset comes with each hand-out, the first included, so this counter goes to 2 on reuse while
  // the awake counter stays at 1.
  EXPECT_EQ(first->GetComponent<PoolProbe>()->resets, 1);

  PoolsManager::ReleaseObject(&first->gameObject());
  EXPECT_FALSE(first->Used());
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(first->transform().parent(), container);

  GameObject* other = Make("Other");
  PooledObject* again = Take(tmpl, &other->transform(), true, {4, 5, 6});
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->gameObject().name(), "Bullet_0");
  EXPECT_EQ(again->transform().parent(), &other->transform());
  EXPECT_EQ(again->transform().localPosition(), glm::vec3(4, 5, 6));
  EXPECT_TRUE(again->gameObject().ActiveInHierarchy());
  EXPECT_EQ(again->GetComponent<PoolProbe>()->resets, 2);
  EXPECT_EQ(again->GetComponent<PoolProbe>()->awakes, 1) << "reuse is not creation";
  // The total counts instances made, whether free or in use, so reuse does not raise it.
  EXPECT_EQ(service->GetPoolId(tmpl->GetInstanceID())->totalObjectsCount, 1);
}

TEST_F(ToolkitPools, ReuseIsFirstReleasedFirstOut) {
  MakeService();
  GameObject* tmpl = PoolableTemplate("Bullet");
  PooledObject* a = Take(tmpl);
  PooledObject* b = Take(tmpl);
  PoolsManager::ReleaseObject(&a->gameObject());
  PoolsManager::ReleaseObject(&b->gameObject());
  // Both requests are served from the free list in the order of release. The third finds it empty
  // and makes a new instance, numbered 2 because 0 and 1 exist already.
  EXPECT_EQ(Take(tmpl), a);
  EXPECT_EQ(Take(tmpl), b);
  EXPECT_EQ(Take(tmpl)->gameObject().name(), "Bullet_2");
}

TEST_F(ToolkitPools, TheListOfHandedOutInstancesFollowsReleasesInAnyOrder) {
  MakeService();
  GameObject* tmpl = PoolableTemplate("Bullet");
  std::vector<PooledObject*> out;
  for (int i = 0; i < 6; ++i) out.push_back(Take(tmpl));
  const PoolsManager::Pool& pool = *service->GetPoolId(tmpl->GetInstanceID());
  // Both lists are sorted before comparing, so the test demands the right members but leaves the
  // pool free to reorder them on removal. The hand-out list runs alongside the used list, and the
  // two must keep the same length.
  auto expectUsed = [&](const char* step) {
    SCOPED_TRACE(step);
    std::vector<PooledObject*> listed;
    for (const Ref<PooledObject>& r : pool.usedObjets) listed.push_back(r.get());
    std::vector<PooledObject*> want = out;
    std::sort(listed.begin(), listed.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(listed, want);
    ASSERT_EQ(pool.usedHandOuts.size(), pool.usedObjets.size());
  };
  // The index refers to `out`, which shrinks with each release, so later indices count among the
  // instances still handed out.
  auto release = [&](size_t i) {
    PoolsManager::ReleaseObject(&out[i]->gameObject());
    out.erase(out.begin() + long(i));
  };
  release(0);  // the first, the last, one in the middle, then one taken again
  expectUsed("first");
  release(out.size() - 1);
  expectUsed("last");
  release(1);
  expectUsed("middle");
  out.push_back(Take(tmpl));
  expectUsed("taken again");
  // Four instances are out at this point. The indices 2, 0, 1, 0 stay in range as the list shrinks
  // from 4 to 3, 2 and 1.
  for (size_t i : {2u, 0u, 1u, 0u}) release(i);
  expectUsed("all back");
  // Six were made at first and the one taken again came from the free list, so the total is still
  // 6.
  EXPECT_EQ(pool.freeObjects.size(), 6u);
  EXPECT_EQ(pool.totalObjectsCount, 6);
}

TEST_F(ToolkitPools, InactiveRequestLeavesTheTemplateAsItWas) {
  MakeService();
  for (bool templateActive : {true, false}) {
    SCOPED_TRACE(templateActive);
    GameObject* tmpl = PoolableTemplate(templateActive ? "Active" : "Inactive");
    tmpl->SetActive(templateActive);
    PooledObject* created = Take(tmpl, nullptr, false);
    EXPECT_FALSE(created->gameObject().activeSelf());
    EXPECT_EQ(created->GetComponent<PoolProbe>()->awakes, 0) << "born inactive, not initialised yet";
    // The template is shared by later requests, so making an inactive copy must not leave it
    // switched off, nor switch on one that was off.
    EXPECT_EQ(tmpl->activeSelf(), templateActive);
    PoolsManager::ReleaseObject(&created->gameObject());
    PooledObject* reused = Take(tmpl, nullptr, false);
    EXPECT_EQ(reused, created);
    EXPECT_FALSE(reused->gameObject().activeSelf());
    EXPECT_EQ(tmpl->activeSelf(), templateActive);
  }
}

TEST_F(ToolkitPools, PreloadFromTheSceneParksInactiveInstancesUnderTheContainer) {
  // The templates are loaded first because the scene names them by path in its preload list.
  GameObject* tmpl = PoolableTemplate("Coin");
  PoolableTemplate("Unused");
  GameObject* scene = LoadTemplate("scenes/pools", R"({"name": "Pools",
    "components": [{"$type": "PoolsManager", "poolsContainer": {"ref": "Free"},
                    "preloadPrefabs": [{"prefab": "templates/Coin", "preloadCount": 3},
                                       {"prefab": "templates/Unused", "preloadCount": 0}]}],
    "children": [{"name": "Free"}]})");
  ASSERT_NE(scene, nullptr);
  GameObject* live = world->Instantiate(*scene);
  // MakeService is not called in this test. The service comes out of the scene, so the fixture's
  // pointer is set by hand.
  service = PoolsManager::Instance();
  ASSERT_EQ(service, live->GetComponent<PoolsManager>());
  Transform* free = live->transform().Find("Free");

  const PoolsManager::Pool* pool = service->GetPoolId(tmpl->GetInstanceID());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->totalObjectsCount, 3);
  EXPECT_TRUE(pool->usedObjets.empty());
  ASSERT_EQ(pool->freeObjects.size(), 3u);
  for (PooledObject* item : FreeList(*pool)) {
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(item->Used());
    EXPECT_EQ(item->transform().parent(), free);
  }
  EXPECT_EQ(free->childCount(), 3);
  EXPECT_EQ(service->pools.size(), 2u) << "a zero count still makes the pool";
}

TEST_F(ToolkitPools, SecondReleaseWarnsAndChangesNothing) {
  MakeService();
  GameObject* tmpl = PoolableTemplate("Bullet");
  PooledObject* item = Take(tmpl);
  PoolsManager::ReleaseObject(&item->gameObject());
  log.Clear();
  PoolsManager::ReleaseObject(&item->gameObject());
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Releasing a non used object"});
  const PoolsManager::Pool* pool = service->GetPoolId(tmpl->GetInstanceID());
  // The instance must be in the free list once. A second entry would let two later requests
  // receive the same object.
  EXPECT_EQ(FreeList(*pool), std::vector<PooledObject*>{item});
  EXPECT_TRUE(pool->usedObjets.empty());
  EXPECT_EQ(item->GetComponent<PoolProbe>()->resets, 1);
}

TEST_F(ToolkitPools, ObjectsWithoutAPoolAreClonedAndDestroyed) {
  struct Case {
    const char* name;
    bool withService;
    bool poolable;
    const char* warning;  // logged by the request, or null
  };
  const Case cases[] = {
      {"plain template", true, false, nullptr},
      {"no service", false, true, "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fresh world removes the service the first row made, which the "no service" row depends
    // on.
    world = std::make_unique<World>();
    if (c.withService) MakeService();
    GameObject* tmpl = c.poolable ? PoolableTemplate(std::string("P") + c.name)
                                  : LoadTemplate(std::string("templates/") + c.name, R"({"name": "Crate"})");
    log.Clear();
    GameObject* parent = Make("Parent");
    Transform* clone = PoolsManager::InstantiatePrefab(&tmpl->transform(), &parent->transform(), {0, 7, 0});
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(log.Texts(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    EXPECT_EQ(clone->parent(), &parent->transform());
    EXPECT_EQ(clone->localPosition(), glm::vec3(0, 7, 0));
    if (auto* pooled = clone->gameObject().GetComponent<PooledObject>()) {
      // A poolable clone made without a service belongs to no pool, and the id -1 is what sends
      // its release down the destroying path.
      EXPECT_EQ(pooled->PoolId(), -1);
    }
    Ref<GameObject> gone(&clone->gameObject());
    PoolsManager::ReleaseObject(gone.get());
    // Destruction is deferred, so the queue has to be flushed before the reference can be seen to
    // turn false.
    world->FlushDestroyed();
    EXPECT_FALSE(gone);
  }
}

TEST_F(ToolkitPools, ReleaseAllPooledChildrenReturnsNestedAndInactiveInstancesAndSkipsFreeOnes) {
  MakeService();
  GameObject* tmpl = PoolableTemplate("Unit");
  GameObject* level = Make("Level");
  container->SetParent(&level->transform());  // free instances now lie in the cleared subtree too
  // This instance goes into the container, and the next request takes it out again as `top`, so
  // two names here mean the same object.
  PooledObject* free = Take(tmpl);
  PoolsManager::ReleaseObject(&free->gameObject());
  PooledObject* top = Take(tmpl, &level->transform());
  // Lies inside another pooled instance. Parking the outer one moves this one along with it, yet
  // it still has to be released on its own and end directly under the container.
  PooledObject* nested = Take(tmpl, top->transform().Find("Body"));
  // Inactive children have to be searched too, or this one would stay handed out after the level
  // is cleared.
  PooledObject* sleeping = Take(tmpl, &level->transform(), false);
  log.Clear();

  PoolsManager::ReleaseAllPooledChildren(&level->transform());

  EXPECT_TRUE(log.Texts().empty()) << "the free instance is not released again";
  for (PooledObject* item : {top, nested, sleeping}) {
    EXPECT_FALSE(item->Used());
    EXPECT_EQ(item->transform().parent(), container);
  }
  const PoolsManager::Pool* pool = service->GetPoolId(tmpl->GetInstanceID());
  EXPECT_EQ(pool->freeObjects.size(), 3u) << "free was reused as top, then all three returned";
  EXPECT_TRUE(pool->usedObjets.empty());
}

TEST_F(ToolkitPools, ClearDestroysEveryInstanceQuietlyAndNumberingStartsAgain) {
  MakeService();
  GameObject* bullet = PoolableTemplate("Bullet");
  GameObject* coin = PoolableTemplate("Coin");
  // The set covers two pools, with instances in use and, after the release below, a free one, so
  // Clear has to empty both kinds of list.
  std::vector<Ref<PooledObject>> made{Take(bullet), Take(bullet), Take(coin)};
  PoolsManager::ReleaseObject(&made[1]->gameObject());
  log.Clear();

  service->Clear();
  world->FlushDestroyed();

  // Destroying a pooled instance directly logs a warning, so Clear has to mark its instances as
  // leaving the pool before it destroys them.
  EXPECT_TRUE(log.Texts().empty());
  for (auto& item : made) EXPECT_FALSE(item);
  // The pools themselves may stay in the map, but emptied. With the total back at 0 the next
  // Bullet is numbered 0 again.
  for (auto& [id, pool] : service->pools) {
    EXPECT_EQ(pool.totalObjectsCount, 0);
    EXPECT_TRUE(pool.freeObjects.empty());
    EXPECT_TRUE(pool.usedObjets.empty());
  }
  EXPECT_EQ(Take(bullet)->gameObject().name(), "Bullet_0");
}

TEST_F(ToolkitPools, DestroyingAPooledInstanceDirectlyWarns) {
  MakeService();
  PooledObject* item = Take(PoolableTemplate("Bullet"));
  log.Clear();
  // The instance is still handed out, so its destruction goes past the pool, which would keep
  // counting it; the warning names the object.
  world->DestroyImmediate(&item->gameObject());
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Pooled object Bullet_0destroyed whereas not ready. You should not "
                                                  "destroy a pooled , but use the PoolsManager"});
}

TEST_F(ToolkitPools, DelayedReleaseWaitsForGameTimeAndSurvivesItsTargetDying) {
  MakeService();
  GameObject* tmpl = PoolableTemplate("Bullet");
  PooledObject* kept = Take(tmpl);
  PooledObject* doomed = Take(tmpl);
  GameObject* owner = Make("Owner");
  // The routines run on a separate owner and not on the objects they release, so the one waiting
  // for `doomed` keeps running after its target is gone.
  owner->AddComponent<PoolProbe>()->StartRoutine(PoolsManager::DelayReleaseObject(&kept->gameObject(), 1.0f));
  owner->GetComponent<PoolProbe>()->StartRoutine(PoolsManager::DelayReleaseObject(&doomed->gameObject(), 1.0f));
  // Taken out of the pool first, since destroying an instance the pool still owns is what triggers
  // the warning.
  doomed->RemoveFromPool();
  world->Destroy(&doomed->gameObject());
  // Four frames give 0.8 s of game time. The paused second adds nothing, though in real time the
  // delay would be over, and the last two frames reach 1.2 s, past the delay of 1 s.
  StepFrames(4, 0.2f);
  Time::SetTimeScale(0);  // paused: real time passes, the delay does not
  StepFrames(5, 0.2f);
  EXPECT_TRUE(kept->Used());
  Time::SetTimeScale(1);
  StepFrames(2, 0.2f);
  EXPECT_FALSE(kept->Used());
}

TEST_F(ToolkitPools, ClearChildrenReturnsPooledChildrenAndDestroysTheOthers) {
  MakeService();
  GameObject* tmpl = PoolableTemplate("Tile");
  GameObject* grid = Make("Grid");
  PooledObject* tile = Take(tmpl, &grid->transform());
  Ref<GameObject> marker(Make("Marker", &grid->transform()));
  // Children are removed while the list of children changes: the tile moves to the container and
  // the marker is destroyed, and neither may cause the other to be skipped.
  ClearChildren(grid->transform());
  world->FlushDestroyed();
  EXPECT_FALSE(tile->Used());
  EXPECT_FALSE(marker);
  EXPECT_EQ(grid->transform().childCount(), 0);
}

}  // namespace
}  // namespace sky
