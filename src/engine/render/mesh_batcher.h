#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace sky {

class World;

// Per-instance data of an instanced mesh draw: the model matrix, then the normal matrix as
// three columns padded to four floats (28 floats).
struct MeshInstanceData {
  float model[16];
  float normal[12];
};

// Every visible mesh renderer slot sharing one mesh, sub-mesh and material.
struct MeshBatch {
  const Mesh* mesh = nullptr;
  SubMesh subMesh;
  Material* material = nullptr;
  int queue = 0;
  int sortingOrder = 0;
  float farthest = 0;  // distance along the view of the farthest instance
  std::vector<MeshInstanceData> instances;
};

// Gathers the enabled mesh renderers of a world into instanced batches for one camera:
// frustum-culled by their mesh bounds, opaque batches first (by queue, then shader and
// material to spare state changes), then blended ones (by queue, sorting order, far to near).
// CPU only, so it is testable without GL.
class MeshBatcher {
 public:
  void Collect(const World& world, const Frustum& frustum, const glm::vec3& cameraPos,
               const glm::vec3& cameraForward);
  const std::vector<MeshBatch*>& batches() const { return ordered_; }
  int instanceCount() const { return instanceCount_; }

 private:
  struct Key {
    uint64_t mesh;
    uint32_t subMesh;
    const Material* material;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<uint64_t>()(k.mesh) ^ (std::hash<const void*>()(k.material) << 1) ^ (size_t(k.subMesh) << 7);
    }
  };
  std::unordered_map<Key, MeshBatch, KeyHash> byKey_;
  std::vector<MeshBatch*> ordered_;
  int instanceCount_ = 0;
};

}  // namespace sky
