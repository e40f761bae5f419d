/*
 * Checks how visible mesh renderers are grouped into batches and in which order the batches come.
 * The fixture builds a one-part and a two-part mesh and a camera left where it was made; Add puts
 * a renderer into the world, and Collect derives the frustum from the camera and hands it to the
 * batcher. The batch list reflects the last Collect, so it has to run again after the world
 * changes.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_batcher.h"
#include "engine/render/mesh_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_world.h"

namespace sky {
namespace {

class Batching : public test::TestWorld {
 protected:
  Batching() {
    MeshDesc d;
    MeshPartDesc box;
    MeshPartDesc top;
    // A second sub-mesh gives the two-part mesh two material slots, and so two batches from a
    // single renderer.
    top.submesh = 1;
    top.position = {0, 1, 0};
    d.parts = {box, top};
    twoPart_ = BuildMesh(d);
    d.parts = {box};
    box_ = BuildMesh(d);
    camera_ = Make("Cam")->AddComponent<Camera>();
  }
  MeshRenderer* Add(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> mats, glm::vec3 pos) {
    GameObject* go = Make("R");
    go->transform().SetPosition(pos);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterials(std::move(mats));
    return r;
  }
  void Collect() {
    // Projection times view takes world points to clip space, so the frustum planes come out in
    // world space, where the renderers are.
    Frustum f = Frustum::FromMatrix(camera_->projectionMatrix() * camera_->worldToCameraMatrix());
    batcher_.Collect(*world, f, camera_->transform().position(), camera_->transform().forward());
  }
  std::shared_ptr<Mesh> twoPart_, box_;
  Camera* camera_;
  MeshBatcher batcher_;
};

TEST_F(Batching, RenderersSharingMeshAndMaterialMakeOneBatch) {
  auto lit = Material::Create("Lit"), other = Material::Create("Lit");
  for (int i = 0; i < 5; ++i) Add(box_, {lit}, {float(i) - 2, 0, 20});
  Add(box_, {other}, {0, 2, 20});
  MeshRenderer* own = Add(box_, {lit}, {0, -2, 20});
  // Called for its side effect: the slot now holds a private copy, so this renderer can no longer
  // join the batch of lit.
  own->material();
  Add(box_, {lit}, {0, 0, -20});  // behind the camera: culled
  // A wide thin plate just behind the camera: its bounding sphere reaches into the view, the
  // plate itself does not.
  Add(box_, {lit}, {0, 0, -1})->transform().SetLocalScale({20, 20, 0.1f});
  Collect();
  ASSERT_EQ(batcher_.batches().size(), 3u);
  std::vector<size_t> sizes;
  for (const MeshBatch* b : batcher_.batches()) sizes.push_back(b->instances.size());
  // Sorted because the order of opaque batches is not what is tested. Nine renderers were added
  // and two are culled, which leaves five with lit and one for each of the two other materials.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 5}));
  EXPECT_EQ(batcher_.instanceCount(), 7);
}

TEST_F(Batching, SlotsDrawTheirSubMeshesAndBlendedBatchesComeLastFarFirst) {
  auto body = Material::Create("Lit"), glass = Material::Create("Unlit");
  // The queue alone moves this Unlit material among the blended ones; the renderer using it then
  // lands in both groups, its body slot first and its glass slot at the end.
  glass->SetRenderQueue(kQueueTransparent);
  auto smoke = Material::Create("ParticlesAlpha");
  MeshRenderer* a = Add(twoPart_, {body, glass}, {0, 0, 10});
  MeshRenderer* c = Add(box_, {smoke}, {0, 0, 30});
  Collect();
  const auto& b = batcher_.batches();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0]->material, body.get());
  EXPECT_EQ(b[0]->subMesh.indexStart, 0u);
  EXPECT_EQ(b[1]->material, smoke.get()) << "blended: the farther first";
  EXPECT_EQ(b[2]->material, glass.get());
  EXPECT_EQ(b[2]->subMesh.indexStart, twoPart_->GetSubMesh(1).indexStart);
  // Nothing is kept for renderers that are gone.
  world->DestroyImmediate(&a->gameObject());
  world->DestroyImmediate(&c->gameObject());
  Collect();
  EXPECT_TRUE(batcher_.batches().empty());
}

}  // namespace
}  // namespace sky
