/*
 * Draws the opaque or the blended share of the mesh batches with instancing. Draw packs the
 * instances of the chosen batches end to end into one buffer, uploads it once, then aims the
 * vertex attributes at each batch's slice. Program and material are set only when they change from
 * the batch before, so the order of the batches decides how many switches are made.
 */
#include "engine/render/mesh_pass.h"

namespace sky {

MeshPass::MeshPass() { glGenBuffers(1, &instanceBuffer_); }
MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

void MeshPass::Draw(RenderContext& ctx, const std::vector<MeshBatch*>& batches, bool blended) {
  std::vector<const MeshBatch*> mine;
  staging_.clear();
  for (const MeshBatch* b : batches) {
    if ((b->queue >= kQueueTransparent) != blended) continue;
    if (b->material->shader().fragmentStage == "sky") continue;  // a sky material only draws as the sky
    mine.push_back(b);
    staging_.insert(staging_.end(), b->instances.begin(), b->instances.end());
  }
  if (mine.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(MeshInstanceData)), staging_.data(),
               GL_STREAM_DRAW);

  const GlProgram* current = nullptr;
  const Material* bound = nullptr;
  size_t first = 0;
  for (const MeshBatch* b : mine) {
    const size_t count = b->instances.size();
    GlProgram* program = ctx.ProgramFor("mesh", *b->material);
    if (program) {
      if (program != current) {
        ctx.Use(*program);
        current = program;
        // A new program needs its material bound again, even if the material is the same as
        // before.
        bound = nullptr;
      }
      if (b->material != bound) {
        ctx.BindMaterial(*program, *b->material);
        ctx.ApplyState(*b->material);
        bound = b->material;
      }
      const GpuMeshCache::Entry& gpu = ctx.meshes.Get(*b->mesh, instanceBuffer_, ctx.frame);
      glBindVertexArray(gpu.vao);
      // The pointer calls below record whichever buffer is bound here, and binding a vertex array
      // does not restore that binding.
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      const GLsizei stride = sizeof(MeshInstanceData);
      // The slice is chosen by byte offset: after batches of 10 and 5 instances, the third starts
      // at instance 15.
      const size_t base = first * sizeof(MeshInstanceData);
      for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(GLuint(4 + c), 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + size_t(c) * 16));
      for (int c = 0; c < 3; ++c)
        glVertexAttribPointer(GLuint(8 + c), 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(MeshInstanceData, normal) + size_t(c) * 16));
      glDrawElementsInstanced(GL_TRIANGLES, GLsizei(b->subMesh.indexCount), GL_UNSIGNED_INT,
                              (void*)(size_t(b->subMesh.indexStart) * sizeof(uint32_t)), GLsizei(count));
      ctx.stats->drawCalls++;
      ctx.stats->instances += int(count);
      ctx.stats->meshTriangles += int64_t(b->subMesh.indexCount / 3) * int64_t(count);
    }
    // Also advanced for a batch without a program, since its instances are in the buffer too.
    first += count;
  }
  glBindVertexArray(0);
}

}  // namespace sky
