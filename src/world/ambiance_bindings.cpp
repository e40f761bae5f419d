/*
 * Carries what AmbianceController holds onto renderers, colliders, mesh filters and particle
 * systems. Special materials are fetched by id and assigned when Apply runs, with no subscription,
 * since the shared copies are recoloured in place. AmbianceHide and AmbiantParticleColor take a
 * value out of the ambiance instead, so they also listen to OnAmbianceChange and stop listening in
 * OnDestroy. The controller must have built its special materials before a material binding
 * applies.
 */
#include "world/ambiance_bindings.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/render_component.h"
#include "world/ambiance_controller.h"

namespace sky {
namespace {

std::string Str(int v) { return std::to_string(v); }

}  // namespace

// Edits a local list of materials, so an unknown id or a slot out of range leaves the renderer as
// it was.
void AmbianceSpecialColor::Apply() {
  RenderComponent* renderer = GetComponent<RenderComponent>();
  if (!renderer) return;
  AmbianceController* controller = AmbianceController::Instance();
  std::shared_ptr<Material> mat = controller ? controller->GetSpecialMat(id, allowFlip) : nullptr;
  if (!mat) {
    Log::Error("AmbianceSpecialColor failed to find special material id " + id);
    return;
  }
  std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
  if (matIdx < 0 || size_t(matIdx) >= materials.size()) {
    Log::Error("AmbianceSpecialColor failed to set material at index " + Str(matIdx) + ", renderer max index is " +
               Str(int(materials.size()) - 1));
    return;
  }
  materials[size_t(matIdx)] = mat;
  renderer->SetSharedMaterials(std::move(materials));
}

void AmbianceSpecialColor::Reflect(TypeBuilder<AmbianceSpecialColor>& t) {
  t.template Base<AmbianceSpecialBase>();
  t.Field("id", &AmbianceSpecialColor::id).Field("matIdx", &AmbianceSpecialColor::matIdx);
  t.Field("allowFlip", &AmbianceSpecialColor::allowFlip);
}

// Collects the replacements in a local list and hands it over once, at the end. An unknown
// material id returns before that, so the renderer keeps its old list, while a slot out of range
// skips just its own entry.
void AmbianceSpecialColorArray::Apply() {
  RenderComponent* renderer = GetComponent<RenderComponent>();
  if (!renderer) return;
  AmbianceController* controller = AmbianceController::Instance();
  std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
  for (const MaterialOverride& o : ids) {
    // Passing false selects the unflipped copy, whatever the controller's flip flag says.
    std::shared_ptr<Material> mat = controller ? controller->GetSpecialMat(o.specialMatId, false) : nullptr;
    if (!mat) {
      Log::Error("AmbianceSpecialColorArray failed to find special material id " + o.specialMatId);
      return;
    }
    if (o.rendererIdx < 0 || size_t(o.rendererIdx) >= materials.size()) {
      Log::Error("AmbianceSpecialColorArray failed to set material at index " + Str(o.rendererIdx) +
                 ", renderer max index is " + Str(int(materials.size()) - 1));
      continue;
    }
    materials[size_t(o.rendererIdx)] = mat;
  }
  renderer->SetSharedMaterials(std::move(materials));
}

void AmbianceSpecialMesh::Apply() {
  AmbianceController* controller = AmbianceController::Instance();
  const Mesh* mesh = controller ? controller->GetSpecialMesh(id) : nullptr;
  if (!mesh) return;
  if (MeshCollider* c = meshFilter.get()) c->sharedMesh = mesh;
  if (MeshFilter* f = optionalCollider.get()) f->SetSharedMesh(mesh);
}

// With autoApply off nothing is applied here, and the first update comes with the next
// OnAmbianceChange.
void AmbianceHide::OnStart() {
  AmbianceSpecialBase::OnStart();
  if (AmbianceController* controller = AmbianceController::Instance())
    token_ = controller->OnAmbianceChange.Add(this, [this] { Apply(); });
}

// Reads the ambiance in use, so a fire variant's own hidden list counts while it is active. Before
// an ambiance is set the renderer is left alone.
void AmbianceHide::Apply() {
  RenderComponent* renderer = GetComponent<RenderComponent>();
  AmbianceController* controller = AmbianceController::Instance();
  const AmbianceDef* use = controller ? controller->CurrentAmbianceToUse() : nullptr;
  if (!renderer || !use) return;
  renderer->SetEnabled(!use->Hides(id));
}

void AmbianceHide::OnDestroy() {
  if (AmbianceController* controller = AmbianceController::Instance()) controller->OnAmbianceChange.Remove(token_);
}

void AmbiantParticleColor::Start() {
  part = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
  if (AmbianceController* controller = AmbianceController::Instance())
    token_ = controller->OnAmbianceChange.Add(this, [this] { Apply(); });
  Apply();
}

// Looks the id up in the selected ambiance, not in its fire variant as AmbianceHide does. Without
// an entry for the id the particle system keeps its present colour.
void AmbiantParticleColor::Apply() {
  AmbianceController* controller = AmbianceController::Instance();
  const AmbianceDef* selected = controller ? controller->CurrentAmbiance() : nullptr;
  ParticleSystem* ps = part.get();
  if (!selected || !ps) return;
  if (const SpecialColorDef* sc = selected->GetSpecialColor(id)) {
    ps->startColor = sc->color;
    ps->startColorRandom = false;
  }
}

void AmbiantParticleColor::OnDestroy() {
  if (AmbianceController* controller = AmbianceController::Instance()) controller->OnAmbianceChange.Remove(token_);
}

}  // namespace sky
