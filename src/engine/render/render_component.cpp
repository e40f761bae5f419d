/*
 * Gives a renderer its own copies of shared materials, slot by slot. Asking for a slot's material
 * puts a copy into `materials` and the same pointer into `instances_`, so the two agreeing marks a
 * slot as already copied.
 */
#include "engine/render/render_component.h"

namespace sky {

void RenderComponent::Reflect(TypeBuilder<RenderComponent>& t) {
  t.Field("materials", &RenderComponent::materials)
      .Field("sortingOrder", &RenderComponent::sortingOrder)
      .Field("sortingLayerName", &RenderComponent::sortingLayerName);
}

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials.empty()) materials.push_back(std::move(m));
  else materials[0] = std::move(m);
}

Material* RenderComponent::InstanceAt(size_t slot) {
  if (slot >= materials.size() || !materials[slot]) return nullptr;
  if (instances_.size() < materials.size()) instances_.resize(materials.size());
  // A slot that was given another material no longer matches its recorded copy, so it is copied
  // afresh.
  if (instances_[slot] != materials[slot]) {
    auto copy = std::make_shared<Material>(*materials[slot]);
    copy->name = materials[slot]->name + " (Instance)";
    instances_[slot] = copy;
    materials[slot] = std::move(copy);
  }
  return materials[slot].get();
}

Material* RenderComponent::material() { return InstanceAt(0); }

std::vector<Material*> RenderComponent::GetMaterials() {
  std::vector<Material*> out;
  // Empty slots give null entries, which keeps the indices in step with `materials`.
  for (size_t i = 0; i < materials.size(); ++i) out.push_back(InstanceAt(i));
  return out;
}

}  // namespace sky
