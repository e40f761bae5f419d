#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <unordered_set>
#include <vector>

#include "core/core_behaviour.h"
#include "engine/math/seeded_random.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"
#include "engine/render/render_settings.h"
#include "toolkit/random/random_pool_element.h"
#include "world/ground_pos.h"
#include "world/ground_sampler.h"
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
    // How far the prop stands on the ground around its origin, which must all be of its zone's
    // group; below 0, as far as its mesh reaches (a palm's trunk stands, its leaves overhang).
    float footprint = -1;
    static void Reflect(TypeBuilder<PropDef>& t);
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
  // A finer second octave added to the noise (none by default): it frays coastlines and breaks
  // up wide stretches of one zone, and shapes the bumps of the ground.
  float noiseDetailScale = 3.0f;   // its frequency, relative to noiseScale
  float noiseDetailAmount = 0.0f;  // its weight
  std::vector<ZoneDef> zones;  // in increasing order of valMax
  static constexpr int kMaxPropsPerTile = MapPart::kMaxProps;
  int propsPerTile = 1;         // props drawn for each tile, each placed on its own
  int propPlacementTries = 4;   // draws of one prop before its place stays bare
  float propRimMargin = 1.0f;   // world units added around a prop when checking its ground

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

  void OnDisable() override;

  void UpdateGrounds();
  void CleanGrounds();
  void GenerateGrounds();
  // Walks the list backwards; passing `grounds` itself removes every tile.
  void RemoveGrounds(const std::vector<Ref<MapPart>>& groundsToRemove);
  void TryCreateGround(GroundPos pos);
  bool GroundExist(GroundPos pos) const { return groundPos.count(pos) != 0; }
  // The disc of the world the built tiles surely cover, and their heights; radius 0 when none.
  GroundCover BuiltGroundCover() const;

  GroundPos WorldToGroundPos(const glm::vec3& worldPos) const;
  glm::vec3 GroundPosToLocal(GroundPos p) const {
    return glm::vec3(float(p.x * groundSize), 0.0f, float(p.y * groundSize));
  }
  // The first zone whose valMax reaches the cell's noise, else the first zone; null without zones.
  const ZoneDef* GetCurrentZone(GroundPos pos) const;
  float GetPerlinVal(GroundPos pos) const;
  // The same noise anywhere, in cell units (cell (x, y) spans x ± 0.5, y ± 0.5), so the ground
  // can follow it inside tiles; at a cell's centre it is GetPerlinVal. Kept within [0, 1].
  float GetPerlinValAt(glm::vec2 cell) const;
  // The second octave alone at a point, in [0, 1].
  float GetDetailAt(glm::vec2 cell) const;
  // Index in `zones` of the zone a noise value falls in (the first zone when none reaches it).
  int GetZoneIndex(float noise) const;
  glm::vec2 LocalToCell(const glm::vec3& local) const {
    return glm::vec2(local.x, local.z) / float(groundSize > 0 ? groundSize : 1);
  }

  // How far a prop reaches from its origin on the ground, from its mesh.
  static float PropRadius(const GameObject& prefab);
  // Whether a prop of that reach set at a point (in cell units) stands in the zone, and on
  // nothing but zones of its group.
  bool PropFits(glm::vec2 cell, float radius, int zone) const;
  // The continuous ground of the zones, as of the last Setup.
  const GroundSampler& Sampler() const { return sampler_; }

  static void Reflect(TypeBuilder<MapGenerator>& t);

 private:
  // Set nodes of removed tiles, reused by the next tiles so that moving over the ground does not
  // allocate one per new tile.
  std::vector<std::unordered_set<GroundPos, GroundPosHash>::node_type> spareGroundNodes_;
  // Room in the run-time lists for every tile the ranges can keep alive, so walking the map
  // does not grow them.
  void ReserveTileLists();
  void ForgetOldProps(MapPart& tile);
  void TryCreateProps(MapPart& tile, const ZoneDef& zone);
  void RemoveProp(const Ref<GameObject>& prop);
  std::vector<Ref<MapPart>> farGrounds_;  // scratch list of CleanGrounds, kept to avoid reallocating
  GroundSampler sampler_;
};

}  // namespace sky
