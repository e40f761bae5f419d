#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/events/event.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

SKY_ENUM(CameraClearFlags, Skybox, SolidColor, DepthOnly, Nothing)

// A perspective camera looking along its transform's forward (+z), right along +x, up +y.
// Cameras draw in order of `depth` (lowest first). Viewport points have x, y in 0..1 from the
// bottom-left corner and z the distance in front of the camera along its forward (negative
// behind it).
class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // Skybox falls back to the colour without a sky
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;

  // The render target size the renderer gives each frame (540x960 until then).
  glm::ivec2 pixelSize() const { return pixelSize_; }
  void SetPixelSize(glm::ivec2 size) { pixelSize_ = size; }
  // Width over height: set explicitly, or from the pixel size.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  // OpenGL conventions: the view looks down -z, the projection maps depth to -1..1.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // Pixels from the bottom-left corner of the target, z as for viewport points.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The world point at viewport (x, y) lying z in front of the camera.
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

  // The main camera of the current world: the first enabled camera tagged "MainCamera", else
  // the first enabled camera; null when there is none.
  static Camera* main();
  // Enabled cameras of a world, in the order they were enabled.
  static std::vector<Camera*> AllCameras(const World& world);

  // Raised around every camera's drawing, for every camera.
  static inline Event<Camera&> onPreRender;
  static inline Event<Camera&> onPostRender;

  static void Reflect(TypeBuilder<Camera>& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::ivec2 pixelSize_{540, 960};
  float aspect_ = 0;
};

}  // namespace sky
