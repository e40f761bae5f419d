/*
 * Turns a level index and a fire flag into an ambiance and writes it into the render settings and
 * the shared special materials. AwakeInstance builds the material copies, which must exist before
 * any recolouring. SetLevelIdx picks the ambiance, or takes the forced one, and passes it to
 * SetAmbiance, which TryAmbiance calls directly. SetAmbiance stores the new state and updates fog,
 * materials and sky before it raises OnAmbianceChange, so listeners read finished values.
 */
#include "world/ambiance_controller.h"

#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/render/render_settings.h"

namespace sky {
namespace {

// The scene's sky and fog, or null.
RenderSettings* SceneRenderSettings() { return RenderSettings::Current(); }

}  // namespace

// Recolouring writes into materials, so each reference is copied and the asset itself stays
// unchanged. A flippable id gets two entries: "wall" gives "wall" and "wall_f", the second with
// its vertical texture scale negated.
void AmbianceController::AwakeInstance() {
  specialMats_.clear();
  if (!ambiancesDef) return;
  for (const SpecialMatDef& m : ambiancesDef->specialsMatRef) {
    if (!m.materialRef) continue;
    auto copy = std::make_shared<Material>(*m.materialRef);
    copy->name = m.materialRef->name + "_" + m.id;
    specialMats_[m.id] = copy;
    if (m.flippable) {
      auto flipped = std::make_shared<Material>(*m.materialRef);
      flipped->name = m.materialRef->name + "_" + m.id + kFlippedSuffix;
      glm::vec2 scale = flipped->mainTextureScale();
      scale.y = -scale.y;
      flipped->SetMainTextureScale(scale);
      specialMats_[GetFlippedId(m.id)] = flipped;
    }
  }
  if (ambiancesDef->skyMatRef) {
    skyMat_ = std::make_shared<Material>(*ambiancesDef->skyMatRef);
    if (RenderSettings* s = SceneRenderSettings()) s->skybox = skyMat_;
  }
}

void AmbianceController::SetLevelIdx(int levelIdx, bool onFire, bool forceReload) {
  // applied_ lets the first call through even for level 0 without fire, which equals the initial
  // field values.
  if (!forceReload && applied_ && levelIdx == currentLevelIdx_ && onFire == currentlyOnFire) return;
  applied_ = true;
  currentlyOnFire = onFire;
  currentLevelIdx_ = levelIdx;
  const AmbianceDef* def = forcedAmbiance;
  if (!def) {
    const size_t count = ambiancesDef ? ambiancesDef->ambiances.size() : 0;
    if (count == 0) {
      Log::Error("AmbianceController has no ambiance to apply");
      return;
    }
    // With 3 levels per ambiance and 2 ambiances, level 7 gives 7 / 3 = 2, which wraps to 2 % 2 =
    // 0. The definition's validation demands a divisor of at least 1.
    currentAmbianceIdx_ = levelIdx / ChangeAmbianceSectionCount();
    // A level before the first counts backwards through the cycle, not outside the list.
    const int n = int(count);
    currentAmbianceRealIdx_ = ((currentAmbianceIdx_ % n) + n) % n;
    def = ambiancesDef->ambiances[size_t(currentAmbianceRealIdx_)];
  }
  SetAmbiance(def, onFire);
}

// Level and fire flag stay the same here, so without forceReload SetLevelIdx could return early
// and the change would not show.
void AmbianceController::ForceAmbiance(const AmbianceDef* amb) {
  forcedAmbiance = amb;
  SetLevelIdx(currentLevelIdx_, currentlyOnFire, true);
}

// The fire variant supplies the fog colour and the special colours; sky and fog distances are read
// from def itself. The level index, forcedAmbiance and currentlyOnFire are not touched.
void AmbianceController::SetAmbiance(const AmbianceDef* def, bool fire) {
  if (!def) return;
  currentAmbiance_ = def;
  const AmbianceDef* use = fire && def->fireAmbiance ? def->fireAmbiance : def;
  currentAmbianceToUse_ = use;
  RenderSettings* settings = SceneRenderSettings();
  if (settings) settings->fogColor = use->fogColor;
  ApplySpecialColor(*use);

  // An ambiance's own sky material is copied before it is written to. Without one, the shared
  // skyMat_ is reused and recoloured or given this ambiance's panorama.
  std::shared_ptr<Material> sky = def->skyMat ? std::make_shared<Material>(*def->skyMat) : skyMat_;
  appliedSky_ = sky;
  if (settings) settings->skybox = sky;
  if (sky) {
    auto debugSky = debugColors.find(debugSkyColorKey_);
    if (debugSky != debugColors.end()) {
      for (const char* p : {"_SkyColor1", "_SkyColor2", "_SkyColor3"}) sky->SetColor(p, debugSky->second);
    } else {
      sky->SetTexture("_MainTex", def->skyPano);
    }
  }

  const FogDistance* fog = def->fogDistance;
  if (!fog && ambiancesDef) fog = ambiancesDef->defaultFogDistance;
  const FogDistance fallback;
  if (!fog) fog = &fallback;
  if (settings) {
    settings->fogStartDistance = fog->start;
    settings->fogEndDistance = fog->end;
  }
  OnAmbianceChange.Raise();
}

void AmbianceController::ApplySpecialColor(const AmbianceDef& def) {
  for (const SpecialColorDef& sc : def.specialColors) {
    auto it = specialMats_.find(sc.id);
    if (it != specialMats_.end()) {
      ApplySpecialColorToMat(*it->second, sc);
    } else {
      Log::Error("Ambiance " + AmbianceName(&def) + " is trying to set undefined special material " + sc.id +
                 ". Please check ambiance or define it in AmbianceController ");
    }
    // The flipped copy is a separate material and has to be recoloured too; an id that is not
    // flippable has none, which is no error.
    auto flipped = specialMats_.find(GetFlippedId(sc.id));
    if (flipped != specialMats_.end()) ApplySpecialColorToMat(*flipped->second, sc);
  }
}

void AmbianceController::ApplySpecialColorToMat(Material& specMat, const SpecialColorDef& sc) {
  auto debug = debugColors.find(sc.id);
  if (debug != debugColors.end()) {
    for (const char* p : {"_TintColor", "_ColorAdd", "_EmissionColor"}) specMat.SetColor(p, debug->second);
    specMat.SetMainTexture(nullptr);
    return;
  }
  specMat.SetColor(sc.color);
  if (specMat.HasProperty("_TintColor")) specMat.SetColor("_TintColor", sc.color);
  if (specMat.HasProperty("_ColorAdd")) specMat.SetColor("_ColorAdd", sc.colorAdd);
  if (specMat.HasProperty("_EmissionColor")) {
    specMat.EnableKeyword("_EMISSION");
    specMat.SetColor("_EmissionColor", sc.colorEmission);
  }
  if (specMat.HasProperty("_EmissionMap") && sc.textureEmission) specMat.SetTexture("_EmissionMap", sc.textureEmission);
  // The copy may still hold the previous ambiance's texture, or none after a debug colour, so the
  // reference material's texture is put back when sc brings none.
  if (sc.texture) {
    specMat.SetTexture("_MainTex", sc.texture);
  } else if (const SpecialMatDef* ref = ambiancesDef ? ambiancesDef->GetSpecialMatDef(sc.id) : nullptr;
             ref && ref->materialRef) {
    specMat.SetMainTexture(ref->materialRef->GetTextureShared("_MainTex"));
  }
}

// Asking for a flipped copy of an id that has none falls back to the plain copy.
std::shared_ptr<Material> AmbianceController::GetSpecialMat(const std::string& id, bool allowFlip) const {
  if (specialMats_.empty()) return nullptr;
  if (flip_ && allowFlip) {
    auto flipped = specialMats_.find(GetFlippedId(id));
    if (flipped != specialMats_.end()) return flipped->second;
  }
  auto it = specialMats_.find(id);
  return it == specialMats_.end() ? nullptr : it->second;
}

const Mesh* AmbianceController::GetSpecialMesh(const std::string& id) const {
  if (currentAmbiance_)
    if (const SpecialMeshDef* m = currentAmbiance_->GetSpecialMesh(id)) return m->sharedMesh;
  if (ambiancesDef)
    for (const SpecialMeshDef& m : ambiancesDef->defaultMeshes)
      if (m.id == id) return m.sharedMesh;
  return nullptr;
}

// Keeps the part after the last slash: "a/b/forest" gives "forest". An id without a slash stays
// whole, because npos + 1 wraps to 0.
std::string AmbianceController::AmbianceName(const AmbianceDef* def) const {
  const AssetDatabase* db = world().assets();
  std::string id = db && def ? db->IdOf(def) : std::string();
  if (id.empty()) return "(unnamed)";
  return id.substr(id.find_last_of('/') + 1);
}

}  // namespace sky
