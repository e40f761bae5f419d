#include "combat/aim_helper.h"

#include <algorithm>
#include <limits>
#include <glm/geometric.hpp>

#include "combat/combat_checks.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace sky {
namespace {

float Score(const AimTarget& target, const glm::vec3& d) {
  const float r = target.GetCollisionRadius();
  return glm::dot(d, d) - r * r;
}

}  // namespace

void AimHelper::Awake() {
  aiLayer = Layers::Mask({"Ai", "AiBullet"});
  // Drawn from the engine's source, so that a run given a seed picks the same targets again.
  random = SeededRandom(Random::Range(0, std::numeric_limits<int>::max()));
}

void AimHelper::FindTargets() {
  inRangeAis.clear();
  if (!isFindingTarget) return;
  // The rings stop once the list holds targetResultsCount, and each adds at most a buffer's
  // worth: room for that once, so that a crowd bigger than any before never grows the list.
  const size_t most = size_t(std::max(targetResultsCount, 0)) + kResultsSize;
  if (inRangeAis.capacity() < most) inRangeAis.reserve(most);
  const glm::vec3 center = transform().position();
  for (float r = kRingStep; r <= maxRadius;) {
    const int n = Physics::OverlapSphere(center, r, aiLayer, results);
    for (int i = 0; i < n; ++i)
      if (AimTarget* target = results[size_t(i)]->GetComponentInParent<AimTarget>()) inRangeAis.emplace_back(target);
    r += kRingStep;
    if (int(inRangeAis.size()) >= targetResultsCount) break;
  }
}

AimTarget* AimHelper::GetNearestTarget(const glm::vec3& center, float maxDist, float maxAngle,
                                       const glm::vec3& forward) const {
  if (!isFindingTarget) return nullptr;
  AimTarget* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  const float maxDistSq = maxDist * maxDist;
  for (const Ref<AimTarget>& ref : inRangeAis) {
    AimTarget* candidate = ref.get();
    if (!candidate) continue;
    const glm::vec3 d = candidate->transform().position() - center;
    const float score = Score(*candidate, d);
    const bool inCone = maxAngle < 0 || Angle(d, forward) < maxAngle;
    const bool better = score < maxDistSq && (!best || score < bestScore);
    if (better && inCone) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}

AimTarget* AimHelper::GetRandomAi(const glm::vec3& center, float maxDist) {
  if (!isFindingTarget) return nullptr;
  tmpAis.clear();
  const float maxDistSq = maxDist * maxDist;
  for (const Ref<AimTarget>& ref : inRangeAis)
    if (AimTarget* candidate = ref.get(); candidate && Score(*candidate, candidate->transform().position() - center) < maxDistSq)
      tmpAis.push_back(candidate);
  if (tmpAis.empty()) return nullptr;
  return tmpAis[size_t(random.Next(int(tmpAis.size())))];
}

void AimHelper::Reflect(TypeBuilder<AimHelper>& t) {
  t.template Base<CoreBehaviour>();
  t.Field("maxRadius", &AimHelper::maxRadius).Field("targetResultsCount", &AimHelper::targetResultsCount);
  t.Validate(+[](const AimHelper& h, LoadContext& ctx) {
    // The ring search makes one physics query per 5 units of radius.
    combat_checks::Range(ctx, "maxRadius", h.maxRadius, 0, 500);
    combat_checks::Count(ctx, "targetResultsCount", h.targetResultsCount, 1, kResultsSize);
  });
}

}  // namespace sky
