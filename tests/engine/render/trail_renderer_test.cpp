#include <gtest/gtest.h>

#include <deque>

#include "engine/render/trail_points.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/time.h"
#include "support/test_world.h"

namespace sky {
namespace {

class Trails : public test::TestWorld {
 protected:
  TrailRenderer* MakeTrail() {
    auto* t = Make("Trail")->AddComponent<TrailRenderer>();
    t->time = 0.5f;
    t->minVertexDistance = 0.5f;
    t->colorGradient = Gradient::Blend(kWhite, Color(1, 1, 1, 0));
    t->widthCurve = AnimationCurve::Linear(0, 2, 1, 0);
    return t;
  }
  // Moves the trail's object by `step` along x each frame of 0.1 s.
  void Fly(TrailRenderer* t, int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      t->transform().Translate({step, 0, 0}, false);
      StepFrames(1, 0.1f);
    }
  }
};

TEST_F(Trails, PointsAreLaidByDistanceAndFadeWithAge) {
  TrailRenderer* t = MakeTrail();
  Fly(t, 4, 0.2f);  // 0.4 and 0.6 are too close to the first point at 0.2; 0.8 is far enough
  ASSERT_EQ(t->positionCount(), 2);
  EXPECT_FLOAT_EQ(t->points()[0].position.x, 0.2f);
  EXPECT_FLOAT_EQ(t->points()[1].position.x, 0.8f);
  // Ages 0.3 s and 0 over a time of 0.5 s: colour and width follow age.
  EXPECT_NEAR(t->AgeFraction(0), 0.6f, 1e-4f);
  EXPECT_NEAR(t->ColorAt(0).a, 0.4f, 1e-4f);
  EXPECT_NEAR(t->ColorAt(1).a, 1.0f, 1e-4f);
  EXPECT_NEAR(t->WidthAt(0), 0.8f, 1e-4f);
  EXPECT_GT(t->ColorAt(1).a, t->ColorAt(0).a) << "older points are fainter";
}

TEST_F(Trails, PointsExpireAfterTheTrailTimeAndShorterTimesFadeFaster) {
  TrailRenderer* t = MakeTrail();
  t->time = 0.55f;
  Fly(t, 5, 1.0f);
  EXPECT_EQ(t->positionCount(), 5);
  t->emitting = false;
  StepFrames(1, 0.1f);  // the oldest point is now 0.5 s old: still there
  EXPECT_EQ(t->positionCount(), 5);
  StepFrames(1, 0.1f);
  EXPECT_EQ(t->positionCount(), 4);
  const float before = t->ColorAt(3).a;
  t->time = 0.35f;  // e.g. a projectile that ends its flight
  StepFrames(1, 0.1f);
  EXPECT_EQ(t->positionCount(), 1) << "points older than the new time go at once";
  EXPECT_LT(t->ColorAt(0).a, before);
  StepFrames(3, 0.1f);
  EXPECT_EQ(t->positionCount(), 0);
}

TEST_F(Trails, AddPositionAndClear) {
  TrailRenderer* t = MakeTrail();
  t->emitting = false;
  t->AddPosition({1, 2, 3});
  t->AddPosition({1, 2, 3.1f});  // explicit points are kept however close
  EXPECT_EQ(t->positionCount(), 2);
  EXPECT_FLOAT_EQ(t->points()[1].birth, Time::time());
  t->Clear();
  EXPECT_EQ(t->positionCount(), 0);
}

// The ring laps its buffer many times and grows while wrapped round: it must always hold the
// same points, in the same order, as a plain queue fed the same way.
TEST(TrailPointsRing, KeepsOrderAcrossLapsAndGrowth) {
  TrailPoints<int> ring;
  std::deque<int> expected;
  int next = 0;
  // Keep 20, then 50 (growing from 32 with the head mid-buffer), then 100, then 7.
  for (const size_t keep : {20u, 50u, 100u, 7u})
    for (int step = 0; step < 300; ++step) {
      ring.push_back(next);
      expected.push_back(next++);
      while (expected.size() > keep) {
        ring.pop_front();
        expected.pop_front();
      }
      ASSERT_EQ(ring.size(), expected.size());
      ASSERT_EQ(ring.front(), expected.front());
      ASSERT_EQ(ring.back(), expected.back());
    }
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ring[i], expected[i]) << i;
  ring.clear();
  EXPECT_TRUE(ring.empty());
  ring.push_back(42);
  EXPECT_EQ(ring.front(), 42);
}

}  // namespace
}  // namespace sky
