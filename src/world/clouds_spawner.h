#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "world/cloud.h"

namespace sky {

// Fills a box centred on itself with cloud puffs at creation, in patches where 2D noise over
// the ground plane is high: a grid of samples `stepDelta` apart, a patch of minCount..maxCount
// puffs within maxRadius of each sample above minSpawnNoiseVal, every puff at the spawner's
// height. Puffs are plain children (not pooled); the spawner is scenery and counts nothing.
class CloudsSpawner : public Component {
 public:
  // The most samples one box may take (a box is size.x / stepDelta by size.z / stepDelta).
  static constexpr double kMaxSamples = 1000000;

  // Authored.
  glm::vec3 size{100, 0, 100};
  float stepDelta = 10;
  float noiseScale = 0.05f;
  float minSpawnNoiseVal = 0.6f;
  Ref<Cloud> partPrefab;
  float maxRadius = 4;
  int minCount = 1;
  int maxCount = 3;
  float partScaleMin = 1;
  float partScaleMax = 2;
  Ref<Transform> prefab;  // unused
  int partsPerArea = 0;   // unused

  glm::vec2 randomNoiseDelta{0};  // run-time: noise offset drawn at creation

  float GetPerlinVal(const glm::vec3& pos) const;
  void SpawnGroup(const glm::vec3& center);
  Cloud* SpawnPart(const glm::vec3& pos);
  // The samples of the grid, in filling order (x outer, z inner), at the box bottom.
  void Fill();

  void Awake() override { Fill(); }

  static void Reflect(TypeBuilder<CloudsSpawner>& t);
};

}  // namespace sky
