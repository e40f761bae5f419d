/*
 * Rebuilds the draw list for one camera from the list of live renderers. Each renderer that passes
 * the world, mesh and frustum tests adds one instance per filled material slot to the batch found
 * by mesh id, sub-mesh and material. Batches persist between calls in byKey_, while ordered_ holds
 * sorted pointers into that map and is valid until the next Collect.
 */
#include "engine/render/mesh_batcher.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/live_list.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace sky {

void MeshBatcher::Collect(const World& world, const Frustum& frustum, const glm::vec3& cameraPos,
                          const glm::vec3& cameraForward) {
  // Only the instances are cleared, so a batch that is still in use keeps its vector's capacity
  // from frame to frame.
  for (auto& [key, batch] : byKey_) batch.instances.clear();
  instanceCount_ = 0;

  for (MeshRenderer* r : LiveList<MeshRenderer>::Get().items()) {
    if (&r->world() != &world || r->materials.empty()) continue;
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->indexCount() == 0) continue;

    const glm::mat4& model = r->transform().localToWorldMatrix();
    const Bounds& b = mesh->bounds();
    const glm::vec3 center = glm::vec3(model * glm::vec4(b.center(), 1));
    const glm::vec3 extents = b.extents();
    // The model's columns scaled by the local extents give the box's half edges in world space, so
    // a rotated mesh is tested as a rotated box and not as a larger axis-aligned one.
    const glm::vec3 halfEdges[3] = {glm::vec3(model[0]) * extents.x, glm::vec3(model[1]) * extents.y,
                                    glm::vec3(model[2]) * extents.z};
    if (!frustum.IntersectsBox(center, halfEdges)) continue;

    MeshInstanceData data;
    std::memcpy(data.model, &model[0][0], sizeof(data.model));
    // The inverse transpose keeps normals perpendicular to their surfaces under non-uniform scale.
    // It needs an invertible model matrix.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    for (int c = 0; c < 3; ++c) {
      data.normal[c * 4 + 0] = normal[c][0];
      data.normal[c * 4 + 1] = normal[c][1];
      data.normal[c * 4 + 2] = normal[c][2];
      data.normal[c * 4 + 3] = 0;
    }
    const float distance = glm::dot(center - cameraPos, cameraForward);

    for (size_t slot = 0; slot < r->materials.size(); ++slot) {
      Material* m = r->materials[slot].get();
      if (!m) continue;
      const SubMesh sub = mesh->GetSubMesh(int(slot));
      if (sub.indexCount == 0) continue;
      // Clamped as GetSubMesh clamps, so the key matches the range drawn: with two sub-meshes,
      // slots 1, 2 and 3 all get index 1 and share a batch if their material is the same.
      const uint32_t subIndex = uint32_t(std::min<size_t>(slot, size_t(mesh->subMeshCount() - 1)));
      MeshBatch& batch = byKey_[Key{mesh->id(), subIndex, m}];
      // The first instance of a frame refreshes the batch, since a kept entry may carry an old
      // queue and last frame's farthest distance.
      if (batch.instances.empty()) {
        batch.mesh = mesh;
        batch.subMesh = sub;
        batch.material = m;
        batch.queue = m->renderQueue();
        batch.sortingOrder = r->sortingOrder;
        batch.farthest = distance;
      }
      batch.farthest = std::max(batch.farthest, distance);
      batch.instances.push_back(data);
      ++instanceCount_;
    }
  }

  ordered_.clear();
  for (auto it = byKey_.begin(); it != byKey_.end();) {
    // A batch left empty this frame may name a mesh or material that is gone: forget it.
    if (it->second.instances.empty()) {
      it = byKey_.erase(it);
      continue;
    }
    // Erasing other entries of an unordered_map leaves this address valid, so pointers can be
    // collected during the sweep.
    ordered_.push_back(&it->second);
    ++it;
  }
  std::sort(ordered_.begin(), ordered_.end(), [](const MeshBatch* a, const MeshBatch* b) {
    const bool ta = a->queue >= kQueueTransparent, tb = b->queue >= kQueueTransparent;
    if (ta != tb) return !ta;
    if (a->queue != b->queue) return a->queue < b->queue;
    if (ta) {
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      return a->farthest > b->farthest;
    }
    // Addresses give no meaningful order, but they put batches with equal state next to each
    // other.
    if (&a->material->shader() != &b->material->shader()) return &a->material->shader() < &b->material->shader();
    if (a->material != b->material) return a->material < b->material;
    return a->mesh->id() < b->mesh->id();
  });
}

}  // namespace sky
