#include "world/map_generator.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/perlin.h"
#include "engine/math/quaternion_math.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/random/random_extensions.h"
#include "toolkit/random/random_pool_utils.h"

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

void MapGenerator::Reflect(TypeBuilder<MapGenerator>& t) {
  t.Field("groundSize", &MapGenerator::groundSize, Range(1, kMaxGroundSize))
      .Field("groundConstructionRange", &MapGenerator::groundConstructionRange, Range(0, kMaxGroundRange))
      .Field("groundDestructionRange", &MapGenerator::groundDestructionRange, Range(0, kMaxGroundRange))
      .Field("partsConstructionRange", &MapGenerator::partsConstructionRange, Range(0, kMaxGroundRange))
      .Field("noiseScale", &MapGenerator::noiseScale)
      .Field("zones", &MapGenerator::zones);
  t.Validate(+[](const MapGenerator& g, LoadContext& ctx) {
    if (g.zones.empty()) {
      LoadContext::Scope s(ctx, "zones");
      ctx.Error("expected at least one zone");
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
  RemoveGrounds(grounds);
  GenerateGrounds();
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
    groundPos.erase(tile->pos);
    for (size_t k = grounds.size(); k-- > 0;)
      if (grounds[k] == list[i]) {
        grounds.erase(grounds.begin() + long(k));
        break;
      }
    if (GameObject* prop = tile->currentProp.get()) {
      for (size_t k = props.size(); k-- > 0;)
        if (props[k] == prop) {
          props.erase(props.begin() + long(k));
          break;
        }
      PoolsManager::ReleaseObject(prop);
    }
    tile->currentProp = nullptr;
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
  grounds.push_back(Ref<MapPart>(tile));
  groundPos.insert(pos);
  tile->gameObject().SetActive(true);
  TryCreateProp(*tile, *zone);
}

void MapGenerator::TryCreateProp(MapPart& tile, const ZoneDef& zone) {
  if (zone.propsPool.empty()) return;
  // A generator of the cell's own, seeded from the run's noise offset: the same seed puts the
  // same prop on the same cell whatever path the target took, and the run's draws are untouched.
  const uint32_t seed = uint32_t(tile.pos.x) * 73856093u ^ uint32_t(tile.pos.y) * 19349663u ^
                        uint32_t(int(randomNoiseDelta.x)) * 83492791u ^ uint32_t(int(randomNoiseDelta.y));
  SeededRandom cellRandom(int(seed & 0x7FFFFFFFu));
  const PropDef prop = RandomPoolUtils::DrawElementFromPool<PropPoolElem, PropDef>(cellRandom, zone.propsPool);
  GameObject* prefab = prop.prefab.get();
  if (!prefab) return;
  const float dx = RandomExtensions::MinMax(cellRandom, -prop.randomDelta, prop.randomDelta);
  const float dz = RandomExtensions::MinMax(cellRandom, -prop.randomDelta, prop.randomDelta);
  const float yaw = RandomExtensions::MinMax(cellRandom, 0.0f, 360.0f);
  Transform* instance = PoolsManager::InstantiatePrefab<Transform>(&prefab->transform(), &tile.transform(),
                                                                  glm::vec3(dx, 0, dz), Euler({0, yaw, 0}), true);
  if (!instance) return;
  tile.currentProp = Ref<GameObject>(&instance->gameObject());
  props.push_back(tile.currentProp);
}

GroundPos MapGenerator::WorldToGroundPos(const glm::vec3& worldPos) const {
  if (groundSize <= 0) return {};
  const float half = float(groundSize / 2);
  const glm::vec3 origin = transform().position();
  return {AxisCell(worldPos.x - origin.x, half, groundSize), AxisCell(worldPos.z - origin.z, half, groundSize)};
}

const MapGenerator::ZoneDef* MapGenerator::GetCurrentZone(GroundPos pos) const {
  if (zones.empty()) return nullptr;
  const float n = GetPerlinVal(pos);
  for (const ZoneDef& z : zones)
    if (z.valMax >= n) return &z;
  return &zones.front();
}

float MapGenerator::GetPerlinVal(GroundPos pos) const {
  return PerlinNoise((randomNoiseDelta.x + float(pos.x)) * noiseScale, (randomNoiseDelta.y + float(pos.y)) * noiseScale);
}

}  // namespace sky
