/*
 * Turns each trail of the world into a ribbon facing the camera, with two vertices per point and
 * two triangles per gap between points. All ribbons go into shared lists that are uploaded once;
 * each is then drawn from its own index range with its own material. Trails with fewer than two
 * points add nothing.
 */
#include "engine/render/trail_pass.h"

#include <glm/geometric.hpp>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/live_list.h"
#include "engine/render/material.h"
#include "engine/render/trail_renderer.h"

namespace sky {

void TrailPass::Draw(RenderContext& ctx, const World& world) {
  struct Item {
    const TrailRenderer* trail;
    size_t firstIndex, indexCount;
  };
  std::vector<Item> items;
  vertices_.clear();
  indices_.clear();
  std::vector<glm::vec3> pts;
  std::vector<float> ages;
  for (TrailRenderer* tr : LiveList<TrailRenderer>::Get().items()) {
    if (&tr->world() != &world) continue;
    pts.clear();
    ages.clear();
    for (int i = 0; i < tr->positionCount(); ++i) {
      pts.push_back(tr->points()[size_t(i)].position);
      ages.push_back(tr->AgeFraction(i));
    }
    const glm::vec3 head = tr->transform().position();
    // The ribbon is extended to the object's present position with age 0, so it does not lag
    // behind the last recorded point. The distance test avoids a doubled point, which would make a
    // segment of no length.
    if (tr->emitting && (pts.empty() || glm::distance(pts.back(), head) > 1e-4f)) {
      pts.push_back(head);
      ages.push_back(0.0f);
    }
    if (pts.size() < 2) continue;
    const uint32_t base = uint32_t(vertices_.size());
    const size_t firstIndex = indices_.size();
    for (size_t i = 0; i < pts.size(); ++i) {
      // The direction spans both neighbours, which smooths the bends; the first and last points
      // use their single neighbour.
      const glm::vec3 along = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
      const glm::vec3 toCamera = glm::normalize(ctx.camera.position - pts[i]);
      glm::vec3 side = glm::cross(along, toCamera);
      float len = glm::length(side);
      // Where the trail runs straight at the camera the cross product vanishes, and the camera's
      // right stands in to avoid dividing by nearly zero.
      side = len > 1e-6f ? side / len : ctx.camera.right;
      const float age = ages[i];
      const Color c = tr->colorGradient.Evaluate(age);
      // Without curve keys the width is constant. A multiplier of 0.2 and a curve value of 0.5 put
      // each edge 0.05 from the centre line.
      const float halfWidth = 0.5f * tr->widthMultiplier * (tr->widthCurve.keys.empty() ? 1.0f : tr->widthCurve.Evaluate(age));
      for (int k = 0; k < 2; ++k) {
        const glm::vec3 p = pts[i] + side * (k == 0 ? -halfWidth : halfWidth);
        vertices_.push_back({{p.x, p.y, p.z}, {toCamera.x, toCamera.y, toCamera.z}, {c.r, c.g, c.b, c.a}, {age, float(k)}});
      }
      if (i + 1 < pts.size()) {
        const uint32_t v = base + uint32_t(i) * 2;
        // Point i owns vertices v and v + 1, the next point v + 2 and v + 3. With base 0, i = 1
        // gives triangles 2, 3, 4 and 3, 5, 4.
        indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
      }
    }
    items.push_back({tr, firstIndex, indices_.size() - firstIndex});
  }
  if (items.empty()) return;
  geometry_.Upload(vertices_, indices_);
  for (const Item& item : items) {
    const Material* m = item.trail->sharedMaterial();
    if (!m) m = ctx.defaultParticleMaterial.get();
    if (m->shader().fragmentStage == "sky") continue;
    GlProgram* program = ctx.ProgramFor("strip", *m);
    if (!program) continue;
    ctx.Use(*program);
    ctx.BindMaterial(*program, *m);
    ctx.ApplyState(*m, false);
    geometry_.Draw(item.firstIndex, item.indexCount);
    ctx.stats->drawCalls++;
  }
}

}  // namespace sky
