#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/collider_shape.h"

namespace sky {

// The collision library behind the physics world: a broadphase with layer filtering, the
// narrow tests between shapes, sweeps and box queries. Objects are named by the caller's own
// index (`user`), which is what every answer reports. Only this class knows which library
// does the work (collision_backend_bullet.cpp: Bullet's collision world on our own grid
// broadphase), so either can be replaced without touching the rest of engine/physics.
class CollisionBackend {
 public:
  CollisionBackend();
  ~CollisionBackend();
  CollisionBackend(const CollisionBackend&) = delete;
  CollisionBackend& operator=(const CollisionBackend&) = delete;

  // A new object takes part in nothing until SetFilter gives it a group and a mask.
  // Returns its handle.
  int Add(int user, const ColliderShape& shape, const ShapePose& pose);
  void Remove(int handle);
  void SetShape(int handle, const ColliderShape& shape);
  void SetPose(int handle, const ShapePose& pose);
  // Two objects meet when each one's group is in the other's mask; 0/0 switches one off
  // (it stays in the broadphase, which is much cheaper than removing and adding it again).
  void SetFilter(int handle, uint32_t group, uint32_t mask);

  struct Touch {
    int a, b;         // users
    glm::vec3 point;  // a world point where they touch
  };
  // Runs the broadphase and the narrow tests; appends every pair of objects that touch.
  void FindTouching(std::vector<Touch>& out);
  // Moves the object's shape from `from` to `to` and appends everything it meets on the
  // way, as pairs (this object, other). Shapes that cannot be swept add nothing.
  void Sweep(int handle, const ShapePose& from, const ShapePose& to, std::vector<Touch>& out);
  // Users whose bounding box meets the box and whose group is in `mask`.
  void QueryBox(const glm::vec3& min, const glm::vec3& max, uint32_t mask, std::vector<int>& out);
  // Exact test for shapes without a closed-form test of their own (meshes).
  bool SphereTouches(int handle, const glm::vec3& center, float radius);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
