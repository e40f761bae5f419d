/*
 * Loads the shipped map templates and checks how their ground reads in play: zones vary on screen,
 * neighbouring zones follow the order of the list, and props stand on ground of their tile's zone.
 * The first test only samples noise along straight flights, without laying tiles; the next two
 * call Setup per seed, inspect the tiles and meshes, then remove the grounds before the next seed.
 * The last one looks at the decoration templates directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/shipped_view.h"
#include "support/test_world.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/random/random_extensions.h"
#include "world/ground_surface.h"
#include "world/ground_zone_filter.h"
#include "world/map_generator.h"

namespace sky {
namespace {

// The shipped map templates, flown over with the shipped camera: how the ground reads on screen.
class WorldShippedMaps : public test::TestWorld {
 protected:
  WorldShippedMaps() {
    GameObject* pools = Make("Pools", nullptr, false);
    auto* service = pools->AddComponent<PoolsManager>();
    // The container is assigned while the pools object is still inactive, so it is in place before
    // activation.
    service->poolsContainer = Ref<Transform>(&Make("Free", &pools->transform())->transform());
    pools->SetActive(true);
    for (const std::string& id : test::ShippedAssets().TemplateIds())
      if (id.rfind("templates/world/maps/", 0) == 0) mapIds.push_back(id);
  }
  MapGenerator* Map(const std::string& id) {
    return world->Instantiate(*test::ShippedAssets().Template(id))->GetComponent<MapGenerator>();
  }
  // Sets the noise offset directly, so zones can be sampled without calling Setup. The two draws
  // are separate statements because C++ does not fix the order in which function arguments are
  // evaluated, and a swap would change the map of a seed.
  static void DrawNoiseOffset(MapGenerator& map, int seed) {
    SeededRandom random(seed);
    const int a = RandomExtensions::MinMax(random, -1000, 1000);
    const int b = RandomExtensions::MinMax(random, -1000, 1000);
    map.randomNoiseDelta = glm::vec2(float(a), float(b));
  }
  std::vector<std::string> mapIds;
};

TEST_F(WorldShippedMaps, EveryScreenOfPlayShowsTwoZones) {
  // The ground a screen shows around the rig, sampled on a grid of the screen, fog excluded.
  test::ShippedView view(*world);
  std::vector<glm::vec2> screen;
  for (int iy = 0; iy <= 10; ++iy)
    for (int ix = 0; ix <= 8; ++ix) {
      // Takes 9 points across the full width and 11 over 85% of the height, 99 in all.
      const glm::vec3 g = view.GroundAt(ix / 8.0f, iy / 10.0f * 0.85f);
      screen.push_back(glm::vec2(g.x, g.z));
    }
  ASSERT_FALSE(mapIds.empty());
  for (const std::string& id : mapIds) {
    SCOPED_TRACE(id);
    MapGenerator* map = Map(id);
    int screens = 0, varied = 0;
    float plain = 0, longestPlain = 0;
    for (int seed = 1; seed <= 6; ++seed) {
      DrawNoiseOffset(*map, seed);
      for (float heading : {0.4f, 2.0f, 3.5f, 5.1f}) {
        const glm::vec2 dir(std::cos(heading), std::sin(heading));
        // Starts again for each flight, so a plain stretch at the end of one is not joined to the
        // start of the next.
        plain = 0;
        // 150 steps for each of 4 headings and 6 seeds make 3600 screens per map, of which at
        // least 3420 must be varied.
        for (float along = 0; along < 1500; along += 10) {
          std::map<int, int> counts;
          for (const glm::vec2& p : screen) ++counts[map->GetZoneIndex(map->GetPerlinValAt(map->LocalToCell(
                                                          glm::vec3(dir.x * along + p.x, 0, dir.y * along + p.y))))];
          // A zone shows when it covers a tenth of the screen.
          const auto shown = std::count_if(counts.begin(), counts.end(),
                                           [&](const auto& c) { return c.second * 10 >= int(screen.size()); });
          ++screens;
          // With 99 samples a zone needs 10 points to count as shown, since 9 * 10 is below 99.
          if (shown >= 2) {
            ++varied;
            plain = 0;
          } else {
            // Each plain screen adds the 10 units flown to reach the next; eight in a row make 80
            // and still pass, nine do not.
            plain += 10;
            longestPlain = std::max(longestPlain, plain);
          }
        }
      }
    }
    EXPECT_GE(varied * 100, screens * 95) << varied << " of " << screens << " screens";
    EXPECT_LE(longestPlain, 80.0f) << "world units flown over a single zone";
  }
}

TEST_F(WorldShippedMaps, ZonesMeetInTheOrderOfTheirBands) {
  Transform* player = &Make("Player")->transform();
  player->SetPosition({0, 6, 0});
  for (const std::string& id : mapIds) {
    SCOPED_TRACE(id);
    MapGenerator* map = Map(id);
    // Which zone draws with which slot of the tiles.
    std::map<int, int> zoneOfSlot;
    for (size_t z = 0; z < map->zones.size(); ++z) {
      const GroundSurface* look = map->zones[z].groundPrefab->GetComponent<GroundSurface>();
      ASSERT_NE(look, nullptr);
      // The triangles are traced back to a zone through their slot alone, so two zones sharing a
      // slot could not be told apart.
      ASSERT_EQ(zoneOfSlot.count(look->materialSlot), 0u) << "a slot of its own per zone";
      zoneOfSlot[look->materialSlot] = int(z);
    }
    int edges = 0;
    for (int seed = 1; seed <= 4; ++seed) {
      SeededRandom random(seed);
      map->Setup(player, random);
      // Zones of the triangles on either side of every edge of the ground, tile borders included.
      std::map<std::pair<long, long>, std::vector<int>> sides;
      for (const Ref<MapPart>& tile : map->grounds) {
        const Mesh* m = tile->GetComponent<GroundSurface>()->builtMesh();
        ASSERT_NE(m, nullptr);
        // Has to run before the positions and indices are read below.
        m->EnsureArrays();
        const glm::vec3 origin = tile->transform().position();
        for (int slot = 0; slot < m->subMeshCount(); ++slot) {
          const SubMesh sub = m->GetSubMesh(slot);
          for (uint32_t i = sub.indexStart; i < sub.indexStart + sub.indexCount; i += 3)
            for (uint32_t k = 0; k < 3; ++k) {
              const glm::vec3 mid =
                  origin + 0.5f * (m->positions[m->indices[i + k]] + m->positions[m->indices[i + (k + 1) % 3]]);
              // Keys an edge by its midpoint in eighths of a unit, so 2.5 becomes 20. Rounding
              // lets triangles of two tiles meet under the same key despite small float
              // differences, with no need for shared vertices.
              sides[{std::lround(mid.x * 8), std::lround(mid.z * 8)}].push_back(zoneOfSlot[slot]);
            }
        }
      }
      for (const auto& [edge, zones] : sides) {
        // An edge with one entry has no neighbour to compare, such as the outer rim of the ground.
        if (zones.size() != 2) continue;
        ++edges;
        EXPECT_LE(std::abs(zones[0] - zones[1]), 1) << "zones " << zones[0] << " and " << zones[1] << " meet at "
                                                    << edge.first / 8.0f << "," << edge.second / 8.0f;
      }
      map->RemoveGrounds(map->grounds);
    }
    // Makes sure that many edges were compared, as the loop above would also pass with none.
    EXPECT_GT(edges, 10000);
  }
}

TEST_F(WorldShippedMaps, PropsStandInTheZoneOfTheirTile) {
  Transform* player = &Make("Player")->transform();
  player->SetPosition({0, 6, 0});
  for (const std::string& id : mapIds) {
    SCOPED_TRACE(id);
    MapGenerator* map = Map(id);
    size_t props = 0, tiles = 0;
    for (int seed = 1; seed <= 4; ++seed) {
      SeededRandom random(seed);
      map->Setup(player, random);
      for (const Ref<MapPart>& tile : map->grounds) {
        // GetCurrentZone returns a pointer into the zones vector, so subtracting its start gives
        // the index. That zone is taken at the tile's cell, whereas each prop is tested at its own
        // position, which may lie off the centre and near a border.
        const int zone = int(map->GetCurrentZone(tile->pos) - map->zones.data());
        std::vector<Ref<GameObject>> own = tile->moreProps;
        if (tile->currentProp) own.push_back(tile->currentProp);
        for (const Ref<GameObject>& p : own)
          EXPECT_EQ(map->GetZoneIndex(map->GetPerlinValAt(map->LocalToCell(p->transform().position()))), zone)
              << p->name();
      }
      props += map->props.size();
      tiles += map->grounds.size();
      map->RemoveGrounds(map->grounds);
    }
    // Summed over four seeds, this asks for more than one prop per tile on average; bare tiles are
    // allowed.
    EXPECT_GT(props, tiles) << "the ground is dressed";
  }
}

TEST_F(WorldShippedMaps, HandPlacedDecorationsKnowTheirGround) {
  int decorations = 0;
  for (const std::string& id : test::ShippedAssets().TemplateIds()) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (id.rfind("templates/world/decorations/", 0) != 0) continue;
    ++decorations;
    const auto* filter = test::ShippedAssets().Template(id)->GetComponent<GroundZoneFilter>();
    ASSERT_NE(filter, nullptr) << id;
    EXPECT_FALSE(filter->grounds.empty()) << id;
  }
  // Without this, a changed folder name would let the test pass without looking at anything.
  EXPECT_GT(decorations, 0);
}

}  // namespace
}  // namespace sky
