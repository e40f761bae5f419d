#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/events/event.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "toolkit/unique_instance.h"
#include "world/ambiance_defs.h"

namespace sky {

// Picks the visual theme from the level (every changeAmbianceSectionCount levels the next one of
// the cycle) and applies it: fog, sky, and the colours of the special materials. Those are
// copies made at creation and recoloured in place, so every renderer sharing one follows at
// once; the binding components (AmbianceSpecialColor and the others) put them on renderers and
// refresh what does not follow by itself on OnAmbianceChange.
class AmbianceController : public UniqueInstance<AmbianceController> {
 public:
  static constexpr const char* kFlippedSuffix = "_f";

  // Authored.
  const AmbiancesDef* ambiancesDef = nullptr;

  // Debug overrides by special material id (and the sky key); empty unless a tool fills it.
  std::map<std::string, Color> debugColors;
  const AmbianceDef* forcedAmbiance = nullptr;
  bool currentlyOnFire = false;
  Event<> OnAmbianceChange;

  const AmbianceDef* CurrentAmbiance() const { return currentAmbiance_; }
  const AmbianceDef* CurrentAmbianceToUse() const { return currentAmbianceToUse_; }
  int CurrentLevelIdx() const { return currentLevelIdx_; }
  int CurrentAmbianceIdx() const { return currentAmbianceIdx_; }
  int CurrentAmbianceRealIdx() const { return currentAmbianceRealIdx_; }
  int ChangeAmbianceSectionCount() const { return ambiancesDef ? ambiancesDef->changeAmbianceSectionCount : 1; }
  Material* SkyMat() const { return skyMat_.get(); }
  const std::map<std::string, std::shared_ptr<Material>>& SpecialMats() const { return specialMats_; }
  bool Flip() const { return flip_; }
  void SetFlip(bool flip) { flip_ = flip; }
  const std::string& _debugSkyColorKey() const { return debugSkyColorKey_; }

  // Selects and applies the ambiance of a level; nothing when neither the level nor the fire
  // flag changed, unless forceReload.
  void SetLevelIdx(int levelIdx, bool onFire, bool forceReload);
  // Uses `amb` whatever the level (null goes back to the level's); reapplies now.
  void ForceAmbiance(const AmbianceDef* amb);
  void SetAmbiance(const AmbianceDef* def, bool fire);
  void TryAmbiance(const AmbianceDef* ambianceDef, bool onFire) { SetAmbiance(ambianceDef, onFire); }

  // The shared copy of a special material (its flipped copy when Flip and allowFlip), or null.
  std::shared_ptr<Material> GetSpecialMat(const std::string& id, bool allowFlip) const;
  const Mesh* GetSpecialMesh(const std::string& id) const;
  static std::string GetFlippedId(const std::string& id) { return id + kFlippedSuffix; }

  void ApplySpecialColor(const AmbianceDef& def);
  void ApplySpecialColorToMat(Material& specMat, const SpecialColorDef& sc);
  // The name an ambiance goes by in messages (its definition id).
  std::string AmbianceName(const AmbianceDef* def) const;

  void AwakeInstance() override;

  static void Reflect(TypeBuilder<AmbianceController>& t) {
    t.Field("ambiancesDef", &AmbianceController::ambiancesDef);
  }

 private:
  const AmbianceDef* currentAmbiance_ = nullptr;
  const AmbianceDef* currentAmbianceToUse_ = nullptr;
  int currentLevelIdx_ = 0;
  int currentAmbianceIdx_ = 0;
  int currentAmbianceRealIdx_ = 0;
  bool applied_ = false;  // SetLevelIdx has run once
  bool flip_ = false;
  std::shared_ptr<Material> skyMat_;
  std::shared_ptr<Material> appliedSky_;
  std::map<std::string, std::shared_ptr<Material>> specialMats_;
  std::string debugSkyColorKey_ = "debug_sky_color";
};

}  // namespace sky
