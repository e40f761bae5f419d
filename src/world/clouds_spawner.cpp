#include "world/clouds_spawner.h"

#include <cmath>

#include "engine/math/perlin.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/random.h"
#include "engine/object/world.h"
#include "toolkit/random/velmora_random.h"

namespace sky {
namespace {

constexpr int kNoiseOffsetRange = 10000000;
constexpr double kNoisePeriod = 256.0;  // the noise repeats every 256 units on each axis

// (v + offset) x scale, brought into one period of the noise: equal noise, and no float
// rounding of the large offset.
float NoiseCoordinate(float v, float offset, float scale) {
  const double u = (double(v) + double(offset)) * double(scale);
  return float(u - kNoisePeriod * std::floor(u / kNoisePeriod));
}

}  // namespace

float CloudsSpawner::GetPerlinVal(const glm::vec3& pos) const {
  return PerlinNoise(NoiseCoordinate(pos.x, randomNoiseDelta.x, noiseScale),
                     NoiseCoordinate(pos.z, randomNoiseDelta.y, noiseScale));
}

void CloudsSpawner::Fill() {
  // One draw per statement: the order of a call's arguments is the compiler's, and a seeded run
  // must draw x before y on every build.
  const float noiseX = float(VelmoraRandom::MinMax(-kNoiseOffsetRange, kNoiseOffsetRange));
  const float noiseY = float(VelmoraRandom::MinMax(-kNoiseOffsetRange, kNoiseOffsetRange));
  randomNoiseDelta = glm::vec2(noiseX, noiseY);
  const glm::vec3 centre = transform().position();
  const glm::vec3 min = centre - size * 0.5f;
  const glm::vec3 max = centre + size * 0.5f;
  // Counted steps from the minimum: the same columns as adding stepDelta over and over,
  // without the drift of repeated float additions.
  for (int i = 0;; ++i) {
    const float x = min.x + float(i) * stepDelta;
    if (!(x < max.x)) break;
    for (int j = 0;; ++j) {
      const float z = min.z + float(j) * stepDelta;
      if (!(z < max.z)) break;
      const glm::vec3 sample(x, min.y, z);
      if (GetPerlinVal(sample) > minSpawnNoiseVal) SpawnGroup(sample);
    }
  }
}

void CloudsSpawner::SpawnGroup(const glm::vec3& center) {
  const int count = VelmoraRandom::MinMax(minCount, maxCount);
  const float height = transform().position().y;
  for (int k = 0; k < count; ++k) {
    const glm::vec3 p = Random::InsideUnitSphere();
    SpawnPart(glm::vec3(center.x + maxRadius * p.x, height, center.z + maxRadius * p.z));
  }
}

Cloud* CloudsSpawner::SpawnPart(const glm::vec3& pos) {
  const Cloud* source = partPrefab.get();
  if (!source) return nullptr;
  Cloud* part = world().Instantiate(*source, &transform());
  if (!part) return nullptr;
  Transform& t = part->transform();
  t.SetPosition(pos);
  t.SetLocalScale(glm::vec3(VelmoraRandom::MinMax(partScaleMin, partScaleMax)));
  t.SetLocalRotation(Euler(0, float(VelmoraRandom::MinMax(0, 360)), 0));
  return part;
}

void CloudsSpawner::Reflect(TypeBuilder<CloudsSpawner>& t) {
  t.Field("size", &CloudsSpawner::size).Field("stepDelta", &CloudsSpawner::stepDelta);
  t.Field("noiseScale", &CloudsSpawner::noiseScale).Field("minSpawnNoiseVal", &CloudsSpawner::minSpawnNoiseVal);
  t.Field("partPrefab", &CloudsSpawner::partPrefab).Field("maxRadius", &CloudsSpawner::maxRadius);
  t.Field("minCount", &CloudsSpawner::minCount).Field("maxCount", &CloudsSpawner::maxCount);
  t.Field("partScaleMin", &CloudsSpawner::partScaleMin).Field("partScaleMax", &CloudsSpawner::partScaleMax);
  t.Field("prefab", &CloudsSpawner::prefab).Field("partsPerArea", &CloudsSpawner::partsPerArea);
  t.Validate(+[](const CloudsSpawner& s, LoadContext& ctx) {
    auto error = [&](const char* field, const std::string& message) {
      LoadContext::Scope scope(ctx, field);
      ctx.Error(message);
    };
    // The grid and the patches drive loops and object creation.
    if (!(s.stepDelta > 0) || !std::isfinite(s.stepDelta)) {
      error("stepDelta", "expected a spacing above 0");
    } else if (!std::isfinite(s.size.x) || !std::isfinite(s.size.z) || s.size.x < 0 || s.size.z < 0) {
      error("size", "expected a box of finite, non-negative size");
    } else if (std::ceil(double(s.size.x) / s.stepDelta) * std::ceil(double(s.size.z) / s.stepDelta) > kMaxSamples) {
      error("stepDelta", "the box would take more than 1000000 samples; use a wider spacing or a smaller box");
    }
    if (s.minCount < 0 || s.minCount > 100) error("minCount", "expected 0 to 100 puffs per patch");
    if (s.maxCount < s.minCount || s.maxCount > 100) error("maxCount", "expected minCount to 100 puffs per patch");
    if (!std::isfinite(s.noiseScale) || !std::isfinite(s.maxRadius) || !std::isfinite(s.partScaleMin) ||
        !std::isfinite(s.partScaleMax) || !std::isfinite(s.minSpawnNoiseVal))
      ctx.Error("expected finite numbers");
  });
}

}  // namespace sky
