/*
 * Runs MapGenerator in a small test world and checks which cells it covers, which zone each tile
 * comes from and where props stand. The fixture wires up a pool service, two tile templates and a
 * generator; a test calls Setup with a target and a seeded random, then moves the target and steps
 * frames so the generator can follow. Tiles and props come from shared pools, so the later tests
 * also check that objects return to them and come out again without traces of earlier use.
 */
#include "world/map_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <map>
#include <set>

#include "engine/math/perlin.h"
#include "support/test_world.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/pools/transform_extensions.h"

namespace sky {
namespace {

class WorldMapGenerator : public test::TestWorld {
 protected:
  WorldMapGenerator() {
    // The pools object starts inactive so that its container is already assigned when
    // SetActive(true) switches it on.
    GameObject* pools = Make("Pools", nullptr, false);
    service = pools->AddComponent<PoolsManager>();
    service->poolsContainer = Ref<Transform>(&Make("Free", &pools->transform())->transform());
    pools->SetActive(true);
    low = Tile("low");
    high = Tile("high");
    prop = LoadTree(R"({"name": "pine", "components": [{"$type": "PooledObject"}]})", "templates/pine");
    generator = Make("Map")->AddComponent<MapGenerator>();
    generator->groundSize = 10;
    // With cells of 10 and a range of 25, a tile stays in while x*x + y*y <= 6.25 in cell units,
    // which gives 21 cells around a target at height 0. Other tests rely on that count.
    generator->groundConstructionRange = 25;
    generator->groundDestructionRange = 25;
    generator->noiseScale = 0.15f;
    // Bounds rise through the list because the first zone whose bound reaches the noise wins: 0.5
    // still gives low, 0.6 gives high.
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
  // The set merges tiles that share a cell, so a size below that of grounds reveals a cell laid
  // twice.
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
  // Sums the object counts of all pools, so a rise between two calls means that a pool had to
  // create something.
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

// A position exactly on an edge belongs to the cell farther from zero on both sides: with size 10,
// 15 gives 2 and -5 gives -1. For the odd size 5 the edge is not at 2.5: 2.9 still gives cell 0,
// and 3 gives cell 1.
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
    // The height of 7 must not influence the cell on either axis.
    EXPECT_EQ(generator->WorldToGroundPos({c.worldX, 7, 0}), (GroundPos{c.cell, 0}));
    EXPECT_EQ(generator->WorldToGroundPos({0, 7, c.worldX}), (GroundPos{0, c.cell})) << "z gives the cell's y";
  }
}

TEST_F(WorldMapGenerator, BuildsTheCellsWithinRangeOfTheTargetHeightIncluded) {
  struct Case {
    float height;
    size_t cells;
  };
  // The range is measured in three dimensions, so height uses up part of it. At height 20, 25*25 -
  // 20*20 = 225 leaves a horizontal reach of 15, which takes in the diagonal neighbours at 14.1
  // but not the cells at 20, hence 9. Cell (2,2) lies 28.3 away and is out even at height 0.
  for (const Case& c : {Case{0, 21}, Case{20, 9}}) {
    SCOPED_TRACE(c.height);
    target->SetPosition({0, c.height, 0});
    SeededRandom random(1);
    // The second pass calls Setup on a generator that already has 21 tiles; a count of 9 shows
    // that it starts over instead of adding to them.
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
  // These tiles come from the pass at height 20, yet they must lie at height 0: the target's
  // height affects the range, not the placement.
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
  // Both 4.9 and -4.9 still round to cell 0, so the list must stay the same, down to the order of
  // its tiles.
  target->SetPosition({4.9f, 0, -4.9f});
  StepFrames(2);
  EXPECT_EQ(generator->grounds, before) << "moving inside the cell touches nothing";

  // From x = 10, cell (3,0) is 20 away and comes into range, while (-2,0) is 30 away and must go.
  target->SetPosition({10, 0, 0});
  StepFrames(1);
  EXPECT_EQ(generator->targetPos, (GroundPos{1, 0}));
  const auto cells = Cells();
  EXPECT_EQ(cells.size(), 21u);
  EXPECT_TRUE(cells.count({3, 0}));
  EXPECT_FALSE(cells.count({-2, 0}));
  // The lookup by cell must agree with the list of tiles after some have been added and others
  // removed.
  for (auto [x, y] : cells) EXPECT_TRUE(generator->GroundExist({x, y}));
}

TEST_F(WorldMapGenerator, CrossingCellsReusesPooledTilesOnceWarm) {
  SeededRandom random(3);
  generator->Setup(target, random);
  // Both stops are visited before counting, because each template has its own pool and the two
  // places may need different numbers of low and high tiles.
  for (float x : {10.0f, 0.0f}) {
    target->SetPosition({x, 0, 0});
    StepFrames(1);
  }
  const int warm = PoolTotal();
  for (int i = 0; i < 6; ++i) {
    // The warm-up ended at 0, so starting with 10 makes each of the six steps cross into another
    // cell.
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
    // A pooled object's PoolId equals the instance ID of the template it was made from, which
    // tells the two kinds of tile apart.
    EXPECT_EQ(g->GetComponent<PooledObject>()->PoolId(), expected->GetInstanceID()) << n;
    used.insert(g->GetComponent<PooledObject>()->PoolId());
  }
  EXPECT_EQ(used.size(), 2u) << "this seed shows both zones";

  // Both bounds lie below the noise, so the fallback decides. The high template now comes first,
  // which shows that the choice follows list order and not a particular tile.
  generator->zones = {Zone(-2, high), Zone(-1, low)};
  for (int x = -3; x <= 3; ++x) EXPECT_EQ(generator->GetCurrentZone({x, 2 * x})->groundPrefab.get(),
                                          high->GetComponent<MapPart>()) << "no bound reached";
}

TEST_F(WorldMapGenerator, NoiseBetweenCellsAgreesWithTheCellsNoise) {
  SeededRandom random(9);
  generator->Setup(target, random);
  const glm::vec2 d = generator->randomNoiseDelta;
  for (float detail : {0.0f, 0.4f}) {
    SCOPED_TRACE(detail);
    generator->noiseDetailAmount = detail;
    for (GroundPos p : {GroundPos{0, 0}, GroundPos{3, -7}, GroundPos{-12, 5}}) {
      // The comparison is exact, with no tolerance, so both functions must do the same float
      // arithmetic at whole cells.
      EXPECT_EQ(generator->GetPerlinValAt(glm::vec2(p.x, p.y)), generator->GetPerlinVal(p));
      if (detail == 0)
        EXPECT_EQ(generator->GetPerlinVal(p), PerlinNoise((d.x + p.x) * 0.15f, (d.y + p.y) * 0.15f)) << "one octave";
    }
    // Continuous: a small step moves the value a little.
    const float a = generator->GetPerlinValAt({2.30f, 1.10f}), b = generator->GetPerlinValAt({2.31f, 1.10f});
    // The two points are 0.01 of a cell apart, so this limits the change to less than 1 per cell.
    EXPECT_LT(std::fabs(a - b), 0.01f);
  }
}

TEST_F(WorldMapGenerator, EqualSeedsLayTheSameZones) {
  auto* other = Make("Map2")->AddComponent<MapGenerator>();
  other->groundSize = generator->groundSize;
  other->groundConstructionRange = generator->groundConstructionRange;
  other->groundDestructionRange = generator->groundDestructionRange;
  other->noiseScale = generator->noiseScale;
  other->zones = generator->zones;
  // The wider range gives more cells to compare, so two layouts are less likely to match by
  // chance.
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
    // One differing seed is enough, since two seeds may happen to lay the same zones. The first
    // layout is copied beforehand because Setup replaces the tiles.
    seedMatters = seedMatters || Layout(*generator) != first;
  }
  EXPECT_TRUE(seedMatters);
}

TEST_F(WorldMapGenerator, PropsStandOnTheirTilesAndLeaveWithThem) {
  MapGenerator::PropPoolElem pine;
  pine.element.prefab = Ref<GameObject>(prop);
  // The offset applies to x and z separately, so a prop may stand up to 3 from the tile's centre
  // along each axis.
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
  // At x = 30 the cells with x <= 0 are at least 30 away and leave, then are laid again on the way
  // back. Their props must return to the same spots, so placement has to be repeatable per cell
  // and not depend on the order in which tiles are built.
  target->SetPosition({30, 0, 0});
  StepFrames(1);
  EXPECT_EQ(generator->props.size(), generator->grounds.size());
  target->SetPosition({0, 0, 0});
  StepFrames(1);
  for (const Ref<MapPart>& g : generator->grounds)
    EXPECT_EQ(g->currentProp->transform().position(), (placed[{g->pos.x, g->pos.y}])) << "a cell keeps its prop";
}

// Tiles also go back to their pools behind the generator's back: the warm-up empties the run's
// container and a section change empties the old section. A new generator that takes them again
// must start them bare.
struct ReturnPath {
  const char* label;
  // Gets both the container and the old section; each path uses the one it empties.
  void (*release)(Transform& container, Transform& section);
};

// GoogleTest finds this overload by argument type and prints the label instead of the raw bytes of
// the struct.
void PrintTo(const ReturnPath& p, std::ostream* os) { *os << p.label; }

class WorldMapGeneratorReusedTiles : public WorldMapGenerator, public ::testing::WithParamInterface<ReturnPath> {
 protected:
  // Copies the base fixture's settings into a generator placed below the given section, so it goes
  // away when that section is destroyed. The prop list is set on the copied zones and leaves the
  // base generator's own zones as they were.
  MapGenerator* MakeGenerator(Transform& section, std::vector<MapGenerator::PropPoolElem> props) {
    auto* g = Make("Map", &section)->AddComponent<MapGenerator>();
    g->groundSize = generator->groundSize;
    g->groundConstructionRange = generator->groundConstructionRange;
    g->groundDestructionRange = generator->groundDestructionRange;
    g->noiseScale = generator->noiseScale;
    g->zones = generator->zones;
    for (auto& z : g->zones) z.propsPool = props;
    return g;
  }
  MapGenerator::PropPoolElem Pine(int weight) const {
    MapGenerator::PropPoolElem e;
    e.element.prefab = Ref<GameObject>(prop);
    e.weight = weight;
    return e;
  }
  // Every tile names only props of this generator's list that stand on it, and nothing else
  // pooled stands on it.
  static void ExpectPropsMatchTiles(const MapGenerator& g) {
    // Counts the props that tiles name, to compare with the generator's list at the end.
    size_t named = 0;
    for (const Ref<MapPart>& tile : g.grounds) {
      std::vector<Ref<GameObject>> own = tile->moreProps;
      if (tile->currentProp) own.push_back(tile->currentProp);
      // The first prop of a tile is currentProp and further ones go to moreProps, so extras
      // without a first prop are not allowed.
      EXPECT_TRUE(tile->currentProp || tile->moreProps.empty());
      size_t standing = 0;
      // The tile is itself pooled, but only its children are looked at, so it does not count as a
      // prop.
      for (Transform* child : tile->transform().children()) standing += child->gameObject().GetComponent<PooledObject>() != nullptr;
      EXPECT_EQ(standing, own.size()) << "no leftover prop stands on cell " << tile->pos.x << "," << tile->pos.y;
      for (const Ref<GameObject>& p : own) {
        ASSERT_TRUE(p);
        ++named;
        EXPECT_EQ(p->transform().parent(), &tile->transform()) << "cell " << tile->pos.x << "," << tile->pos.y;
        EXPECT_NE(std::find(g.props.begin(), g.props.end(), p), g.props.end());
      }
    }
    // Each named prop was found in the list above, so a longer list would mean props that no tile
    // names.
    EXPECT_EQ(g.props.size(), named);
    for (const Ref<GameObject>& p : g.props) {
      ASSERT_TRUE(p);
      EXPECT_TRUE(p->GetComponent<PooledObject>()->Used());
      EXPECT_TRUE(p->ActiveInHierarchy());
    }
  }
};

TEST_P(WorldMapGeneratorReusedTiles, StartBareForTheNextGenerator) {
  Transform& container = Make("Dynamic")->transform();
  Transform* first = &Make("Section", &container)->transform();
  SeededRandom random(4);
  MapGenerator* before = MakeGenerator(*first, {Pine(1)});
  before->propsPerTile = 2;  // no reach: both stand at the centre
  before->Setup(target, random);
  ASSERT_EQ(before->props.size(), 2 * before->grounds.size());
  // Release has to come before Destroy, or the tiles would be destroyed with the section instead
  // of going back to their pools.
  GetParam().release(container, *first);
  world->Destroy(&first->gameObject());
  StepFrames(1);

  Transform* second = &Make("Section", &container)->transform();
  // An entry without a prefab, as heavy as the pine, leaves some tiles bare. On those, a pine left
  // from the first generator would stand unnamed and be caught.
  MapGenerator::PropPoolElem nothing;
  nothing.weight = 1;
  MapGenerator* after = MakeGenerator(*second, {Pine(1), nothing});
  after->Setup(target, random);
  ExpectPropsMatchTiles(*after);
  // At 60 the range begins at x = 35, at 0 it ends at 25, so the last move replaces the whole
  // ground with reused tiles.
  for (float x : {30.0f, 60.0f, 0.0f}) {
    target->SetPosition({x, 0, 0});
    StepFrames(1);
    ExpectPropsMatchTiles(*after);
  }
  // This message would mean that a tile or prop was given back to its pool twice.
  EXPECT_EQ(log.Count("Releasing a non used object"), 0);
}

// The three paths differ in what they release: the contents of the container, the pooled objects
// below the section, or the tiles alone while their props still hang on them. The labels become
// part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, WorldMapGeneratorReusedTiles,
    ::testing::Values(ReturnPath{"warm_up_clears_the_container",
                                 [](Transform& container, Transform&) { ClearChildren(container); }},
                      ReturnPath{"section_change_releases_its_children",
                                 [](Transform&, Transform& section) { PoolsManager::ReleaseAllPooledChildren(&section); }},
                      ReturnPath{"tiles_alone_go_back_with_their_props_on",
                                 [](Transform&, Transform& section) {
                                   for (MapPart* tile : section.gameObject().GetComponentsInChildren<MapPart>(true))
                                     PoolsManager::ReleaseObject(&tile->gameObject());
                                 }}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sky
