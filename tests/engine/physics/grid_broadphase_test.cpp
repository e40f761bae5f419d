#include "engine/physics/grid_broadphase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/seeded_random.h"

namespace sky {
namespace {

using Pair = std::pair<int, int>;

// Random boxes on two layers wander, jump far away (the grid must free the cells they
// leave), grow past the grid's limit, switch off and on; after every round the grid's pairs
// and box searches must equal a brute-force check.
class GridAgainstBruteForce : public ::testing::Test {
 protected:
  static constexpr int kProxies = 160;
  GridBroadphase grid{2.0f};
  SeededRandom random{11};
  std::vector<btBroadphaseProxy*> proxies;

  float Range(float lo, float hi) { return lo + float(random.NextDouble()) * (hi - lo); }
  btVector3 Point(float spread) { return {Range(-spread, spread), Range(-2, 2), Range(-spread, spread)}; }

  void Place(btBroadphaseProxy* p, const btVector3& center) {
    const float size = random.Next(20) == 0 ? Range(20, 40) : Range(0.1f, 3);  // some too big for cells
    const btVector3 half(size, Range(0.2f, 1), Range(0.1f, 3));
    grid.setAabb(p, center - half, center + half, nullptr);
  }
  void SetFilter(btBroadphaseProxy* p, int group, int mask) {
    p->m_collisionFilterGroup = group;
    p->m_collisionFilterMask = mask;
    grid.FilterChanged(p);
  }
  static bool Filtered(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
  }
  static bool Meet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return BoxesMeet(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax);
  }
  int Id(const btBroadphaseProxy* p) const { return int(reinterpret_cast<intptr_t>(p->m_clientObject)); }

  std::set<Pair> GridPairs() {
    std::set<Pair> out;
    btBroadphasePairArray& all = grid.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) {
      int a = Id(all[i].m_pProxy0), b = Id(all[i].m_pProxy1);
      out.insert({std::min(a, b), std::max(a, b)});
    }
    return out;
  }
  std::set<Pair> ExpectedPairs() {
    std::set<Pair> out;
    for (size_t i = 0; i < proxies.size(); ++i)
      for (size_t j = i + 1; j < proxies.size(); ++j)
        if (Filtered(proxies[i], proxies[j]) && Meet(proxies[i], proxies[j])) out.insert({Id(proxies[i]), Id(proxies[j])});
    return out;
  }
};

TEST_F(GridAgainstBruteForce, PairsAndSearchesMatchEveryRound) {
  for (int i = 0; i < kProxies; ++i) {
    const int layer = 1 << random.Next(2);
    const btVector3 c = Point(30);
    proxies.push_back(grid.createProxy(c, c, 0, reinterpret_cast<void*>(intptr_t(i)), layer, 0b11 & ~(layer == 2 ? 2 : 0),
                                       nullptr));
    Place(proxies.back(), c);
  }
  const int nan = 7;
  const float q = std::numeric_limits<float>::quiet_NaN();
  for (int round = 0; round < 60; ++round) {
    for (int i = 0; i < kProxies; ++i) {
      btBroadphaseProxy* p = proxies[size_t(i)];
      const btVector3 center = (p->m_aabbMin + p->m_aabbMax) * 0.5f;
      const int roll = random.Next(40);
      if (roll == 0) Place(p, Point(30) + btVector3(Range(-500, 500), 0, Range(-500, 500)));  // far away
      else if (roll == 1) SetFilter(p, p->m_collisionFilterGroup ? 0 : 1 << random.Next(2), 0b11);
      else Place(p, center + btVector3(Range(-1.5f, 1.5f), 0, Range(-1.5f, 1.5f)));
    }
    if (round == 30) grid.setAabb(proxies[nan], btVector3(q, 0, q), btVector3(q, 1, q), nullptr);
    grid.calculateOverlappingPairs(nullptr);
    ASSERT_EQ(GridPairs(), ExpectedPairs()) << "round " << round;

    for (int s = 0; s < 5; ++s) {
      const btVector3 c = Point(35), half(Range(0.5f, 25), Range(0.5f, 3), Range(0.5f, 25));
      const int mask = 1 << random.Next(2);
      std::multiset<int> found, expected;
      grid.ForEachInBox(c - half, c + half, mask, [&](btBroadphaseProxy* p) { found.insert(Id(p)); });
      for (btBroadphaseProxy* p : proxies)
        if ((p->m_collisionFilterGroup & mask) && BoxesMeet(p->m_aabbMin, p->m_aabbMax, c - half, c + half))
          expected.insert(Id(p));
      ASSERT_EQ(found, expected) << "round " << round << " search " << s;
    }
    // Between most passes only a few boxes move, most within their cells: the cells nobody
    // moved in keep their pairs, the others find the new ones.
    for (int k = 0; k < 8; ++k) {
      btBroadphaseProxy* p = proxies[size_t(random.Next(kProxies))];
      const btVector3 shift(Range(-0.4f, 0.4f), 0, Range(-0.4f, 0.4f));
      grid.setAabb(p, p->m_aabbMin + shift, p->m_aabbMax + shift, nullptr);
    }
    grid.calculateOverlappingPairs(nullptr);
    ASSERT_EQ(GridPairs(), ExpectedPairs()) << "round " << round << ", a few moved";
  }
  for (btBroadphaseProxy* p : proxies) grid.destroyProxy(p, nullptr);
  EXPECT_EQ(grid.getOverlappingPairCache()->getNumOverlappingPairs(), 0);
}

// A pass tries again only the cells where something joined, left or moved; a box that moves
// within its cell, or a filter switched off and on, must still make and break its pairs.
TEST_F(GridAgainstBruteForce, PairsOfACellWhereOneMovesWithinIt) {
  const btVector3 half(0.25f, 0.25f, 0.25f);  // all three stay in the cell [0, 2) x [0, 2)
  auto box = [&](btBroadphaseProxy* p, btVector3 c) { grid.setAabb(p, c - half, c + half, nullptr); };
  for (int id = 0; id < 3; ++id)
    proxies.push_back(grid.createProxy({0, 0, 0}, {0, 0, 0}, 0, reinterpret_cast<void*>(intptr_t(id)), 1, 1, nullptr));
  box(proxies[0], {0.5f, 0, 0.5f});
  box(proxies[1], {1.5f, 0, 0.5f});
  box(proxies[2], {0.5f, 0, 1.5f});
  btBroadphaseProxy* b = proxies[1];
  auto pass = [&]() {
    grid.calculateOverlappingPairs(nullptr);
    return GridPairs();
  };
  EXPECT_EQ(pass(), (std::set<Pair>{}));
  box(b, {0.9f, 0, 0.5f});
  EXPECT_EQ(pass(), (std::set<Pair>{{0, 1}})) << "moved within the cell onto another";
  EXPECT_EQ(pass(), (std::set<Pair>{{0, 1}})) << "a pass with nothing moved keeps it";
  SetFilter(b, 0, 1);
  EXPECT_EQ(pass(), (std::set<Pair>{})) << "switched off";
  SetFilter(b, 1, 1);
  EXPECT_EQ(pass(), (std::set<Pair>{{0, 1}})) << "switched on again";
  box(b, {0.5f, 0, 1.2f});
  EXPECT_EQ(pass(), (std::set<Pair>{{1, 2}})) << "moved on to the third";
  for (btBroadphaseProxy* p : proxies) grid.destroyProxy(p, nullptr);
  proxies.clear();
}

// The grid tests two spheres itself, from every cell they share: each touching pair is still
// reported once, whether both sit in one cell or spread over several; a moved sphere's box is
// its centre give or take its radius and the contact threshold.
TEST_F(GridAgainstBruteForce, TouchingSpheresAreReportedOnceWhicheverCellsTheyShare) {
  struct Case {
    const char* name;
    float ra, rb;
    btVector3 a, b;
  };
  const Case cases[] = {  // cells 2 wide
      {"OneCell", 0.3f, 0.3f, {0.5f, 0, 0.5f}, {0.9f, 0, 0.5f}},
      {"OneCellAndNine", 0.3f, 1.5f, {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f}},
      {"TwoShared", 0.6f, 0.6f, {1.9f, 0, 1}, {2.1f, 0, 1}},
      {"FourShared", 1.5f, 1.5f, {1, 0, 1}, {2, 0, 2}},
  };
  std::vector<CollisionBackend::Touch> touches;
  grid.SetSphereTouches(&touches);
  for (const Case& c : cases) {
    btBroadphaseProxy* a = grid.createProxy({0, 0, 0}, {0, 0, 0}, 0, nullptr, 1, 1, nullptr);
    btBroadphaseProxy* b = grid.createProxy({0, 0, 0}, {0, 0, 0}, 0, nullptr, 1, 1, nullptr);
    grid.SetSphere(a, 1, c.a, c.ra);
    grid.SetSphere(b, 2, {50, 0, 50}, c.rb);
    grid.MoveSphere(a, c.a);
    grid.MoveSphere(b, c.b);
    const btVector3 reach(c.rb + gContactBreakingThreshold, c.rb + gContactBreakingThreshold,
                          c.rb + gContactBreakingThreshold);
    EXPECT_EQ(b->m_aabbMin, c.b - reach) << c.name;
    EXPECT_EQ(b->m_aabbMax, c.b + reach) << c.name;
    touches.clear();
    grid.calculateOverlappingPairs(nullptr);
    ASSERT_EQ(touches.size(), 1u) << c.name;
    EXPECT_EQ(std::make_pair(touches[0].a, touches[0].b), std::make_pair(1, 2)) << c.name;
    grid.destroyProxy(a, nullptr);
    grid.destroyProxy(b, nullptr);
  }
  grid.SetSphereTouches(nullptr);
}

// A crowded cell (a swarm of shots that never meet each other around a few targets and the
// plane) is split by filter before pairs are looked for; with more filters than the split
// handles, every pair is tried. Either way the pairs are the brute-force ones.
TEST_F(GridAgainstBruteForce, CrowdedCellsGiveTheSamePairs) {
  GridBroadphase crowded{6.0f};
  struct Kind {
    int group, mask, count;
  };
  for (bool manyFilters : {false, true}) {
    SCOPED_TRACE(manyFilters ? "more filters than classes" : "three classes");
    const std::vector<Kind> kinds = manyFilters ? std::vector<Kind>{{1, 0xff, 10}, {2, 0xfe, 10}, {4, 0xfd, 10},
                                                                   {8, 0xfb, 10}, {16, 0xf7, 10}, {32, 0xef, 10},
                                                                   {64, 0xdf, 10}, {128, 0xbf, 10}, {1, 0x7f, 10}}
                                                : std::vector<Kind>{{4, 8, 100}, {8, 6, 12}, {2, 9, 1}};
    std::vector<btBroadphaseProxy*> all;
    int id = 0;
    for (const Kind& k : kinds)
      for (int i = 0; i < k.count; ++i) {
        const btVector3 c(Range(0.5f, 5.5f), 0, Range(0.5f, 5.5f)), half(Range(0.2f, 0.8f), 0.5f, Range(0.2f, 0.8f));
        all.push_back(crowded.createProxy(c - half, c + half, 0, reinterpret_cast<void*>(intptr_t(id++)), k.group, k.mask,
                                          nullptr));
      }
    proxies = all;
    for (int round = 0; round < 5; ++round) {
      crowded.calculateOverlappingPairs(nullptr);
      std::set<Pair> found;
      btBroadphasePairArray& pairs = crowded.getOverlappingPairCache()->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i) {
        const int a = Id(pairs[i].m_pProxy0), b = Id(pairs[i].m_pProxy1);
        found.insert({std::min(a, b), std::max(a, b)});
      }
      ASSERT_EQ(found, ExpectedPairs()) << "round " << round;
      ASSERT_FALSE(found.empty());
      for (btBroadphaseProxy* p : all) {
        const btVector3 c = (p->m_aabbMin + p->m_aabbMax) * 0.5f + btVector3(Range(-1, 1), 0, Range(-1, 1));
        const btVector3 half = (p->m_aabbMax - p->m_aabbMin) * 0.5f;
        crowded.setAabb(p, c - half, c + half, nullptr);
      }
    }
    for (btBroadphaseProxy* p : all) crowded.destroyProxy(p, nullptr);
  }
  proxies.clear();
}

// A crowd that moves to another cell takes the list it had there with it, trading lists with
// a cell that keeps a few members of its own: after each move both cells still list exactly
// their members, in pairs and in searches.
TEST_F(GridAgainstBruteForce, ACrowdMovingBetweenCellsKeepsEveryMemberOfBoth) {
  GridBroadphase cells{6.0f};
  auto at = [&](int cell, int i) { return btVector3(float(cell) * 6 + 0.5f + float(i % 10) * 0.5f, 0, 0.5f + float(i / 10) * 0.5f); };
  const btVector3 half(0.3f, 0.5f, 0.3f);
  for (int i = 0; i < 150; ++i) {
    const btVector3 c = at(0, i);
    proxies.push_back(cells.createProxy(c - half, c + half, 0, reinterpret_cast<void*>(intptr_t(i)), 1, 1, nullptr));
  }
  auto check = [&](const char* what) {
    cells.calculateOverlappingPairs(nullptr);
    std::set<Pair> found;
    btBroadphasePairArray& pairs = cells.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      const int a = Id(pairs[i].m_pProxy0), b = Id(pairs[i].m_pProxy1);
      found.insert({std::min(a, b), std::max(a, b)});
    }
    ASSERT_EQ(found, ExpectedPairs()) << what;
    for (int cell = 0; cell < 3; ++cell) {
      const btVector3 lo(float(cell) * 6 + 0.01f, -1, 0.01f), hi(float(cell) * 6 + 5.99f, 1, 5.99f);
      std::multiset<int> seen, expected;
      cells.ForEachInBox(lo, hi, 1, [&](btBroadphaseProxy* p) { seen.insert(Id(p)); });
      for (btBroadphaseProxy* p : proxies)
        if (BoxesMeet(p->m_aabbMin, p->m_aabbMax, lo, hi)) expected.insert(Id(p));
      ASSERT_EQ(seen, expected) << what << ", cell " << cell;
    }
  };
  check("the crowd in cell 0");
  // The crowd goes on to cell 1, then 2, then back to 0, each time leaving its first three
  // behind, so the cell it leaves stays in use with a big list and a few members.
  int cell = 0;
  for (int move = 1; move <= 3; ++move) {
    cell = move % 3;
    for (int i = 3 * move; i < 150; ++i) {
      const btVector3 c = at(cell, i);
      cells.setAabb(proxies[size_t(i)], c - half, c + half, nullptr);
    }
    check(move == 1 ? "moved once" : move == 2 ? "moved twice" : "moved back");
  }
  for (btBroadphaseProxy* p : proxies) cells.destroyProxy(p, nullptr);
  proxies.clear();
}

}  // namespace
}  // namespace sky
