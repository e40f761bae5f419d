#pragma once

namespace sky {

class Camera;

// The world Y range a camera sees at one depth.
struct CamBounds {
  float top = 0;
  float bottom = 0;
};

// Frustum arithmetic for a perspective camera looking along the world Z axis.
class CameraUtils {
 public:
  // |camera z - z| x 2 tan(fov / 2).
  static float GetFrustumHeightAtZ(const Camera& cam, float z);
  static float GetFrustumWidthAtZ(const Camera& cam, float z);
  static CamBounds GetCamBounds(const Camera& cam, float z);
  // The camera z at which the width seen at depth z is `width`.
  static float GetCamZForFrustumWidthAtZ(const Camera& cam, float z, float width);
};

}  // namespace sky
