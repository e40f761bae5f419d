#pragma once
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "combat/aim_target.h"
#include "core/core_behaviour.h"
#include "engine/math/seeded_random.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"

namespace sky {

class Collider;

// The target list of one plane (or homing projectile), shared by all its weapons: once per
// frame it collects the AimTargets around it in rings 5 units apart, stopping at the first ring
// that brings the list to targetResultsCount entries. A target seen again in a larger ring is
// listed again. Nothing is allocated per frame once the lists have grown.
class AimHelper : public CoreBehaviour {
 public:
  static constexpr int kResultsSize = 512;
  static constexpr float kRingStep = 5;

  // Authored.
  float maxRadius = 0;  // outer limit of the rings
  int targetResultsCount = 2;

  // Run-time.
  std::vector<Ref<AimTarget>> inRangeAis;  // this frame's candidates, in discovery order
  std::array<Collider*, kResultsSize> results{};
  uint32_t aiLayer = 0;  // "Ai" and "AiBullet", set at creation
  bool isFindingTarget = true;
  SeededRandom random{0};  // reseeded from Random at creation
  std::vector<AimTarget*> tmpAis;

  // The candidate with the lowest squared distance reduced by its squared radius, below
  // maxDist squared and (maxAngle >= 0) strictly inside the cone around `forward`; ties keep
  // the earlier one. Empty while not finding targets.
  AimTarget* GetNearestTarget(const glm::vec3& center, float maxDist, float maxAngle, const glm::vec3& forward) const;
  // One candidate in range picked at random with this helper's generator.
  AimTarget* GetRandomAi(const glm::vec3& center, float maxDist);
  void SetFindTarget(bool findTarget) { isFindingTarget = findTarget; }
  // Rebuilds the candidate list (every frame).
  void FindTargets();

  void Awake() override;
  void Update() override { FindTargets(); }

  static void Reflect(TypeBuilder<AimHelper>& t);
};

}  // namespace sky
