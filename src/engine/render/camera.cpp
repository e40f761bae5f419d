/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list, which all worlds share, so lookups filter it by world.
 * Viewport x and y run from 0 to 1 across the view, and z is the distance along the camera's
 * forward axis.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace sky {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float Camera::aspect() const {
  // A positive aspect_ overrides the pixel size; a zero height falls back to 1 instead of dividing
  // by it.
  if (aspect_ > 0) return aspect_;
  return pixelSize_.y > 0 ? float(pixelSize_.x) / float(pixelSize_.y) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The world is left-handed (+z forward); OpenGL looks down -z. Mirroring z maps forward to
  // -z while right stays right and up stays up.
  const Transform& t = transform();
  // Built from position and rotation only, so the transform's scale doesn't affect the view.
  glm::mat4 pose = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 clip = projectionMatrix() * worldToCameraMatrix() * glm::vec4(world, 1);
  float forward = glm::dot(world - transform().position(), transform().forward());
  // A point in the camera's own plane has no projection; the centre is returned to avoid dividing
  // by zero.
  if (clip.w == 0) return {0.5f, 0.5f, forward};
  // Maps -1..1 to 0..1, so -0.5 becomes 0.25. Points behind the camera still get x and y; only a
  // negative z tells them apart.
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, forward};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * float(pixelSize_.x), v.y * float(pixelSize_.y), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const Transform& t = transform();
  // With a 90 degree field of view and z = 10, halfHeight is 10, so viewport y = 0.75 lies 5 units
  // up.
  float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f) * viewport.z;
  float halfWidth = halfHeight * aspect();
  return t.position() + t.forward() * viewport.z + t.right() * ((viewport.x * 2 - 1) * halfWidth) +
         t.up() * ((viewport.y * 2 - 1) * halfHeight);
}

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (&c->world() != world) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    // Without a tagged camera, the one enabled earliest in this world is used.
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::AllCameras(const World& world) {
  std::vector<Camera*> out;
  for (Camera* c : Enabled())
    if (&c->world() == &world) out.push_back(c);
  return out;
}

}  // namespace sky
