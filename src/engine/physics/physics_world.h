#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/world_system.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/collision_backend.h"
#include "engine/physics/contact_pairs.h"

namespace sky {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class World;

// The physics of one World, made on demand when its first collider or body wakes. Each
// fixed step (after every FixedUpdate) it applies the bodies' pending moves, brings the
// colliders' poses, shapes and layers into the collision backend, finds the pairs that
// touch, and compares them with the last step's: new pairs begin, missing pairs end. The
// resulting messages are buffered during the pass and sent after it, each re-checked,
// since a callback may destroy or switch off what a later message names. A contact that
// ends because a collider is switched off or destroyed is reported at once, from that call.
class PhysicsWorld final : public WorldSystem {
 public:
  static PhysicsWorld& For(World& world);
  static PhysicsWorld* Find(const World& world);
  ~PhysicsWorld() override;

  void FixedStep(World& world) override;

  // Brings every enabled collider's pose, shape and layer up to date for queries.
  void SyncTransforms();
  // Enabled colliders of the layers in `layerMask` that touch the sphere, nearest centre
  // first (ties in creation order), at most results.size() of them. Allocates nothing once
  // its scratch lists have grown. Returns how many were written.
  int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::span<Collider*> results);

  size_t colliderCount() const { return colliderCount_; }
  size_t contactCount() const { return pairs_.size(); }

  // Plumbing for Collider and Rigidbody.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void SetLive(Collider& collider, bool live);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void QueueMove(Rigidbody& body);

 private:
  struct Entry {
    Collider* collider = nullptr;  // null: a free entry
    // Its object and transform (fixed for a component's life), so a sync loads them at once
    // rather than one after the other.
    GameObject* object = nullptr;
    const Transform* transform = nullptr;
    uint64_t order = 0;            // creation order
    int handle = -1;               // in the backend
    int body = -1;                 // index in bodies_
    int layer = 0;
    uint32_t filterVersion = 0;    // LayerMatrix version the filter was made with
    bool live = false;             // enabled and active in the hierarchy
    ColliderShape shape;           // as last synced
    ShapePose pose;
    // What the last sync read, so that a collider whose transforms did not change since (most
    // of a world's colliders stand still) is not posed again.
    uint64_t syncedAt = 0;         // the transforms' change clock then; 0: never synced
    glm::vec3 scale{1};            // its lossy scale then
    glm::vec3 center{0};           // its centre then
  };
  struct BodyEntry {
    Rigidbody* body = nullptr;
    std::vector<int> colliders;
    bool queued = false;
  };
  struct SweepStart {
    int entry;
    ShapePose from;
  };
  struct Message {
    Ref<Collider> a, b;
    uint64_t key;
    size_t slot;  // of the pair among the current ones, for a quick look-up
    glm::vec3 point;
    bool trigger, began, toA, toB;
  };
  struct Hit {
    float distance2;
    uint64_t order;
    Collider* collider;
  };

  explicit PhysicsWorld(World& world);
  void Sync(Entry& e, bool force);
  void ApplyFilter(Entry& e);
  void ApplyMoves();
  void RunSweeps();
  void CollectPairs();
  void SendMessages();
  void EndContactsOf(int entry);
  Message MakeMessage(const ContactPair& p, bool began) const;
  int NearestBody(const Collider& c, const Rigidbody* except) const;
  void Link(int entry, int body);
  void Unlink(int entry);
  void ReleaseIfIdle();
  CollisionBackend& backend();

  World* world_;
  std::unique_ptr<CollisionBackend> backend_;
  std::vector<Entry> entries_;
  std::vector<int> freeEntries_;
  std::vector<BodyEntry> bodies_;
  std::vector<int> freeBodies_;
  std::vector<int> moveQueue_;
  std::vector<SweepStart> sweeps_;
  std::vector<CollisionBackend::Touch> touches_;
  ContactPairs pairs_;
  std::vector<ContactPair> ended_;
  std::vector<uint64_t> began_;
  std::vector<Message> messages_;
  std::vector<Message> endedNow_;
  std::vector<int> candidates_;
  std::vector<Hit> hits_;
  std::vector<uint64_t> hitKeys_;
  size_t colliderCount_ = 0;
  size_t bodyCount_ = 0;
  uint64_t nextOrder_ = 0;
  uint64_t layersReadAt_ = ~uint64_t(0);  // GameObject::LayerChanges() when every layer was last read
  bool stepping_ = false;
};

}  // namespace sky
