/*
 * Describes the ambiance data to the reflection system, checks it on load and answers lookups by
 * id. The Reflect methods name the loadable fields; the Validate callbacks check a definition by
 * itself, while CheckLinks looks across the ambiances that a list refers to. The controller relies
 * on these limits when it divides by the section count, wraps the list index and recolours the
 * main colour and texture.
 */
#include "world/ambiance_defs.h"

#include <cmath>
#include <set>

#include "engine/object/transform.h"
#include "world/ambiance_controller.h"

namespace sky {
namespace {

// Linear search that returns a pointer into the list, so the result is valid only while that
// vector lives and is not changed.
template <class T>
const T* FirstWithId(const std::vector<T>& list, std::string_view id) {
  for (const T& e : list)
    if (e.id == id) return &e;
  return nullptr;
}

// Every ambiance reached from the list, fire variants included, each once.
void CollectAmbiances(const AmbianceDef* a, std::vector<const AmbianceDef*>& out) {
  // Stops at the first ambiance already collected. That loses nothing, since the fire chain is
  // followed from each one added, and it ends a loop: A with fire B with fire A gives A, B.
  for (; a; a = a->fireAmbiance) {
    for (const AmbianceDef* seen : out)
      if (seen == a) return;
    out.push_back(a);
  }
}

// The checks that need the ambiances loaded: every recoloured material is a special material.
void CheckLinks(const AmbiancesDef& d, LoadContext& ctx) {
  std::set<std::string> ids;
  for (const SpecialMatDef& m : d.specialsMatRef) ids.insert(m.id);
  std::vector<const AmbianceDef*> all;
  for (const AmbianceDef* a : d.ambiances) CollectAmbiances(a, all);
  // An id reported here is one for which ApplySpecialColor would find no material copy and log an
  // error at run time.
  for (const AmbianceDef* a : all) {
    // Without a resolver the error is still reported, with a generic name for the ambiance.
    const std::string name = ctx.resolver ? ctx.resolver->IdOf(a) : std::string("an ambiance");
    for (const SpecialColorDef& sc : a->specialColors)
      if (!ids.count(sc.id)) {
        LoadContext::Scope s(ctx, "specialsMatRef");
        ctx.Error(name + " recolours \"" + sc.id + "\", which is not one of these special materials");
      }
  }
}

}  // namespace

void FogDistance::Reflect(TypeBuilder<FogDistance>& t) {
  t.Field("start", &FogDistance::start).Field("end", &FogDistance::end);
  t.Validate(+[](const FogDistance& f, LoadContext& ctx) {
    // Comparisons with NaN are false, so the range tests alone would let it through; isfinite
    // catches it first. A start of 240 passes with end 240 and fails with end 239.
    if (!std::isfinite(f.start) || !std::isfinite(f.end) || f.start < 0 || f.end < f.start)
      ctx.Error("expected 0 <= start <= end, got " + std::to_string(f.start) + " and " + std::to_string(f.end));
  });
}

void SpecialColorDef::Reflect(TypeBuilder<SpecialColorDef>& t) {
  t.Field("id", &SpecialColorDef::id, kFieldRequired).Field("color", &SpecialColorDef::color);
  t.Field("colorAdd", &SpecialColorDef::colorAdd).Field("texture", &SpecialColorDef::texture);
  t.Field("colorEmission", &SpecialColorDef::colorEmission).Field("textureEmission", &SpecialColorDef::textureEmission);
}

void SpecialPrefabDef::Reflect(TypeBuilder<SpecialPrefabDef>& t) {
  t.Field("id", &SpecialPrefabDef::id, kFieldRequired).Field("prefab", &SpecialPrefabDef::prefab, kFieldRequired);
  t.Field("offsetMin", &SpecialPrefabDef::offsetMin).Field("offsetMax", &SpecialPrefabDef::offsetMax);
}

void SpecialMeshDef::Reflect(TypeBuilder<SpecialMeshDef>& t) {
  t.Field("id", &SpecialMeshDef::id, kFieldRequired).Field("sharedMesh", &SpecialMeshDef::sharedMesh, kFieldRequired);
}

void SpecialMatDef::Reflect(TypeBuilder<SpecialMatDef>& t) {
  t.Field("id", &SpecialMatDef::id, kFieldRequired).Field("materialRef", &SpecialMatDef::materialRef, kFieldRequired);
  t.Field("flippable", &SpecialMatDef::flippable);
  // A null materialRef is passed over here. The tint, additive and emission properties are not
  // checked, because ApplySpecialColorToMat asks HasProperty before it sets them in a normal
  // recolouring.
  t.Validate(+[](const SpecialMatDef& m, LoadContext& ctx) {
    // Recolouring always sets the main colour and texture.
    if (m.materialRef)
      for (const char* property : {"_Color", "_MainTex"})
        if (!m.materialRef->HasProperty(property)) {
          LoadContext::Scope s(ctx, "materialRef");
          ctx.Error(std::string("the material's shader has no ") + property + " to recolour");
        }
  });
}

const SpecialColorDef* AmbianceDef::GetSpecialColor(std::string_view id) const { return FirstWithId(specialColors, id); }
const SpecialPrefabDef* AmbianceDef::GetSpecialPrefab(std::string_view id) const {
  return FirstWithId(specialPrefabs, id);
}
const SpecialMeshDef* AmbianceDef::GetSpecialMesh(std::string_view id) const { return FirstWithId(specialMeshes, id); }

// The match is exact and case-sensitive; an empty list hides nothing.
bool AmbianceDef::Hides(std::string_view id) const {
  for (const std::string& h : hiddenElementsIds)
    if (h == id) return true;
  return false;
}

// Goes straight to SetAmbiance, so the controller's level, fire flag and forced ambiance stay as
// they were. Once a level has been applied, SetLevelIdx with the same level and fire flag returns
// early and leaves the tried ambiance in place, unless it forces a reload.
void AmbianceDef::Try() const {
  if (AmbianceController* c = AmbianceController::Instance()) c->TryAmbiance(this, false);
}

// An ambiance without a fire variant is applied as itself.
void AmbianceDef::TryFire() const {
  if (AmbianceController* c = AmbianceController::Instance()) c->TryAmbiance(this, true);
}

void AmbianceDef::Reflect(TypeBuilder<AmbianceDef>& t) {
  t.Field("thumb", &AmbianceDef::thumb).Field("fogDistance", &AmbianceDef::fogDistance);
  t.Field("skyMat", &AmbianceDef::skyMat).Field("skyPano", &AmbianceDef::skyPano);
  t.Field("fogColor", &AmbianceDef::fogColor).Field("specialColors", &AmbianceDef::specialColors);
  t.Field("specialPrefabs", &AmbianceDef::specialPrefabs).Field("specialMeshes", &AmbianceDef::specialMeshes);
  t.Field("hiddenElementsIds", &AmbianceDef::hiddenElementsIds).Field("fireAmbiance", &AmbianceDef::fireAmbiance);
}

const SpecialMatDef* AmbiancesDef::GetSpecialMatDef(std::string_view id) const { return FirstWithId(specialsMatRef, id); }

void AmbiancesDef::Reflect(TypeBuilder<AmbiancesDef>& t) {
  t.Field("defaultFogDistance", &AmbiancesDef::defaultFogDistance).Field("skyMatRef", &AmbiancesDef::skyMatRef);
  t.Field("changeAmbianceSectionCount", &AmbiancesDef::changeAmbianceSectionCount);
  t.Field("ambiances", &AmbiancesDef::ambiances, kFieldRequired).Field("specialsMatRef", &AmbiancesDef::specialsMatRef);
  t.Field("defaultMeshes", &AmbiancesDef::defaultMeshes);
  t.Validate(+[](const AmbiancesDef& d, LoadContext& ctx) {
    // The level index is divided by the count, and the ambiance index taken modulo the list.
    if (d.changeAmbianceSectionCount < 1 || d.changeAmbianceSectionCount > kMaxSectionCount) {
      LoadContext::Scope s(ctx, "changeAmbianceSectionCount");
      ctx.Error("expected 1 to " + std::to_string(kMaxSectionCount) + ", got " +
                std::to_string(d.changeAmbianceSectionCount));
    }
    if (d.ambiances.empty()) {
      LoadContext::Scope s(ctx, "ambiances");
      ctx.Error("the cycle needs at least one ambiance");
    }
    // The insert reports false for an id already present. Duplicates would make lookups disagree:
    // GetSpecialMatDef takes the first entry, while the controller's map keeps the copy made last.
    std::set<std::string> ids;
    for (size_t i = 0; i < d.specialsMatRef.size(); ++i)
      if (!ids.insert(d.specialsMatRef[i].id).second) {
        LoadContext::Scope s(ctx, "specialsMatRef");
        LoadContext::Scope s2(ctx, i);
        ctx.Error("the special material id \"" + d.specialsMatRef[i].id + "\" is defined twice");
      }
  });
  t.ValidateLinked(&CheckLinks);
}

}  // namespace sky
