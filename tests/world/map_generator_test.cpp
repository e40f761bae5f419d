#include "world/map_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <map>
#include <set>

#include "support/test_world.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {
namespace {

class WorldMapGenerator : public test::TestWorld {
 protected:
  WorldMapGenerator() {
    GameObject* pools = Make("Pools", nullptr, false);
    service = pools->AddComponent<PoolsManager>();
    service->poolsContainer = Ref<Transform>(&Make("Free", &pools->transform())->transform());
    pools->SetActive(true);
    low = Tile("low");
    high = Tile("high");
    prop = LoadTree(R"({"name": "pine", "components": [{"$type": "PooledObject"}]})", "templates/pine");
    generator = Make("Map")->AddComponent<MapGenerator>();
    generator->groundSize = 10;
    generator->groundConstructionRange = 25;
    generator->groundDestructionRange = 25;
    generator->noiseScale = 0.15f;
    generator->zones = {Zone(0.5f, low), Zone(1.0f, high)};
    target = &Make("Plane")->transform();
  }
  GameObject* Tile(const std::string& name) {
    return LoadTree(R"({"name": ")" + name + R"(", "components": [{"$type": "MapPart"}, {"$type": "PooledObject"}]})",
                    "templates/" + name);
  }
  static MapGenerator::ZoneDef Zone(float valMax, GameObject* tile) {
    MapGenerator::ZoneDef z;
    z.valMax = valMax;
    z.groundPrefab = Ref<MapPart>(tile->GetComponent<MapPart>());
    return z;
  }
  std::set<std::pair<int, int>> Cells() const {
    std::set<std::pair<int, int>> out;
    for (const Ref<MapPart>& g : generator->grounds) out.insert({g->pos.x, g->pos.y});
    return out;
  }
  // The template each live tile was taken from, by cell.
  std::map<std::pair<int, int>, int> Layout(MapGenerator& g) const {
    std::map<std::pair<int, int>, int> out;
    for (const Ref<MapPart>& t : g.grounds) out[{t->pos.x, t->pos.y}] = t->GetComponent<PooledObject>()->PoolId();
    return out;
  }
  int PoolTotal() const {
    int total = 0;
    for (auto& [id, pool] : service->pools) total += pool.totalObjectsCount;
    return total;
  }

  PoolsManager* service = nullptr;
  GameObject* low = nullptr;
  GameObject* high = nullptr;
  GameObject* prop = nullptr;
  MapGenerator* generator = nullptr;
  Transform* target = nullptr;
};

TEST_F(WorldMapGenerator, WorldPositionsFallInCellsCentredOnMultiplesOfTheSize) {
  struct Case {
    int size;
    float worldX;
    int cell;
  };
  // Positions no run reaches, or that are not numbers, stop at a far cell instead of overflowing.
  const Case cases[] = {{10, 14.9f, 1}, {10, 15, 2},           {10, -4.9f, 0},         {10, -5, -1},
                        {10, 0, 0},     {5, 2.9f, 0},          {5, 3, 1},              {1, 3e38f, 1000000},
                        {1, -3e38f, -1000000}, {10, NAN, -1000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", x " << c.worldX);
    generator->groundSize = c.size;
    EXPECT_EQ(generator->WorldToGroundPos({c.worldX, 7, 0}), (GroundPos{c.cell, 0}));
    EXPECT_EQ(generator->WorldToGroundPos({0, 7, c.worldX}), (GroundPos{0, c.cell})) << "z gives the cell's y";
  }
}

TEST_F(WorldMapGenerator, BuildsTheCellsWithinRangeOfTheTargetHeightIncluded) {
  struct Case {
    float height;
    size_t cells;
  };
  for (const Case& c : {Case{0, 21}, Case{20, 9}}) {
    SCOPED_TRACE(c.height);
    target->SetPosition({0, c.height, 0});
    SeededRandom random(1);
    generator->Setup(target, random);
    const auto cells = Cells();
    EXPECT_EQ(cells.size(), c.cells);
    EXPECT_EQ(generator->grounds.size(), c.cells);
    EXPECT_EQ(generator->groundPos.size(), c.cells);
    for (auto [x, y] : cells) {
      const float horizontal = 10.0f * std::hypot(float(x), float(y));
      EXPECT_LE(horizontal * horizontal + c.height * c.height, 25.0f * 25.0f) << x << "," << y;
    }
    EXPECT_FALSE(cells.count({2, 2})) << "corners of the square are out of range";
  }
  for (const Ref<MapPart>& g : generator->grounds) {
    EXPECT_TRUE(g->gameObject().activeSelf());
    EXPECT_EQ(g->transform().position(), glm::vec3(10.0f * g->pos.x, 0, 10.0f * g->pos.y));
  }
}

TEST_F(WorldMapGenerator, FollowsTheTargetOnlyWhenItEntersAnotherCell) {
  SeededRandom random(3);
  generator->Setup(target, random);
  StepFrames(1);
  const std::vector<Ref<MapPart>> before = generator->grounds;
  target->SetPosition({4.9f, 0, -4.9f});
  StepFrames(2);
  EXPECT_EQ(generator->grounds, before) << "moving inside the cell touches nothing";

  target->SetPosition({10, 0, 0});
  StepFrames(1);
  EXPECT_EQ(generator->targetPos, (GroundPos{1, 0}));
  const auto cells = Cells();
  EXPECT_EQ(cells.size(), 21u);
  EXPECT_TRUE(cells.count({3, 0}));
  EXPECT_FALSE(cells.count({-2, 0}));
  for (auto [x, y] : cells) EXPECT_TRUE(generator->GroundExist({x, y}));
}

TEST_F(WorldMapGenerator, CrossingCellsReusesPooledTilesOnceWarm) {
  SeededRandom random(3);
  generator->Setup(target, random);
  for (float x : {10.0f, 0.0f}) {
    target->SetPosition({x, 0, 0});
    StepFrames(1);
  }
  const int warm = PoolTotal();
  for (int i = 0; i < 6; ++i) {
    target->SetPosition({i % 2 ? 0.0f : 10.0f, 0, 0});
    StepFrames(1);
  }
  EXPECT_EQ(PoolTotal(), warm) << "no tile is made once the pools hold enough";
  EXPECT_EQ(generator->grounds.size(), 21u);
}

TEST_F(WorldMapGenerator, ZoneIsTheFirstWhoseBoundReachesTheNoiseElseTheFirst) {
  SeededRandom random(9);
  generator->Setup(target, random);
  std::set<int> used;
  for (const Ref<MapPart>& g : generator->grounds) {
    const float n = generator->GetPerlinVal(g->pos);
    GameObject* expected = n <= 0.5f ? low : high;
    EXPECT_EQ(g->GetComponent<PooledObject>()->PoolId(), expected->GetInstanceID()) << n;
    used.insert(g->GetComponent<PooledObject>()->PoolId());
  }
  EXPECT_EQ(used.size(), 2u) << "this seed shows both zones";

  generator->zones = {Zone(-2, high), Zone(-1, low)};
  for (int x = -3; x <= 3; ++x) EXPECT_EQ(generator->GetCurrentZone({x, 2 * x})->groundPrefab.get(),
                                          high->GetComponent<MapPart>()) << "no bound reached";
}

TEST_F(WorldMapGenerator, EqualSeedsLayTheSameZones) {
  auto* other = Make("Map2")->AddComponent<MapGenerator>();
  other->groundSize = generator->groundSize;
  other->groundConstructionRange = generator->groundConstructionRange;
  other->groundDestructionRange = generator->groundDestructionRange;
  other->noiseScale = generator->noiseScale;
  other->zones = generator->zones;
  generator->groundConstructionRange = other->groundConstructionRange = 60;
  bool seedMatters = false;
  for (int seed : {1, 2, 3}) {
    SeededRandom a(seed), b(seed);
    generator->Setup(target, a);
    other->Setup(target, b);
    EXPECT_EQ(Layout(*generator), Layout(*other)) << "seed " << seed;
    SeededRandom c(seed + 100);
    const auto first = Layout(*generator);
    generator->Setup(target, c);
    seedMatters = seedMatters || Layout(*generator) != first;
  }
  EXPECT_TRUE(seedMatters);
}

TEST_F(WorldMapGenerator, PropsStandOnTheirTilesAndLeaveWithThem) {
  MapGenerator::PropPoolElem pine;
  pine.element.prefab = Ref<GameObject>(prop);
  pine.element.randomDelta = 3;
  for (auto& z : generator->zones) z.propsPool = {pine};
  SeededRandom random(4);
  generator->Setup(target, random);
  EXPECT_EQ(generator->props.size(), generator->grounds.size());
  std::map<std::pair<int, int>, glm::vec3> placed;
  for (const Ref<MapPart>& g : generator->grounds) {
    GameObject* p = g->currentProp.get();
    ASSERT_NE(p, nullptr);
    const glm::vec3 local = p->transform().position() - g->transform().position();
    EXPECT_LE(std::max(std::fabs(local.x), std::fabs(local.z)), 3.0f);
    placed[{g->pos.x, g->pos.y}] = p->transform().position();
  }
  target->SetPosition({30, 0, 0});
  StepFrames(1);
  EXPECT_EQ(generator->props.size(), generator->grounds.size());
  target->SetPosition({0, 0, 0});
  StepFrames(1);
  for (const Ref<MapPart>& g : generator->grounds)
    EXPECT_EQ(g->currentProp->transform().position(), (placed[{g->pos.x, g->pos.y}])) << "a cell keeps its prop";
}

}  // namespace
}  // namespace sky
