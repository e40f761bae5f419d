/*
 * Builds a small map of water and land tiles and checks the meshes, props and decorations on it
 * against the generator's own noise, zone and height queries. The fixture makes the pool service,
 * two tile templates and a MapGenerator. A test then calls Setup with a seeded random and walks
 * the generator's grounds. Since a built tile keeps no vertex arrays, mesh data is read through
 * MeshOf, which makes them first. Tile meshes are in tile space, so the tile's position or cell
 * has to be added before they can be compared with the map.
 */
#include "world/ground_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_library.h"
#include "support/test_world.h"
#include "toolkit/pools/pools_manager.h"
#include "world/ground_zone_filter.h"
#include "world/map_generator.h"

namespace sky {
namespace {

// Two zones, water then land, cut from one tile template with a slot for each.
class WorldGroundSurface : public test::TestWorld {
 protected:
  // The pool object is made inactive and switched on only once its container is set, so the
  // service never runs active without one. The two looks differ in height and material slot, which
  // lets a test tell from a vertex or a sub-mesh which zone it came from.
  WorldGroundSurface() {
    GameObject* pools = Make("Pools", nullptr, false);
    auto* service = pools->AddComponent<PoolsManager>();
    service->poolsContainer = Ref<Transform>(&Make("Free", &pools->transform())->transform());
    pools->SetActive(true);
    water = Tile("water", R"("height": 0, "toneLow": "#808080", "materialSlot": 0)");
    land = Tile("land", R"("height": 1, "relief": 0.5, "materialSlot": 1, "propGroup": 1)");
    generator = Make("Map")->AddComponent<MapGenerator>();
    generator->groundSize = 10;
    generator->groundConstructionRange = 30;
    generator->groundDestructionRange = 30;
    generator->noiseScale = 0.3f;
    generator->noiseDetailAmount = 0.3f;
    // Zones are listed by rising upper bound, and their index is what GetZoneIndex returns: 0 for
    // water, 1 for land. The tests also rely on these indices matching the templates' material
    // slots.
    generator->zones = {Zone(0.5f, water), Zone(1.0f, land)};
    target = &Make("Plane")->transform();
  }
  // The look is pasted as it stands into the GroundSurface object, so it must be a comma-separated
  // run of JSON fields without braces and without a trailing comma.
  GameObject* Tile(const std::string& name, const std::string& look) {
    GameObject* t = LoadTree(R"({"name": ")" + name + R"(", "components": [{"$type": "MapPart"},
        {"$type": "PooledObject"}, {"$type": "MeshFilter"}, {"$type": "GroundSurface", "cells": 4, )" + look + "}]}",
                             "templates/" + name);
    auto material = std::make_shared<Material>(*ShaderLibrary::Find("Lit"));
    // Both slots share one material. The list needs two entries because the looks name slots 0 and
    // 1; the tests tell slots apart by sub-mesh, not by material.
    t->AddComponent<MeshRenderer>()->materials = std::vector<std::shared_ptr<Material>>{material, material};
    return t;
  }
  static MapGenerator::ZoneDef Zone(float valMax, GameObject* tile) {
    MapGenerator::ZoneDef z;
    z.valMax = valMax;
    z.groundPrefab = Ref<MapPart>(tile->GetComponent<MapPart>());
    return z;
  }
  // The tile's mesh with its arrays made.
  static const Mesh& MeshOf(const MapPart& tile) {
    // The result is a reference to the tile's own mesh, not a copy, so a later Build or
    // ReleaseArrays on that tile shows through it. Copy it to keep a snapshot.
    const Mesh* m = tile.GetComponent<GroundSurface>()->builtMesh();
    EXPECT_NE(m, nullptr);
    m->EnsureArrays();
    return *m;
  }

  GameObject* water = nullptr;
  GameObject* land = nullptr;
  MapGenerator* generator = nullptr;
  Transform* target = nullptr;
};

// Collects the height that each tile gives to each ground corner, then asks for a single value per
// corner. A second value would mean that two tiles disagree along a shared edge.
TEST_F(WorldGroundSurface, NeighbouringTilesMeetWithoutASeam) {
  SeededRandom random(5);
  generator->Setup(target, random);
  // Every corner of the ground, wherever several tiles share it, has one height.
  std::map<std::pair<int, int>, std::set<float>> heights;
  float lowest = 1e9f, highest = -1e9f;
  for (const Ref<MapPart>& tile : generator->grounds) {
    const Mesh& m = MeshOf(*tile);
    ASSERT_FALSE(m.positions.empty());
    const glm::vec3 origin = tile->transform().position();
    for (const glm::vec3& p : m.positions) {
      const glm::vec3 w = origin + p;
      // Corners lie 10 / 4 = 2.5 apart, so times 4 they land on whole numbers: x 7.5 gets key 30
      // from whichever tile it comes. Rounding absorbs float error in x and z only; the height
      // goes in unrounded, so even a tiny step between tiles counts as a seam.
      heights[{int(std::lround(w.x * 4)), int(std::lround(w.z * 4))}].insert(w.y);
      lowest = std::min(lowest, w.y);
      highest = std::max(highest, w.y);
    }
  }
  for (const auto& [corner, ys] : heights) EXPECT_EQ(ys.size(), 1u) << corner.first / 4.0f << "," << corner.second / 4.0f;
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_GT(highest, 1.0f) << "the land rises, with bumps";
  for (const Ref<MapPart>& tile : generator->grounds) {
    const Mesh& m = MeshOf(*tile);
    const glm::vec2 cell(tile->pos.x, tile->pos.y);
    for (size_t i = 0; i < m.positions.size(); ++i) {
      // Noise is sampled in cell units: the tile's grid position plus the vertex's offset within
      // the tile. The check is per vertex, so a corner whose own noise is water must be flat even
      // if it belongs to a land triangle.
      const float noise = generator->GetPerlinValAt(cell + generator->LocalToCell(m.positions[i]));
      if (generator->GetZoneIndex(noise) == 0) EXPECT_EQ(m.positions[i].y, 0.0f) << "water lies flat up to the shore";
    }
  }
}

// The renderer leaves the sky out when the view can only end on the ground the map vouches for:
// every point of that disc must lie on a live tile, between the heights given, and a missing
// tile must shrink the disc.
TEST_F(WorldGroundSurface, TheGroundVouchedForIsAllBuiltAndShrinksAroundAHole) {
  // The settings exist before Setup runs, since the cover is read back from them afterwards. The
  // plane stands off the origin, at x 3 and z -2, so that a cover centred on the map instead of
  // the plane would fail.
  auto* settings = Make("Settings")->AddComponent<RenderSettings>();
  target->SetPosition({3, 12, -2});
  SeededRandom random(5);
  generator->Setup(target, random);
  // Checks a cover in two ways: its heights must enclose those of all vertices on live tiles, and
  // points half a unit apart across its disc must each fall on an existing tile. The grid is
  // square, so points beyond the radius are skipped.
  auto covered = [&](const GroundCover& cover) {
    float lowest = 1e9f, highest = -1e9f;
    for (const Ref<MapPart>& tile : generator->grounds)
      for (const glm::vec3& p : MeshOf(*tile).positions) {
        lowest = std::min(lowest, tile->transform().position().y + p.y);
        highest = std::max(highest, tile->transform().position().y + p.y);
      }
    EXPECT_LE(cover.lowest, lowest);
    EXPECT_GE(cover.highest, highest);
    for (float x = -cover.radius; x <= cover.radius; x += 0.5f)
      for (float z = -cover.radius; z <= cover.radius; z += 0.5f) {
        if (x * x + z * z > cover.radius * cover.radius) continue;
        const glm::vec2 p = cover.centre + glm::vec2(x, z);
        EXPECT_TRUE(generator->GroundExist(generator->WorldToGroundPos({p.x, 0, p.y}))) << p.x << "," << p.y;
      }
  };
  const GroundCover whole = settings->groundCover;
  EXPECT_EQ(whole.centre, glm::vec2(3, -2));
  EXPECT_GT(whole.radius, 15.0f) << "most of the 30 built around the plane, less its height and a cell";
  covered(whole);

  // A tile 10 from the plane goes: the disc ends short of it.
  for (const Ref<MapPart>& tile : generator->grounds)
    if (tile->pos == GroundPos{1, 0}) {
      // The tile goes in as a list of one, and the loop must end right after: it walks the grounds
      // from which that tile is being taken.
      generator->RemoveGrounds({tile});
      break;
    }
  ASSERT_FALSE(generator->GroundExist({1, 0}));
  // Asked of the generator directly, so the result doesn't depend on when the render settings
  // receive the new cover.
  const GroundCover holed = generator->BuiltGroundCover();
  EXPECT_GT(holed.radius, 0.0f);
  EXPECT_LT(holed.radius, whole.radius);
  covered(holed);

  generator->SetEnabled(false);
  EXPECT_EQ(settings->groundCover.radius, 0.0f) << "a map switched off vouches for nothing";
}

// Builds the same tile twice, because the second cut starts from a mesh that has already been used
// and had its arrays made.
TEST_F(WorldGroundSurface, ATileTakesRoomForItsCornersOnlyAndHoldsNoArraysUntilAsked) {
  SeededRandom random(5);
  generator->Setup(target, random);
  ASSERT_FALSE(generator->grounds.empty());
  GroundSurface* surface = generator->grounds.front()->GetComponent<GroundSurface>();
  // Triangles share no vertices, so a tile has 6 * 16 = 96 of them and as many indices.
  const size_t corners = 6 * 4 * 4;  // two triangles a cell, 4 x 4 cells
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build == 0 ? "first build" : "built again");
    if (build) surface->Build(*generator);
    // These checks must come before MeshOf, which makes the arrays. The counts have to be right
    // even while the vectors hold no memory.
    const Mesh& built = *surface->builtMesh();
    EXPECT_TRUE(built.arraysReleased());
    EXPECT_EQ(built.positions.capacity(), 0u);
    EXPECT_EQ(built.vertexCount(), corners);
    EXPECT_EQ(built.indexCount(), corners);
    const Mesh& m = MeshOf(*generator->grounds.front());
    EXPECT_EQ(m.positions.size(), corners);
    // Capacity is compared, not just size: a vector grown by repeated push_back could hold room
    // for more than 96 entries.
    for (size_t capacity : {m.positions.capacity(), m.normals.capacity(), m.colors.capacity(), m.indices.capacity()})
      EXPECT_EQ(capacity, corners);
    EXPECT_TRUE(m.uvs.empty()) << "the ground is untextured";
  }
}

// A tile's arrays come back exactly as cut, however often they go, and a tile whose arrays are
// away is still cut afresh for its next cell.
TEST_F(WorldGroundSurface, ATileCutsTheSameArraysWheneverAsked) {
  SeededRandom random(5);
  generator->Setup(target, random);
  ASSERT_GE(generator->grounds.size(), 2u);
  MapPart& tile = *generator->grounds.front();
  GroundSurface* surface = tile.GetComponent<GroundSurface>();
  const Mesh cut = MeshOf(tile);  // a copy holds the arrays
  const Mesh& m = MeshOf(tile);
  const uint64_t version = m.version();
  const Bounds bounds = m.bounds();
  // Here m refers to the live mesh while cut keeps its own arrays, so releasing empties the first
  // and leaves the second to compare with.
  ASSERT_TRUE(m.ReleaseArrays());
  EXPECT_EQ(m.vertexCount(), cut.positions.size());
  m.EnsureArrays();
  EXPECT_EQ(m.positions, cut.positions);
  EXPECT_EQ(m.normals, cut.normals);
  EXPECT_EQ(m.colors, cut.colors);
  EXPECT_EQ(m.indices, cut.indices);
  EXPECT_EQ(m.subMeshes.size(), cut.subMeshes.size());
  EXPECT_EQ(m.bounds().min, bounds.min);
  EXPECT_EQ(m.bounds().max, bounds.max);
  EXPECT_EQ(m.version(), version) << "the same mesh: nothing to upload again unless its buffers went";

  // Moved to the cell of another tile while its arrays are out: it cuts as that tile did.
  const MapPart& other = *generator->grounds.back();
  const Mesh otherCut = MeshOf(other);
  // Only the cell is changed by hand; Build then cuts for it. The reference m is still used
  // afterwards, so the test relies on Build refilling the surface's mesh and not putting another
  // in its place.
  tile.pos = other.pos;
  surface->Build(*generator);
  EXPECT_EQ(m.vertexCount(), otherCut.positions.size());
  // New content must raise the version, unlike the plain release and remake above, which had to
  // leave it alone.
  EXPECT_GT(m.version(), version);
  m.EnsureArrays();
  EXPECT_EQ(m.positions, otherCut.positions);
  EXPECT_EQ(m.colors, otherCut.colors);
  EXPECT_EQ(m.bounds().max, otherCut.bounds().max);
}

// Recomputes the zone of every triangle from the noise and compares it with the sub-mesh that
// holds it.
TEST_F(WorldGroundSurface, TrianglesTakeTheZoneOfTheNoiseAndItsSlot) {
  SeededRandom random(5);
  generator->Setup(target, random);
  int mixedTiles = 0;
  for (const Ref<MapPart>& tile : generator->grounds) {
    const Mesh& m = MeshOf(*tile);
    ASSERT_EQ(m.subMeshCount(), 2) << "one sub-mesh per material slot";
    int slotsUsed = 0;
    for (int slot = 0; slot < 2; ++slot) {
      const SubMesh sub = m.GetSubMesh(slot);
      slotsUsed += sub.indexCount > 0;
      for (uint32_t i = sub.indexStart; i < sub.indexStart + sub.indexCount; i += 3) {
        float noise = 0;
        for (uint32_t k = 0; k < 3; ++k) {
          const glm::vec3 local = m.positions[m.indices[i + k]];
          // A triangle goes by the mean of its three corners. Corners of 0.4, 0.45 and 0.8 average
          // 0.55, which is land, although two of them are water on their own.
          noise += generator->GetPerlinValAt(glm::vec2(tile->pos.x, tile->pos.y) + generator->LocalToCell(local));
        }
        EXPECT_EQ(generator->GetZoneIndex(noise / 3), slot);
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        // The winding decides the sign: the cross product of two edges points up only if the
        // corners run in the order that makes the upper side the front.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "faces up";
      }
    }
    // Counts tiles with triangles in both slots. Without one, the test would never meet a
    // shoreline, where zones are hardest to get right.
    mixedTiles += slotsUsed == 2;
  }
  EXPECT_GT(mixedTiles, 0) << "this seed runs a coast across some tiles";
}

// Gives only the land zone a prop pool, then checks every placed prop for zone, height and
// distance from the others on its tile.
TEST_F(WorldGroundSurface, PropsStandOnTheirZoneAndItsGroup) {
  GameObject* palm = LoadTree(R"({"name": "palm", "components": [{"$type": "PooledObject"}]})", "templates/palm");
  MapGenerator::PropPoolElem e;
  e.element.prefab = Ref<GameObject>(palm);
  e.element.randomDelta = 5;
  e.element.footprint = 2;
  generator->zones[1].propsPool = {e};
  generator->propsPerTile = 3;
  // The wider range and the three seeds give enough tiles for the rules to be put to the test; the
  // count at the end guards against passing with hardly any props.
  generator->groundConstructionRange = generator->groundDestructionRange = 80;
  size_t placed = 0;
  for (int seed : {5, 6, 7}) {
    SeededRandom random(seed);
    generator->Setup(target, random);
    for (const Ref<MapPart>& tile : generator->grounds) {
      std::vector<GameObject*> own;
      // A tile keeps its first prop in currentProp and any others in moreProps, so both are needed
      // to compare all of them.
      if (tile->currentProp) own.push_back(tile->currentProp.get());
      for (const Ref<GameObject>& p : tile->moreProps) own.push_back(p.get());
      for (size_t i = 0; i < own.size(); ++i) {
        const glm::vec3 w = own[i]->transform().position();
        const glm::vec2 cell = generator->LocalToCell(w);
        EXPECT_EQ(generator->GetZoneIndex(generator->GetPerlinValAt(cell)), 1);
        // Around its footprint, with the generator's margin for triangles drawn past a contour.
        const float reach = 2.0f + generator->propRimMargin;
        // Eight points, 45 degrees apart (0.785398 radians), stand for the whole rim.
        for (int k = 0; k < 8; ++k) {
          const float a = float(k) * 0.785398f;
          const glm::vec2 rim = cell + generator->LocalToCell(glm::vec3(std::cos(a), 0, std::sin(a)) * reach);
          EXPECT_EQ(generator->GetZoneIndex(generator->GetPerlinValAt(rim)), 1) << "no palm reaches into the water";
        }
        EXPECT_NEAR(w.y, generator->Sampler().At(cell).height, 1e-4f) << "set on the ground";
        // Comparing with earlier props only covers each pair once. The least distance, 4, is two
        // footprints of 2.
        for (size_t j = 0; j < i; ++j)
          EXPECT_GE(glm::distance(w, own[j]->transform().position()), 4.0f - 1e-4f) << "props of a tile stand apart";
      }
      placed += own.size();
    }
  }
  EXPECT_GT(placed, 20u);
}

// Places copies of one decoration on water and on land and checks that a filter set to the water
// tile shows, hides and shows them again as the ground demands.
TEST_F(WorldGroundSurface, HandPlacedDecorationsShowOnlyOnTheirGround) {
  GameObject* section = Make("Section");
  generator->transform().SetParent(&section->transform(), false);
  // Seed 5 is used for every Setup in this test. The points found with this first map are water
  // and land in the later ones only because equal seeds give equal ground.
  SeededRandom probe(5);
  generator->Setup(target, probe);
  // A point over water and one over land, found along a line.
  glm::vec3 wet(0), dry(0);
  bool foundWet = false, foundDry = false;
  for (float x = -40; x <= 40 && !(foundWet && foundDry); x += 0.5f) {
    const int zone = generator->Sampler().At(generator->LocalToCell({x, 0, 3})).zone;
    if (zone == 0 && !foundWet) wet = {x, 0, 3}, foundWet = true;
    if (zone == 1 && !foundDry) dry = {x, 5, 3}, foundDry = true;
  }
  ASSERT_TRUE(foundWet && foundDry);
  auto buoy = [&](const char* name, glm::vec3 at, bool active) {
    GameObject* b = Make(name, &section->transform(), active);
    b->transform().SetPosition(at);
    auto* filter = b->AddComponent<GroundZoneFilter>();
    // The filter names the tile template, not an instance on the map. With a footprint of 0, only
    // the ground at the object's own point matters.
    filter->grounds = {Ref<MapPart>(water->GetComponent<MapPart>())};
    filter->footprint = 0;
    return b;
  };
  GameObject* afloat = buoy("Afloat", wet, true);
  GameObject* ashore = buoy("Ashore", dry, true);
  GameObject* optedOut = buoy("OptedOut", wet, false);  // an optional element not drawn

  SeededRandom random(5);
  generator->Setup(target, random);
  EXPECT_TRUE(afloat->activeSelf());
  EXPECT_EQ(afloat->transform().position().y, 0.0f) << "on the water";
  EXPECT_FALSE(ashore->activeSelf());
  EXPECT_FALSE(optedOut->activeSelf());

  // Now both inactive objects stand on water. Only the one that the filter itself hid may come
  // back, so being inactive is not enough to be shown.
  ashore->transform().SetPosition(wet);
  SeededRandom again(5);
  generator->Setup(target, again);
  EXPECT_TRUE(ashore->activeSelf()) << "hidden by the ground, shown by the ground";
  EXPECT_FALSE(optedOut->activeSelf());
}

}  // namespace
}  // namespace sky
