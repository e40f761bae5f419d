/*
 * Checks two geometric helpers for sections: volumes that report whether they overlap, and an end
 * marker placed between two edge points. Both are tried with mirrored, negative scales.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "support/test_world.h"
#include "world/helper_end.h"
#include "world/sections_builder_avoid_intersection.h"

namespace sky {
namespace {

class WorldSectionHelpers : public test::TestWorld {
 protected:
  SectionsBuilderAvoidIntersection* Volume(glm::vec3 pos, float radius, float height, Transform* parent = nullptr) {
    GameObject* go = Make("volume", parent);
    go->transform().SetLocalPosition(pos);
    // The volume has no size fields to fill in: its scale carries the radius in x and the height
    // in y.
    go->transform().SetLocalScale({radius, height, 1});
    return go->AddComponent<SectionsBuilderAvoidIntersection>();
  }
};

TEST_F(WorldSectionHelpers, AvoidVolumesIntersectOnlyWhenCloserThanTheirSizesOnBothAxes) {
  struct Case {
    const char* what;
    glm::vec3 b;
    float radiusB;
    float heightB;
    bool expected;
  };
  // Radii add up in full, so 2 + 2 reaches 4, while heights count by half, so 2 + 2 reaches 2;
  // touching exactly is not an overlap. For (3,0,3) the distance is 4.24, beyond 4 although each
  // axis alone is below it.
  const Case cases[] = {
      {"radii 2 + 2, exactly 4 apart", {4, 0, 0}, 2, 2, false},
      {"radii 2 + 2, 3.9 apart", {3.9f, 0, 0}, 2, 2, true},
      {"distance measured on x and z together", {3, 0, 3}, 2, 2, false},
      {"mirrored radius counts by its size", {3.9f, 0, 0}, -2, 2, true},
      {"heights 2 + 2, centres exactly 2 apart", {0, 2, 0}, 2, 2, false},
      {"heights 2 + 2, centres 1.9 apart", {0, 1.9f, 0}, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* a = Volume({0, 0, 0}, 2, 2);
    auto* b = Volume(c.b, c.radiusB, c.heightB);
    // Asked from both sides, since the answer must not depend on which volume does the asking.
    EXPECT_EQ(a->IsIntersecting(*b), c.expected);
    EXPECT_EQ(b->IsIntersecting(*a), c.expected);
  }
}

TEST_F(WorldSectionHelpers, EndMarkerSitsBetweenTheEdgesAndFacesForwardEvenMirrored) {
  for (float mirror : {1.0f, -1.0f}) {
    SCOPED_TRACE(mirror);
    GameObject* section = Make("section");
    // A scale of -1 swaps the world positions of left and right. Their midpoint stays at (0,0,30),
    // but the direction from one to the other reverses, and the marker must still face +z.
    section->transform().SetLocalScale({mirror, 1, 1});
    GameObject* left = Make("left", &section->transform());
    GameObject* right = Make("right", &section->transform());
    GameObject* end = Make("end", &section->transform());
    left->transform().SetLocalPosition({-5, 0, 30});
    right->transform().SetLocalPosition({5, 0, 30});
    auto* helper = section->AddComponent<HelperEnd>();
    helper->left = Ref<Transform>(&left->transform());
    helper->right = Ref<Transform>(&right->transform());
    helper->endPosition = Ref<Transform>(&end->transform());
    helper->PlacePosition();
    const glm::vec3 p = end->transform().position();
    const glm::vec3 f = end->transform().forward();
    EXPECT_NEAR(glm::distance(p, glm::vec3(0, 0, 30)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(f, glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace sky
