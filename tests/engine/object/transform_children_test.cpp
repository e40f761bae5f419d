/*
 * Tests three things transforms promise: the order of children as they leave and join, placement
 * under a parent that has just moved, and change stamps. The stamp tests share one pattern: a
 * transform is watched, the clock is read, something changes, and the transform's stamp must
 * exceed the reading exactly when the change counts for it. Set-up has to come before the reading,
 * or it could pass for a later change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/quaternion_math.h"
#include "support/test_world.h"

namespace sky {
namespace {

class TransformChildren : public test::TestWorld {
 protected:
  std::string Names(const Transform& t) const {
    std::string out;
    for (const Transform* c : t.children()) out += c->gameObject().name();
    return out;
  }
};

TEST_F(TransformChildren, AContainerThatGivesUpTheOrderLetsTheLastChildTakeALeaversPlace) {
  Transform& kept = Make("Kept")->transform();
  Transform& loose = Make("Loose")->transform();
  loose.SetChildOrderKept(false);
  for (const char* n : {"A", "B", "C", "D"}) {
    Make(n, &kept);
    Make(n, &loose);
  }
  kept.GetChild(1)->SetParent(nullptr);
  // Both start from ABCD and lose B. Kept closes the gap, giving ACD; Loose moves its last child D
  // into slot 1, giving ADC.
  loose.GetChild(1)->SetParent(nullptr);
  EXPECT_EQ(Names(kept), "ACD") << "order kept by default";
  EXPECT_EQ(Names(loose), "ADC");
  Make("E", &loose);
  // E joined at the end, making ADCE. A then leaves slot 0 and E fills it: EDC.
  world->DestroyImmediate(&loose.GetChild(0)->gameObject());
  EXPECT_EQ(Names(loose), "EDC");
  // An explicit move still shifts the others along: C goes to the front, while E and D keep their
  // order. A plain swap would give CDE.
  loose.GetChild(2)->SetSiblingIndex(0);
  EXPECT_EQ(Names(loose), "CED");
  loose.GetChild(1)->SetParent(&kept);  // E leaves after the reorder: the right slot goes
  EXPECT_EQ(Names(loose), "CD");
  EXPECT_EQ(Names(kept), "ACDE");
  // From here the order is kept again: CDF without C is DF, where filling the hole with the last
  // child would give FD.
  loose.SetChildOrderKept(true);
  Make("F", &loose);
  loose.GetChild(0)->SetParent(nullptr);
  EXPECT_EQ(Names(loose), "DF");
}

TEST_F(TransformChildren, PlacingAChildFollowsItsParentsLatestPlacement) {
  Transform& parent = Make("Parent")->transform();
  Transform& child = Make("Child", &parent)->transform();
  parent.SetPosition({10, 0, 0});
  child.SetPosition({11, 0, 0});
  EXPECT_NEAR(child.localPosition().x, 1, 1e-5f);
  parent.SetPosition({20, 0, 0});
  parent.SetRotation(AngleAxis(90, {0, 1, 0}));  // its local +z now points along world +x
  // The parent is at 20, so the child lies 3 along world +x, which is now the parent's local +z:
  // (0, 0, 3). Working from the parent's earlier pose would give (13, 0, 0).
  child.SetPosition({23, 0, 0});
  EXPECT_NEAR(glm::distance(child.localPosition(), glm::vec3(0, 0, 3)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(child.position(), glm::vec3(23, 0, 0)), 0, 1e-5f);
}

// A reader that took the clock's reading learns of a change at or above a transform, whether
// the change came before or after its previous reading, and of nothing else.
TEST_F(TransformChildren, TheChainStampShowsChangesAtOrAboveOnly) {
  struct Case {
    const char* change;
    bool seenByLeaf;
  };
  const Case cases[] = {{"leaf", true},        {"parent", true},  {"root", true},  {"reparent parent", true},
                        {"sibling", false},     {"leaf child", false}, {"other root", false},
                        {"root twice", true}};
  for (const Case& c : cases) {
    Transform& root = Make("Root")->transform();
    Transform& other = Make("Other")->transform();
    Transform& parent = Make("Parent", &root)->transform();
    Transform& leaf = Make("Leaf", &parent)->transform();
    Transform& sibling = Make("Sibling", &parent)->transform();
    Transform& leafChild = Make("LeafChild", &leaf)->transform();
    // A reader has to declare itself first, as changes are pushed only towards watched transforms.
    leaf.WatchChanges();
    // An earlier reading with a change after it, as a reader of another transform leaves.
    const uint64_t earlier = Transform::ChangeClock();
    root.SetPosition({1, 0, 0});
    const uint64_t reading = Transform::ChangeClock();
    // The root's move falls between the two readings, so the stamp lies above the first and not
    // above the second. That is what lets a stamp greater than the reading mean a change made
    // after it.
    ASSERT_GT(leaf.ChainChangeStamp(), earlier);
    ASSERT_LE(leaf.ChainChangeStamp(), reading) << c.change;
    const std::string what = c.change;
    if (what == "leaf") leaf.SetLocalPosition({0, 1, 0});
    if (what == "parent") parent.SetLocalRotation(AngleAxis(30, {0, 1, 0}));
    if (what == "root") root.SetLocalScale({2, 2, 2});
    // leaf keeps its own parent here; a new grandparent still counts as a change above it.
    if (what == "reparent parent") parent.SetParent(&other, false);
    if (what == "sibling") sibling.SetLocalPosition({0, 0, 1});
    if (what == "leaf child") leafChild.SetLocalPosition({0, 0, 1});
    if (what == "other root") other.SetLocalPosition({0, 0, 1});
    if (what == "root twice") {
      // The reading taken between the two moves must not use up the news: leaf's stamp still has
      // to exceed the reading its own reader took earlier.
      root.SetPosition({2, 0, 0});
      Transform::ChangeClock();  // another reader looks in between
      root.SetPosition({3, 0, 0});
    }
    EXPECT_EQ(leaf.ChainChangeStamp() > reading, c.seenByLeaf) << c.change;
  }
}

// Changes are pushed only towards watched transforms: whatever moves, and wherever a watched
// transform is moved, a change at or above it after a reading still reaches its stamp.
TEST_F(TransformChildren, AWatchedStampShowsChangesWhereverItsTransformMoves) {
  struct Tree {
    // Stage holds Run; Rig holds Plane, which holds Hitbox and Visual; Pool holds Shot. The cases
    // move pieces between these three trees.
    Transform &stage, &run, &rig, &plane, &hitbox, &visual, &pool, &shot;
  };
  struct Case {
    const char* what;
    void (*before)(Tree&);  // the readers declared, the tree set up: all before the reading
    void (*change)(Tree&);
    Transform& (*reader)(Tree&);
    bool seen;
  };
  auto hitbox = [](Tree& t) -> Transform& { return t.hitbox; };
  auto visual = [](Tree& t) -> Transform& { return t.visual; };
  auto shot = [](Tree& t) -> Transform& { return t.shot; };
  // Watches the hitbox and nothing else. The last case reads the visual under this set-up: the rig
  // above it does move, yet the visual's stamp stays at or below the reading, so a reader that
  // skips WatchChanges cannot rely on its stamp.
  auto watchHitbox = [](Tree& t) { t.hitbox.WatchChanges(); };
  const Case cases[] = {
      {"a hitbox under a moving plane", watchHitbox, [](Tree& t) { t.rig.SetPosition({1, 0, 0}); }, hitbox, true},
      {"the rig turned", watchHitbox, [](Tree& t) { t.rig.SetLocalRotation(AngleAxis(30, {0, 1, 0})); }, hitbox, true},
      {"the plane scaled", watchHitbox, [](Tree& t) { t.plane.SetLocalScale({2, 2, 2}); }, hitbox, true},
      {"a second reader on a sibling", [](Tree& t) { t.hitbox.WatchChanges(), t.visual.WatchChanges(); },
       [](Tree& t) { t.rig.SetPosition({1, 0, 0}); }, visual, true},
      {"a reader's parents moved under another rig",
       [](Tree& t) { t.hitbox.WatchChanges(), t.plane.SetParent(&t.run, true); },
       [](Tree& t) { t.stage.SetLocalPosition({0, 0, 5}); }, hitbox, true},
      {"a pooled shot moved into the run", [](Tree& t) { t.shot.WatchChanges(), t.shot.SetParent(&t.run, false); },
       [](Tree& t) { t.stage.SetLocalScale({1, 2, 1}); }, shot, true},
      {"a shot watched once in the run", [](Tree& t) { t.shot.SetParent(&t.run, true), t.shot.WatchChanges(); },
       [](Tree& t) { t.stage.SetPosition({3, 0, 0}); }, shot, true},
      {"a shot moved into a run that had just moved",
       [](Tree& t) { t.shot.WatchChanges(), t.run.SetLocalPosition({1, 0, 0}); },
       [](Tree& t) {
         // The run moves while the shot is still in the pool, then the shot joins it, then the
         // stage moves, with the clock read between these steps. The stamp is read only after all
         // three.
         t.run.SetLocalPosition({2, 0, 0});
         Transform::ChangeClock();  // another reader looks in between
         t.shot.SetParent(&t.run, false);
         Transform::ChangeClock();
         t.stage.SetLocalPosition({0, 1, 0});
       },
       shot, true},
      {"the pool moved after the shot left it", [](Tree& t) { t.shot.WatchChanges(), t.shot.SetParent(&t.run, false); },
       [](Tree& t) { t.pool.SetLocalPosition({0, 0, 1}); }, shot, false},
      // Pushes stop short of what nobody reads.
      {"an unwatched visual", watchHitbox, [](Tree& t) { t.rig.SetPosition({1, 0, 0}); }, visual, false},
  };
  for (const Case& c : cases) {
    Transform& stage = Make("Stage")->transform();
    Transform& rig = Make("Rig")->transform();
    Transform& plane = Make("Plane", &rig)->transform();
    Transform& pool = Make("Pool")->transform();
    Tree t{stage, Make("Run", &stage)->transform(), rig, plane, Make("Hitbox", &plane)->transform(),
           Make("Visual", &plane)->transform(), pool, Make("Shot", &pool)->transform()};
    // Set-up may itself move or re-parent things and raise the stamp, so it runs before the
    // reading. The assertion after it checks that none of this already looks like a new change.
    c.before(t);
    const uint64_t reading = Transform::ChangeClock();
    ASSERT_LE(c.reader(t).ChainChangeStamp(), reading) << c.what;
    c.change(t);
    EXPECT_EQ(c.reader(t).ChainChangeStamp() > reading, c.seen) << c.what;
  }
}

}  // namespace
}  // namespace sky
