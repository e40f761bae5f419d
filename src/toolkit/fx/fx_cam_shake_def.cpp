/*
 * Exposes a shake's settings to the loader and rejects numbers that would break its arithmetic.
 * CheckShake reports each bad field under its own name and goes on to the next, so one load can
 * list several. A minimum above the maximum is accepted, as the draw runs between the two values
 * either way.
 */
#include "toolkit/fx/fx_cam_shake_def.h"

#include <cmath>

#include "toolkit/fx/fx_cam_shake.h"

namespace sky {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The duration test is written as !(x > 0) so that NaN fails it too.
void CheckShake(const FXCamShakeDef& d, LoadContext& ctx) {
  // The progress divides by the duration.
  if (!(d.shakeDuration > 0) || !std::isfinite(d.shakeDuration)) {
    LoadContext::Scope s(ctx, "shakeDuration");
    ctx.Error("expected a duration above 0 seconds");
  }
  if (!Finite(d.shakeDeltaMin)) {
    LoadContext::Scope s(ctx, "shakeDeltaMin");
    ctx.Error("expected finite numbers");
  }
  if (!Finite(d.shakeDeltaMax)) {
    LoadContext::Scope s(ctx, "shakeDeltaMax");
    ctx.Error("expected finite numbers");
  }
}

}  // namespace

void FXCamShakeDef::Test() const { FXCamShake::Shake(targetTestId, this); }

void FXCamShakeDef::Reflect(TypeBuilder<FXCamShakeDef>& t) {
  t.Field("shakeDuration", &FXCamShakeDef::shakeDuration);
  // Required because it has no default of its own, unlike the axis curves, which start as
  // constants.
  t.Field("globalShakeCurve", &FXCamShakeDef::globalShakeCurve, kFieldRequired);
  t.Field("xShakeCurve", &FXCamShakeDef::xShakeCurve).Field("yShakeCurve", &FXCamShakeDef::yShakeCurve);
  t.Field("zShakeCurve", &FXCamShakeDef::zShakeCurve);
  t.Field("shakeDeltaMin", &FXCamShakeDef::shakeDeltaMin).Field("shakeDeltaMax", &FXCamShakeDef::shakeDeltaMax);
  t.Field("randomMirrorX", &FXCamShakeDef::randomMirrorX).Field("randomMirrorY", &FXCamShakeDef::randomMirrorY);
  t.Field("randomMirrorZ", &FXCamShakeDef::randomMirrorZ).Field("targetTestId", &FXCamShakeDef::targetTestId);
  t.Validate(&CheckShake);
}

}  // namespace sky
