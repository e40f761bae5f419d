/*
 * Moves a camera only while it draws, by a random offset that follows the definition's curves.
 * Shake picks the enabled shakers by id, StartShake draws one amplitude per axis and sets the end
 * time, and the two render hooks add the offset and take it away again. The shake stays on until a
 * draw finishes past the end time.
 */
#include "toolkit/fx/fx_cam_shake.h"

#include <algorithm>
#include <chrono>

#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace sky {
namespace {

int ShakeSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<int>(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

}  // namespace

SeededRandom FXCamShake::random_{ShakeSeed()};

float FXCamShake::Draw() { return static_cast<float>(random_.NextDouble()); }

void FXCamShake::Shake(const std::string& targetId, const FXCamShakeDef* def) {
  if (!def) return;
  // Starting a shake never enables or disables anything, so the list holds still.
  for (FXCamShake* shaker : list_)
    if (shaker->id == targetId) shaker->StartShake(def);
}

void FXCamShake::StartShake(const FXCamShakeDef* def) {
  if (!def) return;
  currentDef = def;
  shaking = true;
  shakeEndTime = Time::time() + def->shakeDuration;
  // Draws come in a fixed order, three amplitudes first and then one per mirrored axis, so a given
  // seed repeats the same shakes. With limits 0.1 and 0.3, a draw of 0.5 gives 0.2.
  for (int axis = 0; axis < 3; ++axis)
    shakeDelta[axis] = def->shakeDeltaMin[axis] + (def->shakeDeltaMax[axis] - def->shakeDeltaMin[axis]) * Draw();
  const bool mirror[3] = {def->randomMirrorX, def->randomMirrorY, def->randomMirrorZ};
  for (int axis = 0; axis < 3; ++axis)
    if (mirror[axis] && Draw() >= 0.5f) shakeDelta[axis] = -shakeDelta[axis];
}

glm::vec3 FXCamShake::CurrentOffset() const {
  if (!currentDef) return glm::vec3(0);
  const FXCamShakeDef& d = *currentDef;
  // For a 0.4 s shake with 0.1 s left, p is 1 - 0.25 = 0.75.
  const float p = 1.0f - (shakeEndTime - Time::time()) / d.shakeDuration;
  const float g = d.globalShakeCurve.Evaluate(p);
  return glm::vec3(shakeDelta.x * g * d.xShakeCurve.Evaluate(p), shakeDelta.y * g * d.yShakeCurve.Evaluate(p),
                   shakeDelta.z * g * d.zShakeCurve.Evaluate(p));
}

void FXCamShake::Awake() {
  preToken_ = Camera::onPreRender.Add(this, [this](Camera&) { BeforeRender(); });
  postToken_ = Camera::onPostRender.Add(this, [this](Camera&) { AfterRender(); });
}

void FXCamShake::OnDestroy() {
  // Both handlers capture this, so they must not outlive the component.
  Camera::onPreRender.Remove(preToken_);
  Camera::onPostRender.Remove(postToken_);
}

void FXCamShake::OnEnable() { list_.push_back(this); }

void FXCamShake::OnDisable() { list_.erase(std::remove(list_.begin(), list_.end(), this), list_.end()); }

void FXCamShake::BeforeRender() {
  if (!shaking || !currentDef) return;
  Transform& t = transform();
  prevPos = t.position();
  prevLocalPos_ = t.localPosition();
  displaced_ = true;
  t.SetPosition(prevPos + t.TransformVector(CurrentOffset()));
}

void FXCamShake::AfterRender() {
  if (!shaking) return;
  // The local position comes back exactly, so repeated shakes never drift the camera.
  if (displaced_) transform().SetLocalPosition(prevLocalPos_);
  // Cleared so that a shake started between the two hooks, with no position saved for it, restores
  // nothing.
  displaced_ = false;
  if (Time::time() > shakeEndTime) shaking = false;
}

}  // namespace sky
