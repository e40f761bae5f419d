/*
 * Flies a shot round an ellipse that starts and ends at its launcher. Launch records the
 * launcher's frame and position; each fixed step evaluates the ellipse in that frame, then adds a
 * growing share of the launcher's horizontal movement since then. The position is computed from
 * elapsed time, not from the previous step.
 */
#include "combat/projectile_loop.h"

#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

#include "combat/combat_checks.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"

namespace sky {
namespace {

// The distance diagnostic of every step, written without touching the heap (and neither
// measured nor composed when nobody reads info lines).
void LogDistanceToTarget(const glm::vec3& from, const glm::vec3& to) {
  if (!Log::Wanted(LogLevel::Info)) return;
  const float distance = glm::distance(from, to);
  char line[48] = "dTarget ";
  // Length of "dTarget ", so the number is written right after it; the 40 characters left are
  // ample for the shortest form of a float.
  constexpr size_t prefix = 8;
  const auto end = std::to_chars(line + prefix, line + sizeof line, distance).ptr;
  Log::Info(std::string_view(line, size_t(end - line)));
}

}  // namespace

glm::vec3 ProjectileLoop::GetCurvePointAbsolute(float t, float maxDist, float xRatio) {
  const float u = Clamp01(t);
  // The angle runs from -90 to 270 degrees, which puts both ends at the frame's origin. With
  // maxDist 10 and xRatio 1, t = 0.25 gives (5, 0, 5), t = 0.5 gives (0, 0, 10) and t = 0.75 gives
  // (-5, 0, 5).
  const float theta = u * 2.0f * kPi - kPi / 2.0f;
  const float h = maxDist / 2.0f;
  return {xRatio * h * std::cos(theta), 0.0f, h + h * std::sin(theta)};
}

void ProjectileLoop::Launch(const ProjectileLaunchData& launchData) {
  ProjectileBase::Launch(launchData);
  launchTime = Time::time();
  const Transform& from = launchData.launcher ? *launchData.launcher.get() : transform();
  initLocalToWorld = from.localToWorldMatrix();
  initWorldtoLocal = from.worldToLocalMatrix();
  initRot = from.rotation();
  startPos = from.position();
}

void ProjectileLoop::FixedUpdate() {
  if (disabled) return;
  const float t = Clamp01((Time::time() - launchTime) / duration);
  glm::vec3 p = glm::vec3(initLocalToWorld * glm::vec4(GetCurvePoint(t), 1.0f));
  if (t > 0.01f) {
    // Rescaled so the shift starts from zero without a jump and is complete at the end: t = 0.505
    // gives 0.5 and t = 1 gives 1.
    const float s = Clamp01((t - 0.01f) / 0.99f);
    const Transform* launcher = launchData_.launcher.get();
    // If the launcher is gone, the shift becomes zero and the loop closes at the launch point.
    const glm::vec3 c = launcher ? launcher->position() : startPos;
    p += s * glm::vec3(c.x - startPos.x, 0.0f, c.z - startPos.z);
    LogDistanceToTarget(p, c);
  }
  self_->SetPosition(p);
  if (t >= 1) {
    ReachTarget();
    Disable();
  }
}

void ProjectileLoop::Reflect(TypeBuilder<ProjectileLoop>& t) {
  t.template Base<ProjectileBase>();
  t.Field("duration", &ProjectileLoop::duration).Field("zDistMax", &ProjectileLoop::zDistMax).Field("xRatio", &ProjectileLoop::xRatio);
  t.Validate(+[](const ProjectileLoop& p, LoadContext& ctx) {
    ValidateBase(p, ctx);
    combat_checks::Range(ctx, "duration", p.duration, 1e-3f, 1e4f);
    combat_checks::Range(ctx, "zDistMax", p.zDistMax, -1e4f, 1e4f);
    combat_checks::Range(ctx, "xRatio", p.xRatio, -1e4f, 1e4f);
  });
}

}  // namespace sky
