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
  loose.GetChild(1)->SetParent(nullptr);
  EXPECT_EQ(Names(kept), "ACD") << "order kept by default";
  EXPECT_EQ(Names(loose), "ADC");
  Make("E", &loose);
  world->DestroyImmediate(&loose.GetChild(0)->gameObject());
  EXPECT_EQ(Names(loose), "EDC");
  loose.GetChild(2)->SetSiblingIndex(0);
  EXPECT_EQ(Names(loose), "CED");
  loose.GetChild(1)->SetParent(&kept);  // E leaves after the reorder: the right slot goes
  EXPECT_EQ(Names(loose), "CD");
  EXPECT_EQ(Names(kept), "ACDE");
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
    // An earlier reading with a change after it, as a reader of another transform leaves.
    const uint64_t earlier = Transform::ChangeClock();
    root.SetPosition({1, 0, 0});
    const uint64_t reading = Transform::ChangeClock();
    ASSERT_GT(leaf.ChainChangeStamp(), earlier);
    ASSERT_LE(leaf.ChainChangeStamp(), reading) << c.change;
    const std::string what = c.change;
    if (what == "leaf") leaf.SetLocalPosition({0, 1, 0});
    if (what == "parent") parent.SetLocalRotation(AngleAxis(30, {0, 1, 0}));
    if (what == "root") root.SetLocalScale({2, 2, 2});
    if (what == "reparent parent") parent.SetParent(&other, false);
    if (what == "sibling") sibling.SetLocalPosition({0, 0, 1});
    if (what == "leaf child") leafChild.SetLocalPosition({0, 0, 1});
    if (what == "other root") other.SetLocalPosition({0, 0, 1});
    if (what == "root twice") {
      root.SetPosition({2, 0, 0});
      Transform::ChangeClock();  // another reader looks in between
      root.SetPosition({3, 0, 0});
    }
    EXPECT_EQ(leaf.ChainChangeStamp() > reading, c.seenByLeaf) << c.change;
  }
}

}  // namespace
}  // namespace sky
