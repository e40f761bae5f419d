#include "world/map_generator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/mathf.h"
#include "engine/math/perlin.h"
#include "engine/math/quaternion_math.h"
#include "engine/render/mesh_filter.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/random/random_extensions.h"
#include "toolkit/random/random_pool_utils.h"
#include "world/ground_surface.h"
#include "world/ground_zone_filter.h"

namespace sky {
namespace {

glm::vec3 CellCentre(GroundPos p, int size) { return glm::vec3(float(size * p.x), 0.0f, float(size * p.y)); }

// Truncates toward zero after pushing away from the origin by half a cell, so a point on a
// boundary belongs to the outer cell.
// Cells far past any reachable one (or a position that is not a number) stop at a bound that
// keeps the cell arithmetic within int.
int AxisCell(float delta, float half, int size) {
  constexpr float kFarthestCell = 1.0e6f;
  const float cell = (delta > 0 ? delta + half : delta - half) / float(size);
  if (!(cell > -kFarthestCell)) return -int(kFarthestCell);
  if (!(cell < kFarthestCell)) return int(kFarthestCell);
  return static_cast<int>(cell);
}

}  // namespace

void MapGenerator::PropDef::Reflect(TypeBuilder<PropDef>& t) {
  t.Field("prefab", &PropDef::prefab).Field("randomDelta", &PropDef::randomDelta).Field("footprint", &PropDef::footprint);
  t.Validate(+[](const PropDef& p, LoadContext& ctx) {
    if (!(p.footprint <= 100)) {
      LoadContext::Scope s(ctx, "footprint");
      ctx.Error("expected a footprint up to 100, got " + std::to_string(p.footprint));
    }
  });
}

void MapGenerator::Reflect(TypeBuilder<MapGenerator>& t) {
  t.Field("groundSize", &MapGenerator::groundSize, Range(1, kMaxGroundSize))
      .Field("groundConstructionRange", &MapGenerator::groundConstructionRange, Range(0, kMaxGroundRange))
      .Field("groundDestructionRange", &MapGenerator::groundDestructionRange, Range(0, kMaxGroundRange))
      .Field("partsConstructionRange", &MapGenerator::partsConstructionRange, Range(0, kMaxGroundRange))
      .Field("noiseScale", &MapGenerator::noiseScale)
      .Field("noiseDetailScale", &MapGenerator::noiseDetailScale)
      .Field("noiseDetailAmount", &MapGenerator::noiseDetailAmount)
      .Field("zones", &MapGenerator::zones)
      .Field("propsPerTile", &MapGenerator::propsPerTile)
      .Field("propPlacementTries", &MapGenerator::propPlacementTries)
      .Field("propRimMargin", &MapGenerator::propRimMargin);
  t.Validate(+[](const MapGenerator& g, LoadContext& ctx) {
    if (g.zones.empty()) {
      LoadContext::Scope s(ctx, "zones");
      ctx.Error("expected at least one zone");
    }
    if (g.propsPerTile < 1 || g.propsPerTile > kMaxPropsPerTile) {
      LoadContext::Scope s(ctx, "propsPerTile");
      ctx.Error("expected 1 to " + std::to_string(kMaxPropsPerTile) + " props per tile, got " +
                std::to_string(g.propsPerTile));
    }
    if (g.propPlacementTries < 1 || g.propPlacementTries > 16) {
      LoadContext::Scope s(ctx, "propPlacementTries");
      ctx.Error("expected 1 to 16 tries, got " + std::to_string(g.propPlacementTries));
    }
    if (!(g.propRimMargin >= 0 && g.propRimMargin <= 100)) {
      LoadContext::Scope s(ctx, "propRimMargin");
      ctx.Error("expected a margin from 0 to 100, got " + std::to_string(g.propRimMargin));
    }
    if (!(g.noiseDetailAmount >= 0 && g.noiseDetailAmount <= 1)) {
      LoadContext::Scope s(ctx, "noiseDetailAmount");
      ctx.Error("expected a weight from 0 to 1, got " + std::to_string(g.noiseDetailAmount));
    }
    if (!std::isfinite(g.noiseDetailScale)) {
      LoadContext::Scope s(ctx, "noiseDetailScale");
      ctx.Error("expected a finite number, got " + std::to_string(g.noiseDetailScale));
    }
    if (g.groundSize <= 0) return;
    // The grid is about (2 x range / size)^2 tiles: bound how many cells the range spans, and
    // keep at least the cell under the target.
    if (g.groundConstructionRange / g.groundSize > kMaxCellsInRange) {
      LoadContext::Scope s(ctx, "groundConstructionRange");
      ctx.Error("the range spans " + std::to_string(g.groundConstructionRange / g.groundSize) +
                " cells of groundSize, more than " + std::to_string(kMaxCellsInRange));
    } else if (g.groundConstructionRange < g.groundSize) {
      LoadContext::Scope s(ctx, "groundConstructionRange");
      ctx.Error("expected at least groundSize (" + std::to_string(g.groundSize) + "), got " +
                std::to_string(g.groundConstructionRange) + ": no ground would be built");
    }
    if (g.groundDestructionRange < g.groundConstructionRange) {
      LoadContext::Scope s(ctx, "groundDestructionRange");
      ctx.Error("expected at least groundConstructionRange (" + std::to_string(g.groundConstructionRange) +
                "), got " + std::to_string(g.groundDestructionRange) + ": tiles would be removed as they are built");
    }
  });
}

void MapGenerator::Setup(Transform* newTarget, SeededRandom& random) {
  target = Ref<Transform>(newTarget);
  if (newTarget) targetPos = WorldToGroundPos(newTarget->position());
  const int a = RandomExtensions::MinMax(random, -1000, 1000);
  const int b = RandomExtensions::MinMax(random, -1000, 1000);
  randomNoiseDelta = glm::vec2(float(a), float(b));
  sampler_.Refresh(*this);
  RemoveGrounds(grounds);
  ReserveTileLists();
  GenerateGrounds();
  // The section's hand-placed decorations now know the ground under them.
  if (Transform* section = transform().parent())
    for (GroundZoneFilter* filter : section->gameObject().GetComponentsInChildren<GroundZoneFilter>(true))
      filter->Check(*this);
}

void MapGenerator::ReserveTileLists() {
  if (groundSize <= 0) return;
  // Tiles live until they are past the destruction range: the square of cells around the
  // target that reaches past it bounds them. A destruction range far past the construction
  // range would keep a trail of tiles beyond that: the lists may still grow then.
  const int reach = std::min(groundDestructionRange / groundSize + 1, 2 * kMaxCellsInRange);
  const size_t tiles = size_t(2 * reach + 1) * size_t(2 * reach + 1);
  grounds.reserve(tiles);
  farGrounds_.reserve(tiles);
  spareGroundNodes_.reserve(tiles);
  groundPos.reserve(tiles);
  props.reserve(tiles * size_t(std::clamp(propsPerTile, 1, kMaxPropsPerTile)));
}

void MapGenerator::Update() {
  Transform* t = target.get();
  if (!t) return;
  const GroundPos cell = WorldToGroundPos(t->position());
  if (cell == targetPos) return;
  targetPos = cell;
  CleanGrounds();
  GenerateGrounds();
}

void MapGenerator::UpdateGrounds() {
  CleanGrounds();
  GenerateGrounds();
}

void MapGenerator::GenerateGrounds() {
  Transform* t = target.get();
  if (!t || groundSize <= 0) return;
  const glm::vec3 targetWorld = t->position();
  const int r = groundConstructionRange;
  const int e = r / groundSize;
  for (int i = -e; i <= e; ++i)
    for (int j = -e; j <= e; ++j) {
      const GroundPos cell{targetPos.x + i, targetPos.y + j};
      if (glm::distance(CellCentre(cell, groundSize), targetWorld) <= float(r)) TryCreateGround(cell);
    }
  // The tiles change only here and in CleanGrounds, which is always followed by this.
  if (RenderSettings* settings = RenderSettings::Of(world())) settings->groundCover = BuiltGroundCover();
}

GroundCover MapGenerator::BuiltGroundCover() const {
  GroundCover cover;
  Transform* t = target.get();
  if (!t || groundSize <= 0) return cover;
  const glm::vec3 targetWorld = t->position();
  const glm::vec2 centre(targetWorld.x, targetWorld.z);
  const float size = float(groundSize);
  auto along = [&](GroundPos cell) {
    const glm::vec3 c = CellCentre(cell, groundSize);
    return glm::distance(glm::vec2(c.x, c.z), centre);
  };
  // The nearest cell centre without a drawn tile: every point nearer than it by half a cell's
  // diagonal lies on a drawn tile. Cells past the square walked are farther than its rim.
  const int reach = groundConstructionRange / groundSize + 2;
  float missing = (float(reach) - 0.5f) * size;
  float lowest = 0, highest = 0;
  bool any = false;
  for (const Ref<MapPart>& g : grounds) {
    const MapPart* tile = g.get();
    if (!tile) continue;
    const GroundSurface* surface = tile->GetComponent<GroundSurface>();
    const Mesh* mesh = surface ? surface->builtMesh() : nullptr;
    if (!mesh || mesh->indexCount() == 0 || !tile->gameObject().ActiveInHierarchy()) {
      missing = std::min(missing, along(tile->pos));
      continue;
    }
    const glm::mat4& toWorld = tile->transform().localToWorldMatrix();
    const Bounds& b = mesh->bounds();
    for (int k = 0; k < 8; ++k) {
      const glm::vec3 local((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y, (k & 4) ? b.max.z : b.min.z);
      const float y = (toWorld * glm::vec4(local, 1)).y;
      lowest = any ? std::min(lowest, y) : y;
      highest = any ? std::max(highest, y) : y;
      any = true;
    }
  }
  const GroundPos here = WorldToGroundPos(targetWorld);  // targetPos may lag behind the target
  for (int i = -reach; i <= reach; ++i)
    for (int j = -reach; j <= reach; ++j) {
      const GroundPos cell{here.x + i, here.y + j};
      if (!GroundExist(cell)) missing = std::min(missing, along(cell));
    }
  const float radius = missing - size * 0.70710678f;
  if (!any || radius <= 0) return cover;
  cover.centre = centre;
  cover.radius = radius;
  cover.lowest = lowest;
  cover.highest = highest;
  return cover;
}

void MapGenerator::OnDisable() {
  if (RenderSettings* settings = RenderSettings::Of(world())) settings->groundCover = GroundCover{};
}

void MapGenerator::CleanGrounds() {
  Transform* t = target.get();
  if (!t) return;
  const glm::vec3 targetWorld = t->position();
  farGrounds_.clear();
  for (const Ref<MapPart>& g : grounds) {
    MapPart* tile = g.get();
    if (tile && glm::distance(CellCentre(tile->pos, groundSize), targetWorld) > float(groundDestructionRange))
      farGrounds_.push_back(g);
  }
  if (!farGrounds_.empty()) RemoveGrounds(farGrounds_);
}

void MapGenerator::RemoveGrounds(const std::vector<Ref<MapPart>>& groundsToRemove) {
  // `groundsToRemove` may be `grounds` itself, which shrinks as we go: walk a copy then.
  const std::vector<Ref<MapPart>> copy = &groundsToRemove == &grounds ? grounds : std::vector<Ref<MapPart>>();
  const std::vector<Ref<MapPart>>& list = &groundsToRemove == &grounds ? copy : groundsToRemove;
  for (size_t i = list.size(); i-- > 0;) {
    MapPart* tile = list[i].get();
    if (!tile) continue;
    if (auto node = groundPos.extract(tile->pos)) spareGroundNodes_.push_back(std::move(node));
    for (size_t k = grounds.size(); k-- > 0;)
      if (grounds[k] == list[i]) {
        grounds.erase(grounds.begin() + long(k));
        break;
      }
    RemoveProp(tile->currentProp);
    for (const Ref<GameObject>& prop : tile->moreProps) RemoveProp(prop);
    tile->currentProp = nullptr;
    tile->moreProps.clear();
    PoolsManager::ReleaseObject(&tile->gameObject());
  }
}

void MapGenerator::TryCreateGround(GroundPos pos) {
  if (GroundExist(pos)) return;
  const ZoneDef* zone = GetCurrentZone(pos);
  if (!zone) return;
  MapPart* tile = PoolsManager::InstantiatePrefab<MapPart>(zone->groundPrefab.get(), &transform(), glm::vec3(0),
                                                          glm::quat(1, 0, 0, 0), false);
  if (!tile) return;
  tile->transform().SetPosition(CellCentre(pos, groundSize));
  tile->pos = pos;
  ForgetOldProps(*tile);
  if (GroundSurface* surface = tile->GetComponent<GroundSurface>()) surface->Build(*this);
  grounds.push_back(Ref<MapPart>(tile));
  if (spareGroundNodes_.empty()) {
    groundPos.insert(pos);
  } else {
    auto node = std::move(spareGroundNodes_.back());
    spareGroundNodes_.pop_back();
    node.value() = pos;
    groundPos.insert(std::move(node));
  }
  tile->gameObject().SetActive(true);
  TryCreateProps(*tile, *zone);
}

void MapGenerator::RemoveProp(const Ref<GameObject>& prop) {
  GameObject* go = prop.get();
  if (!go) return;
  for (size_t k = props.size(); k-- > 0;)
    if (props[k] == prop) {
      props.erase(props.begin() + long(k));
      break;
    }
  PoolsManager::ReleaseObject(go);
}

void MapGenerator::ForgetOldProps(MapPart& tile) {
  // A tile that went back to its pool along another path than RemoveGrounds (the warm-up
  // emptying the run's container, a section change) still names the props it had then; they
  // went back with it and may stand on other tiles by now. Only a prop still parked under this
  // tile and in use is this tile's to return.
  auto forget = [&tile](const Ref<GameObject>& prop) {
    GameObject* old = prop.get();
    if (!old) return;
    const PooledObject* pooled = old->GetComponent<PooledObject>();
    if (old->transform().parent() == &tile.transform() && (!pooled || pooled->Used())) PoolsManager::ReleaseObject(old);
  };
  forget(tile.currentProp);
  for (const Ref<GameObject>& prop : tile.moreProps) forget(prop);
  tile.currentProp = nullptr;
  tile.moreProps.clear();
}

void MapGenerator::TryCreateProps(MapPart& tile, const ZoneDef& zone) {
  if (zone.propsPool.empty()) return;
  // A generator of the cell's own, seeded from the run's noise offset: the same seed puts the
  // same props on the same cell whatever path the target took, and the run's draws are untouched.
  const uint32_t seed = uint32_t(tile.pos.x) * 73856093u ^ uint32_t(tile.pos.y) * 19349663u ^
                        uint32_t(int(randomNoiseDelta.x)) * 83492791u ^ uint32_t(int(randomNoiseDelta.y));
  SeededRandom cellRandom(int(seed & 0x7FFFFFFFu));
  const int zoneIndex = int(&zone - zones.data());
  const glm::vec2 centre(float(tile.pos.x), float(tile.pos.y));
  // Where each placed prop stands on the tile (x, z) and how far it reaches (w).
  glm::vec3 placed[kMaxPropsPerTile];
  int count = 0;
  const int wanted = std::clamp(propsPerTile, 1, kMaxPropsPerTile);
  for (int slot = 0; slot < wanted; ++slot) {
    // The ground off the tile's centre may already be the next zone's: a prop goes where all
    // of it stands in its own zone and clear of the tile's other props, drawn again a few times
    // (smaller props fit near shores), else the slot stays empty. An empty draw is a choice.
    for (int attempt = 0; attempt < propPlacementTries; ++attempt) {
      const PropDef prop = RandomPoolUtils::DrawElementFromPool<PropPoolElem, PropDef>(cellRandom, zone.propsPool);
      GameObject* prefab = prop.prefab.get();
      if (!prefab) break;
      // One draw per statement, so that every compiler draws x before z.
      const float offsetX = RandomExtensions::MinMax(cellRandom, -prop.randomDelta, prop.randomDelta);
      const float offsetZ = RandomExtensions::MinMax(cellRandom, -prop.randomDelta, prop.randomDelta);
      glm::vec3 offset(offsetX, 0, offsetZ);
      const float yaw = RandomExtensions::MinMax(cellRandom, 0.0f, 360.0f);
      const float radius = prop.footprint >= 0 ? prop.footprint : PropRadius(*prefab);
      auto clear = [&](const glm::vec3& at) {
        for (int k = 0; k < count; ++k)
          if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(placed[k].x, placed[k].z)) < radius + placed[k].y)
            return false;
        return true;
      };
      if (!clear(offset) || !PropFits(centre + LocalToCell(offset), radius, zoneIndex)) {
        // The first prop may fall back on the centre, which is always of the tile's zone.
        offset = glm::vec3(0);
        if (count > 0 || !PropFits(centre, radius, zoneIndex)) continue;
      }
      const float height = sampler_.At(centre + LocalToCell(offset)).height;
      Transform* instance = PoolsManager::InstantiatePrefab<Transform>(
          &prefab->transform(), &tile.transform(), glm::vec3(offset.x, height, offset.z), Euler({0, yaw, 0}), true);
      if (!instance) return;
      const Ref<GameObject> ref(&instance->gameObject());
      if (!tile.currentProp) tile.currentProp = ref;
      else tile.moreProps.push_back(ref);
      props.push_back(ref);
      placed[count++] = glm::vec3(offset.x, radius, offset.z);
      break;
    }
  }
}

float MapGenerator::PropRadius(const GameObject& prefab) {
  const MeshFilter* filter = prefab.GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
  if (!mesh) return 0;
  const glm::vec3 scale = prefab.transform().localScale();
  const Bounds& b = mesh->bounds();
  const float x = std::max(std::fabs(b.min.x), std::fabs(b.max.x)) * std::fabs(scale.x);
  const float z = std::max(std::fabs(b.min.z), std::fabs(b.max.z)) * std::fabs(scale.z);
  return std::hypot(x, z);
}

bool MapGenerator::PropFits(glm::vec2 cell, float radius, int zone) const {
  if (sampler_.At(cell).zone != zone) return false;
  if (radius <= 0) return true;
  // Its rim may reach over the neighbouring zones of its group (flowers under the first pines),
  // never over the other group (trees in the water). Checked half a triangle further out: a
  // triangle takes the zone of its corners, so a zone may be drawn a little past its contour.
  const GroundSurface* own = sampler_.Surface(zone);
  const int group = own ? own->propGroup : 0;
  const float rim = LocalToCell(glm::vec3(radius + propRimMargin, 0, 0)).x;
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * kPi / 4.0f;
    const int other = sampler_.At(cell + rim * glm::vec2(std::cos(a), std::sin(a))).zone;
    if (other == zone) continue;
    const GroundSurface* look = sampler_.Surface(other);
    if (!own || !look || look->propGroup != group) return false;
  }
  return true;
}

GroundPos MapGenerator::WorldToGroundPos(const glm::vec3& worldPos) const {
  if (groundSize <= 0) return {};
  const float half = float(groundSize / 2);
  const glm::vec3 origin = transform().position();
  return {AxisCell(worldPos.x - origin.x, half, groundSize), AxisCell(worldPos.z - origin.z, half, groundSize)};
}

const MapGenerator::ZoneDef* MapGenerator::GetCurrentZone(GroundPos pos) const {
  if (zones.empty()) return nullptr;
  return &zones[size_t(GetZoneIndex(GetPerlinVal(pos)))];
}

int MapGenerator::GetZoneIndex(float noise) const {
  for (size_t i = 0; i < zones.size(); ++i)
    if (zones[i].valMax >= noise) return int(i);
  return 0;
}

float MapGenerator::GetPerlinVal(GroundPos pos) const { return GetPerlinValAt(glm::vec2(float(pos.x), float(pos.y))); }

float MapGenerator::GetPerlinValAt(glm::vec2 cell) const {
  const float base = PerlinNoise((randomNoiseDelta.x + cell.x) * noiseScale, (randomNoiseDelta.y + cell.y) * noiseScale);
  if (noiseDetailAmount == 0.0f) return base;
  return Clamp01(base + noiseDetailAmount * (GetDetailAt(cell) - 0.5f));
}

float MapGenerator::GetDetailAt(glm::vec2 cell) const {
  // Shifted off the first octave's lattice, where both would be 0.5 together.
  const float f = noiseScale * noiseDetailScale;
  return PerlinNoise((randomNoiseDelta.x + cell.x) * f + 57.31f, (randomNoiseDelta.y + cell.y) * f + 23.17f);
}

}  // namespace sky
