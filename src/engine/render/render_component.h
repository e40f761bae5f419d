#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/material.h"

namespace sky {

// Base of the components that draw with materials (mesh renderers, particle systems, trails).
// `materials` holds shared materials: recolouring one changes every renderer that has it.
// material() makes this renderer's own copy of the first slot on first use.
class RenderComponent : public Component {
 public:
  std::vector<std::shared_ptr<Material>> materials;  // authored: material ids
  int sortingOrder = 0;                              // among blended draws of one queue
  std::string sortingLayerName = "Default";

  Material* sharedMaterial() const { return materials.empty() ? nullptr : materials[0].get(); }
  std::shared_ptr<Material> sharedMaterialPtr() const { return materials.empty() ? nullptr : materials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) { materials = std::move(list); }

  // This renderer's own copy of slot 0 (null when there is no material). The first call
  // copies the shared material into the slot; later calls return the same copy until the
  // slot is given another shared material.
  Material* material();
  // The same for every slot.
  std::vector<Material*> GetMaterials();

  static void Reflect(TypeBuilder<RenderComponent>& t);

 protected:
  RenderComponent() = default;

 private:
  Material* InstanceAt(size_t slot);
  std::vector<std::shared_ptr<Material>> instances_;  // copies made by material(), per slot
};

}  // namespace sky
