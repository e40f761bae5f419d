// The collision backend on Bullet's collision world (no dynamics). Each step runs the
// broadphase and the narrow tests of the pairs it keeps; layers are the broadphase's
// group/mask filter.
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/collision_backend.h"
#include "engine/render/mesh.h"
#include "engine/physics/grid_broadphase.h"

namespace sky {
namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btTransform ToBt(const ShapePose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), ToBt(p.position));
}

// Bullet's pools of contact manifolds and pair tests, allocated and touched whole at start
// (4096 of each by default: 4.4 MB). A fight keeps a few hundred pairs, and the combat,
// enemy-fight and physics benches step warm without an allocation at 512; beyond the pools
// Bullet takes each one from the heap, so a bigger crowd still works.
constexpr int kPooledPairs = 512;

btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
  return info;
}

// Bullet boxes keep a margin inside their extents; a small box needs a smaller one.
constexpr float kBoxMargin = 0.04f;

struct Slot {
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> unscaledMesh;  // the triangle tree a scaled mesh shape wraps
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::vector<glm::vec3> meshVertices;  // Bullet reads triangles in place: keep our own copy
  std::vector<int> meshIndices;
  ColliderShape::Kind kind = ColliderShape::Kind::Sphere;
  btScalar radius = 0;  // a sphere's, as its shape says
  btBroadphaseProxy* proxy = nullptr;
  int user = 0;
  bool inUse = false;
};

// A moved sphere's centre goes to the grid only (GridBroadphase::MoveSphere), which is all a
// step reads of it; its collision object's copy is brought up to date here, wherever the
// library is about to read it. Only spheres are posed that way, so other objects are current.
void Refresh(const btCollisionObject& o) {
  if (o.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return;
  const_cast<btCollisionObject&>(o).getWorldTransform().setOrigin(GridBroadphase::CenterOf(o.getBroadphaseHandle()));
}

// Keeps every hit along a sweep, not only the closest.
struct AllHitsSweep : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  int selfUser = 0;
  std::vector<CollisionBackend::Touch>* out = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_clientObject == self || !ConvexResultCallback::needsCollision(proxy)) return false;
    Refresh(*static_cast<const btCollisionObject*>(proxy->m_clientObject));  // its pose is read next
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    out->push_back({selfUser, r.m_hitCollisionObject->getUserIndex(), ToGlm(r.m_hitPointLocal)});
    return m_closestHitFraction;  // unchanged, so later candidates are still tested
  }
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
  bool hit = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) hit = true;
    return 0;
  }
};

// Two spheres meet by their centres' distance alone, and most pairs are spheres (shots and
// the units they hit): the dispatcher tests those pairs itself and keeps no contact cache for
// them; any other pair goes through the library's algorithms and contact caches.
struct Dispatcher final : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  std::vector<CollisionBackend::Touch>* sphereTouches = nullptr;

  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(base);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    // The few pairs kept in the cache (a sphere with a box or mesh, or with a big proxy).
    Refresh(*a);
    Refresh(*b);
    if (pair.m_algorithm || !self.sphereTouches || sa->getShapeType() != SPHERE_SHAPE_PROXYTYPE ||
        sb->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
      defaultNearCallback(pair, base, info);
      return;
    }
    if (!base.needsCollision(a, b)) return;
    // The same numbers as the library's sphere test: the point halfway between the two
    // surfaces along the line of centres.
    const btVector3 ca = a->getWorldTransform().getOrigin();
    const btVector3 cb = b->getWorldTransform().getOrigin();
    const btScalar ra = static_cast<const btSphereShape*>(sa)->getRadius();
    const btScalar rb = static_cast<const btSphereShape*>(sb)->getRadius();
    const btVector3 diff = ca - cb;
    const btScalar len = diff.length();
    const btScalar distance = len - (ra + rb);
    if (distance > 0) return;
    const btVector3 normal = len > SIMD_EPSILON ? diff / len : btVector3(1, 0, 0);
    const btVector3 onB = cb + rb * normal;
    const btVector3 onA = onB + normal * distance;
    self.sphereTouches->push_back({a->getUserIndex(), b->getUserIndex(), ToGlm((onA + onB) * btScalar(0.5))});
  }
};

}  // namespace

struct CollisionBackend::Impl {
  btDefaultCollisionConfiguration config{PoolSizes()};
  Dispatcher dispatcher{&config};
  // Our grid, not the library's tree: with 500 moving units, 2,000 moving projectiles and
  // 60 queries per step (bench/physics_bench.cpp) the tree, deferred pairing on, takes
  // 2.2 ms and 5.0 M instructions a step, most of them re-inserting every moved leaf; the
  // grid 0.55 ms and 2.15 M.
  GridBroadphase broadphase;
  std::vector<Slot> slots;
  // By handle: a sphere's proxy, null for other shapes. What moving a sphere reads, packed
  // apart from the slots.
  std::vector<btBroadphaseProxy*> spheres;
  std::vector<int> freeSlots;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  Impl() { dispatcher.setNearCallback(&Dispatcher::NearCallback); }

  ~Impl() {
    // The world lets go of its objects before they are freed.
    for (auto& s : slots)
      if (s.inUse) world.removeCollisionObject(s.object.get());
  }

  void BuildShape(Slot& s, const ColliderShape& shape) {
    s.unscaledMesh.reset();
    s.meshArrays.reset();
    s.kind = shape.kind;
    switch (shape.kind) {
      case ColliderShape::Kind::Sphere:
        s.shape = std::make_unique<btSphereShape>(shape.size.x);
        break;
      case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(ToBt(shape.size));
        float smallest = std::min({shape.size.x, shape.size.y, shape.size.z});
        box->setMargin(std::min(kBoxMargin, std::max(0.0f, smallest) * 0.5f));
        s.shape = std::move(box);
        break;
      }
      case ColliderShape::Kind::Capsule: {
        float r = shape.size.x, h = 2 * shape.size.y;
        if (shape.axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (shape.axis == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else s.shape = std::make_unique<btCapsuleShape>(r, h);
        break;
      }
      case ColliderShape::Kind::Mesh: BuildMesh(s, shape); break;
    }
  }

  void BuildMesh(Slot& s, const ColliderShape& shape) {
    const Mesh* mesh = shape.mesh;
    // An authored mesh may hold only its description: made for the copy below, handed back after.
    const bool released = mesh && mesh->arraysReleased();
    if (released) mesh->EnsureArrays();
    s.meshVertices = mesh ? mesh->positions : std::vector<glm::vec3>{};
    s.meshIndices.clear();
    if (mesh)
      for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        if (a >= s.meshVertices.size() || b >= s.meshVertices.size() || c >= s.meshVertices.size()) continue;
        s.meshIndices.insert(s.meshIndices.end(), {int(a), int(b), int(c)});
      }
    if (released) mesh->ReleaseArrays();
    if (shape.convex || s.meshIndices.empty()) {
      // A hull of the points; an empty mesh becomes a hull of one point that touches little.
      auto hull = std::make_unique<btConvexHullShape>();
      for (const glm::vec3& v : s.meshVertices) hull->addPoint(ToBt(v), false);
      if (s.meshVertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
      hull->recalcLocalAabb();
      hull->setLocalScaling(ToBt(shape.size));
      s.shape = std::move(hull);
      return;
    }
    btIndexedMesh part;
    part.m_numTriangles = int(s.meshIndices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s.meshIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(s.meshVertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(s.meshVertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    s.meshArrays = std::make_unique<btTriangleIndexVertexArray>();
    s.meshArrays->addIndexedMesh(part, PHY_INTEGER);
    auto tree = std::make_unique<btBvhTriangleMeshShape>(s.meshArrays.get(), true);
    auto scaled = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), ToBt(shape.size));
    s.unscaledMesh = std::move(tree);
    s.shape = std::move(scaled);
  }

  btCollisionObject& Object(int handle) { return *slots[size_t(handle)].object; }

  // The grid tests pairs of spheres itself, from its own copy of their numbers.
  void NoteShape(Slot& s) {
    btCollisionObject& o = *s.object;
    const bool sphere = s.kind == ColliderShape::Kind::Sphere;
    s.radius = sphere ? static_cast<btSphereShape*>(s.shape.get())->getRadius() : 0;
    s.proxy = o.getBroadphaseHandle();
    s.user = o.getUserIndex();
    spheres[size_t(&s - slots.data())] = sphere ? s.proxy : nullptr;
    broadphase.SetSphere(s.proxy, s.user, o.getWorldTransform().getOrigin(), sphere ? s.radius : btScalar(-1));
  }
};

CollisionBackend::CollisionBackend() : impl_(std::make_unique<Impl>()) {}
CollisionBackend::~CollisionBackend() = default;

int CollisionBackend::Add(int user, const ColliderShape& shape, const ShapePose& pose) {
  Impl& m = *impl_;
  int handle;
  if (!m.freeSlots.empty()) {
    handle = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    handle = int(m.slots.size());
    m.slots.emplace_back();
    m.spheres.push_back(nullptr);
  }
  Slot& s = m.slots[size_t(handle)];
  s.inUse = true;
  m.BuildShape(s, shape);
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(ToBt(pose));
  s.object->setUserIndex(user);
  s.object->setActivationState(DISABLE_DEACTIVATION);
  m.world.addCollisionObject(s.object.get(), 0, 0);
  m.NoteShape(s);
  return handle;
}

void CollisionBackend::Remove(int handle) {
  Impl& m = *impl_;
  Slot& s = m.slots[size_t(handle)];
  m.world.removeCollisionObject(s.object.get());
  s = Slot{};
  m.spheres[size_t(handle)] = nullptr;
  m.freeSlots.push_back(handle);
}

void CollisionBackend::SetShape(int handle, const ColliderShape& shape) {
  Impl& m = *impl_;
  Slot& s = m.slots[size_t(handle)];
  btCollisionObject& o = *s.object;
  Refresh(o);  // its box is made again below, from its pose
  if (shape.kind == ColliderShape::Kind::Sphere && s.kind == ColliderShape::Kind::Sphere) {
    // Spheres change size in place (shrinking puffs do it every step).
    static_cast<btSphereShape*>(s.shape.get())->setUnscaledRadius(shape.size.x);
  } else {
    // The pair tests were made for the old shape: drop them, they are rebuilt on demand.
    m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &m.dispatcher);
    std::unique_ptr<btCollisionShape> oldShape = std::move(s.shape);
    std::unique_ptr<btCollisionShape> oldMesh = std::move(s.unscaledMesh);
    std::unique_ptr<btTriangleIndexVertexArray> oldArrays = std::move(s.meshArrays);
    m.BuildShape(s, shape);
    o.setCollisionShape(s.shape.get());
  }
  m.NoteShape(s);
  m.world.updateSingleAabb(&o);
}

void CollisionBackend::SetPose(int handle, const ShapePose& pose) {
  Impl& m = *impl_;
  // Most moving objects are spheres: their turn changes nothing, and their box is plain.
  if (btBroadphaseProxy* sphere = m.spheres[size_t(handle)]) {
    m.broadphase.MoveSphere(sphere, ToBt(pose.position));
    return;
  }
  btCollisionObject& o = *m.slots[size_t(handle)].object;
  o.setWorldTransform(ToBt(pose));
  m.world.updateSingleAabb(&o);
}

void CollisionBackend::SetFilter(int handle, uint32_t group, uint32_t mask) {
  Impl& m = *impl_;
  btCollisionObject& o = m.Object(handle);
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  proxy->m_collisionFilterGroup = int(group);
  proxy->m_collisionFilterMask = int(mask);
  // Pairs the new filter refuses go at the next pair pass, before any narrow test, which
  // keeps switching pooled colliders cheap (no walk over every pair).
  if (group != 0) {
    Refresh(o);
    m.world.updateSingleAabb(&o);
  }
  m.broadphase.FilterChanged(proxy);
}

void CollisionBackend::FindTouching(std::vector<Touch>& out) {
  Impl& m = *impl_;
  m.broadphase.SetSphereTouches(&out);
  m.broadphase.calculateOverlappingPairs(&m.dispatcher);
  m.broadphase.SetSphereTouches(nullptr);
  m.dispatcher.sphereTouches = &out;
  m.dispatcher.dispatchAllCollisionPairs(m.broadphase.getOverlappingPairCache(), m.world.getDispatchInfo(),
                                         &m.dispatcher);
  m.dispatcher.sphereTouches = nullptr;
  const int manifolds = m.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
    const int points = pm->getNumContacts();
    int deepest = -1;
    btScalar depth = 0;
    for (int p = 0; p < points; ++p) {
      btScalar d = pm->getContactPoint(p).getDistance();
      if (d <= depth) {
        depth = d;
        deepest = p;
      }
    }
    if (deepest < 0) continue;
    const btManifoldPoint& cp = pm->getContactPoint(deepest);
    out.push_back({pm->getBody0()->getUserIndex(), pm->getBody1()->getUserIndex(),
                   ToGlm((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5))});
  }
}

void CollisionBackend::Sweep(int handle, const ShapePose& from, const ShapePose& to, std::vector<Touch>& out) {
  Impl& m = *impl_;
  btCollisionObject& o = m.Object(handle);
  if (!o.getCollisionShape()->isConvex()) return;
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (proxy->m_collisionFilterGroup == 0) return;
  AllHitsSweep cb;
  cb.self = &o;
  cb.selfUser = o.getUserIndex();
  cb.out = &out;
  cb.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
  cb.m_collisionFilterMask = proxy->m_collisionFilterMask;
  m.world.convexSweepTest(static_cast<const btConvexShape*>(o.getCollisionShape()), ToBt(from), ToBt(to), cb);
}

void CollisionBackend::QueryBox(const glm::vec3& min, const glm::vec3& max, uint32_t mask, std::vector<int>& out) {
  impl_->broadphase.ForEachInBox(ToBt(min), ToBt(max), int(mask),
                                 [&](btBroadphaseProxy* p) { out.push_back(GridBroadphase::UserOf(p)); });
}

bool CollisionBackend::SphereTouches(int handle, const glm::vec3& center, float radius) {
  Impl& m = *impl_;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  AnyContact cb;
  Refresh(m.Object(handle));
  m.world.contactPairTest(&probe, &m.Object(handle), cb);
  return cb.hit;
}

}  // namespace sky
