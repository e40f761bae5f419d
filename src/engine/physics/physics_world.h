#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/world_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/collision_backend.h"
#include "engine/physics/contact_pairs.h"

namespace sky {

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
  // its scratch lists have grown. Returns how many were written. With `keep`, only colliders
  // whose object it accepts are written, as if the list were filtered afterwards.
  int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::span<Collider*> results,
                    bool (*keep)(const GameObject& owner) = nullptr);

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
  // What the sync of a moved collider reads and writes: two cache lines each.
  struct alignas(64) Entry {
    Collider* collider = nullptr;  // null: a free entry
    uint64_t order = 0;            // creation order
    int handle = -1;               // in the backend
    int layer = 0;
    ColliderShape shape;           // as last synced
    ShapePose pose;
    glm::vec3 scale{1};            // its transforms' lossy scale at the last sync
  };
  // What a step reads of an entry to tell that nothing changed since its last sync (most of a
  // world's colliders stand still): one cache line each, apart from the entries.
  struct alignas(64) StillCheck {
    const Collider* collider = nullptr;
    const Transform* transform = nullptr;  // fixed for a component's life
    uint64_t syncedAt = 0;                 // the transforms' change clock then; 0: never synced
    glm::vec3 center{0};                   // the collider's centre then
    uint32_t filterVersion = 0;            // LayerMatrix version the filter was made with
    uint32_t fields[Collider::kShapeWords] = {};  // the bytes of its shape fields then
    uint16_t fieldsAt = 0;                 // where they lie in the collider
    uint8_t fieldWords = 0;                // 0: none named, or values that never compare equal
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
  void Sync(int entry, bool force);
  static bool Unchanged(const StillCheck& k);
  template <bool kLayersStand>
  void SyncLive();
  void ApplyFilter(int entry);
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
  std::vector<StillCheck> checks_;  // one per entry, same index
  std::vector<int> bodyOf_;         // per entry: its index in bodies_, or -1
  // Per entry: 1 while its collider is enabled and active in the hierarchy. Packed apart from
  // the checks, so that walks over the entries skip switched-off ones (parked pool objects,
  // often a third of them) without reading their checks.
  std::vector<uint8_t> live_;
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
  uint32_t filtersReadAt_ = 0;            // LayerMatrix::version() then
  bool stepping_ = false;
};

}  // namespace sky
