#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/math/seeded_random.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/fx/fx_cam_shake_def.h"

namespace sky {

class Camera;

// On a camera object: shakes it when an effect addresses its id. The displacement exists only
// while cameras render (it is put on before every camera's drawing and taken off after it), so
// game logic, the camera rig's following included, always sees the undisturbed position.
class FXCamShake : public Component {
 public:
  std::string id;  // authored

  // Run-time.
  float shakeEndTime = 0;
  bool shaking = false;
  const FXCamShakeDef* currentDef = nullptr;
  glm::vec3 prevPos{0};
  glm::vec3 shakeDelta{0};

  // The enabled shakers, in the order they were enabled.
  static const std::vector<FXCamShake*>& CamShakeList() { return list_; }
  // Every enabled shaker with exactly this id starts `def`; nothing for an unknown id or no def.
  static void Shake(const std::string& targetId, const FXCamShakeDef* def);
  // Reseeds the generator all shakers draw from (seeded from the clock at start).
  static void SeedRandom(int seed) { random_ = SeededRandom(seed); }

  // Replaces a running shake.
  void StartShake(const FXCamShakeDef* def);
  // The displacement at the current game time, in the camera's local axes.
  glm::vec3 CurrentOffset() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<FXCamShake>& t) { t.Field("id", &FXCamShake::id); }

 private:
  void BeforeRender();
  void AfterRender();
  static float Draw();

  static inline std::vector<FXCamShake*> list_;
  static SeededRandom random_;
  EventToken preToken_ = 0;
  EventToken postToken_ = 0;
  glm::vec3 prevLocalPos_{0};
  bool displaced_ = false;
};

}  // namespace sky
