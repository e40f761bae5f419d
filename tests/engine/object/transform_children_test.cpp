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

}  // namespace
}  // namespace sky
