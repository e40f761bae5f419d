#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>

namespace sky {

class Collider;
class GameObject;

// Queries and settings of the physics, acting on the current World.
class Physics {
 public:
  static constexpr uint32_t kAllLayers = ~0u;

  // Fills `results` with the enabled colliders (triggers too) of the layers in `layerMask`
  // that touch the sphere, nearest centre first (ties in creation order), and returns how
  // many it wrote: never more than the buffer holds. Allocates nothing once warmed up.
  static int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::span<Collider*> results);
  // The same list with only the colliders whose object `keep` accepts: what filtering the list
  // above afterwards gives (a full buffer still takes the nearest of all before the filter),
  // but the ones refused are never sorted. For callers that want few of many, such as blasts.
  using ObjectFilter = bool (*)(const GameObject& owner);
  static int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::span<Collider*> results,
                           ObjectFilter keep);

  // On (the default), every query first brings moved transforms into the physics. Off,
  // queries see the positions of the last fixed step (or of the last SyncTransforms).
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
  static void SyncTransforms();

  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace sky
