#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <unordered_set>
#include <vector>

#include "core/core_behaviour.h"
#include "engine/math/seeded_random.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"
#include "toolkit/random/random_pool_element.h"
#include "world/ground_pos.h"
#include "world/map_part.h"

namespace sky {

// Keeps a square grid of pooled ground tiles alive around a target. A cell's tile comes from
// its zone, picked from Perlin noise shifted by an offset drawn from the run's generator, so a
// seed fixes the terrain.
class MapGenerator : public CoreBehaviour {
 public:
  static constexpr int kMaxGroundSize = 1000;
  static constexpr int kMaxGroundRange = 10000;
  static constexpr int kMaxCellsInRange = 32;  // ranges of up to 32 cells: at most about 3300 tiles

  struct PropDef {
    Ref<GameObject> prefab;
    float randomDelta = 0;  // how far from the tile centre the prop may stand, on x and z
    static void Reflect(TypeBuilder<PropDef>& t) {
      t.Field("prefab", &PropDef::prefab).Field("randomDelta", &PropDef::randomDelta);
    }
  };
  struct PropPoolElem : RandomPoolElement<PropDef> {
    static void Reflect(TypeBuilder<PropPoolElem>& t) { t.template Base<RandomPoolElement<PropDef>>(); }
  };
  struct ZoneDef {
    float valMax = 1;  // upper noise bound of the zone, inclusive
    Ref<MapPart> groundPrefab;
    std::vector<PropPoolElem> propsPool;
    static void Reflect(TypeBuilder<ZoneDef>& t) {
      t.Field("valMax", &ZoneDef::valMax).Field("groundPrefab", &ZoneDef::groundPrefab).Field("propsPool", &ZoneDef::propsPool);
    }
  };

  // Authored.
  int groundSize = 20;
  int groundConstructionRange = 60;
  int groundDestructionRange = 80;
  int partsConstructionRange = 60;  // reserved
  float noiseScale = 0.1f;
  std::vector<ZoneDef> zones;  // in increasing order of valMax

  // Run-time.
  std::vector<Ref<MapPart>> grounds;  // live tiles in creation order
  std::unordered_set<GroundPos, GroundPosHash> groundPos;
  std::vector<Ref<GameObject>> props;
  Ref<Transform> target;
  GroundPos targetPos;
  glm::vec2 randomNoiseDelta{0};

  // Follows `target` from now on; draws the noise offset from `random` and rebuilds the grid.
  void Setup(Transform* newTarget, SeededRandom& random);
  void Update() override;

  void UpdateGrounds();
  void CleanGrounds();
  void GenerateGrounds();
  // Walks the list backwards; passing `grounds` itself removes every tile.
  void RemoveGrounds(const std::vector<Ref<MapPart>>& groundsToRemove);
  void TryCreateGround(GroundPos pos);
  bool GroundExist(GroundPos pos) const { return groundPos.count(pos) != 0; }

  GroundPos WorldToGroundPos(const glm::vec3& worldPos) const;
  glm::vec3 GroundPosToLocal(GroundPos p) const {
    return glm::vec3(float(p.x * groundSize), 0.0f, float(p.y * groundSize));
  }
  // The first zone whose valMax reaches the cell's noise, else the first zone; null without zones.
  const ZoneDef* GetCurrentZone(GroundPos pos) const;
  float GetPerlinVal(GroundPos pos) const;

  static void Reflect(TypeBuilder<MapGenerator>& t);

 private:
  void TryCreateProp(MapPart& tile, const ZoneDef& zone);
  std::vector<Ref<MapPart>> farGrounds_;  // scratch list of CleanGrounds, kept to avoid reallocating
};

}  // namespace sky
