/*
 * Derives what a perspective camera sees at a depth from the tangent of half its field of view;
 * the width is the height times the aspect.
 */
#include "toolkit/utils/camera_utils.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace sky {
namespace {

float HalfFovTan(const Camera& cam) { return std::tan(cam.fieldOfView * kDeg2Rad * 0.5f); }

}  // namespace

float CameraUtils::GetFrustumHeightAtZ(const Camera& cam, float z) {
  return std::fabs(cam.transform().position().z - z) * 2.0f * HalfFovTan(cam);
}

float CameraUtils::GetFrustumWidthAtZ(const Camera& cam, float z) { return GetFrustumHeightAtZ(cam, z) * cam.aspect(); }

CamBounds CameraUtils::GetCamBounds(const Camera& cam, float z) {
  const float half = GetFrustumHeightAtZ(cam, z) * 0.5f;
  const float y = cam.transform().position().y;
  return CamBounds{y + half, y - half};
}

float CameraUtils::GetCamZForFrustumWidthAtZ(const Camera& cam, float z, float width) {
  // Solves the width formula for the camera, on the lower-z side of the plane: at 90 degrees,
  // aspect 2, z 0 and width 20 it gives 0 - 20 / (2 x 1 x 2) = -5.
  return z - width / (2.0f * HalfFovTan(cam) * cam.aspect());
}

}  // namespace sky
