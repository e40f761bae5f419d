#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cstring>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_messages.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_overlap.h"

namespace sky {
namespace {

// One physics world per World. The World has no notion of owned systems, so the physics
// world lets itself go when its last collider and body are gone (which is how a World's
// teardown ends), except during its own step, where it only frees its backend and stays
// registered; For() hands that shell out again.
std::vector<std::unique_ptr<PhysicsWorld>>& Registry() {
  static std::vector<std::unique_ptr<PhysicsWorld>> worlds;
  return worlds;
}

ShapePose PoseOf(const Collider& c, const Transform& t) {
  const bool centred = c.center == glm::vec3(0);
  if (!t.parent() || (centred && t.ParentIsIdentity())) {
    // The pose is the local one (a root's, or a centred shape's under a container at the
    // origin): no need to rebuild the matrix of a moved transform.
    const glm::quat& q = t.localRotation();
    if (centred) return {t.localPosition(), q};
    return {t.localPosition() + q * (t.localScale() * c.center), q};
  }
  return {glm::vec3(t.localToWorldMatrix() * glm::vec4(c.center, 1)), t.rotation()};
}
ShapePose PoseOf(const Collider& c) { return PoseOf(c, c.transform()); }

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(&world) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find(const World& world) {
  for (auto& pw : Registry())
    if (pw->world_ == &world) return pw.get();
  return nullptr;
}

PhysicsWorld& PhysicsWorld::For(World& world) {
  PhysicsWorld* pw = Find(world);
  if (!pw) {
    Registry().push_back(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(world)));
    pw = Registry().back().get();
  }
  world.AddSystem(pw);  // no-op when it is there already
  return *pw;
}

CollisionBackend& PhysicsWorld::backend() {
  if (!backend_) backend_ = std::make_unique<CollisionBackend>();
  return *backend_;
}

void PhysicsWorld::ReleaseIfIdle() {
  if (colliderCount_ > 0 || bodyCount_ > 0) return;
  if (stepping_ || world_->clock().inFixedStep) return;  // the World is walking its systems
  world_->RemoveSystem(this);
  auto& all = Registry();
  auto it = std::find_if(all.begin(), all.end(), [this](auto& pw) { return pw.get() == this; });
  if (it != all.end()) all.erase(it);  // deletes this
}

// ---- Colliders and bodies ---------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  if (c.physics_) return;
  int index;
  if (!freeEntries_.empty()) {
    index = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    index = int(entries_.size());
    entries_.emplace_back();
    checks_.emplace_back();
    bodyOf_.push_back(-1);
    live_.push_back(0);
    // A query can list every collider at most once: its scratch lists grow with the colliders
    // here rather than in a step that first meets a bigger crowd.
    if (hits_.capacity() < entries_.capacity()) {
      hits_.reserve(entries_.capacity());
      hitKeys_.reserve(entries_.capacity());
    }
  }
  Entry& e = entries_[size_t(index)];
  e = Entry{};
  e.collider = &c;
  e.order = nextOrder_++;
  e.layer = c.gameObject().layer();
  e.shape = c.WorldShape(c.transform().lossyScale());
  e.pose = PoseOf(c);
  e.handle = backend().Add(index, e.shape, e.pose);
  StillCheck& k = checks_[size_t(index)];
  k = StillCheck{};
  k.collider = &c;
  k.transform = &c.transform();
  c.transform().WatchChanges();  // the still check reads its stamp
  k.fieldsAt = c.shapeFieldsAt_;
  live_[size_t(index)] = 0;
  c.physics_ = this;
  c.entry_ = index;
  ++colliderCount_;
  Link(index, NearestBody(c, nullptr));
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.physics_ != this) return;
  const int index = c.entry_;
  EndContactsOf(index);
  Entry& e = entries_[size_t(index)];
  Unlink(index);
  backend().Remove(e.handle);
  e = Entry{};
  checks_[size_t(index)] = StillCheck{};
  live_[size_t(index)] = 0;
  freeEntries_.push_back(index);
  c.physics_ = nullptr;
  c.entry_ = -1;
  --colliderCount_;
  ReleaseIfIdle();
}

void PhysicsWorld::SetLive(Collider& c, bool live) {
  if (c.physics_ != this) return;
  const int index = c.entry_;
  if (bool(live_[size_t(index)]) == live) return;
  live_[size_t(index)] = live;
  if (live) {
    Sync(index, true);
  } else {
    ApplyFilter(index);
    EndContactsOf(index);
  }
}

void PhysicsWorld::Add(Rigidbody& b) {
  if (b.physics_) return;
  int index;
  if (!freeBodies_.empty()) {
    index = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    index = int(bodies_.size());
    bodies_.emplace_back();
  }
  bodies_[size_t(index)] = BodyEntry{};
  bodies_[size_t(index)].body = &b;
  b.physics_ = this;
  b.entry_ = index;
  ++bodyCount_;
  // Colliders already awake below it now belong to it, unless a nearer body holds them.
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(true))
    if (c->physics_ == this && NearestBody(*c, nullptr) == index) {
      Unlink(c->entry_);
      Link(c->entry_, index);
    }
}

void PhysicsWorld::Remove(Rigidbody& b) {
  if (b.physics_ != this) return;
  const int index = b.entry_;
  std::vector<int> carried = bodies_[size_t(index)].colliders;
  for (int entry : carried) {
    Unlink(entry);
    Link(entry, NearestBody(*entries_[size_t(entry)].collider, &b));
  }
  bodies_[size_t(index)] = BodyEntry{};
  freeBodies_.push_back(index);
  b.physics_ = nullptr;
  b.entry_ = -1;
  --bodyCount_;
  ReleaseIfIdle();
}

void PhysicsWorld::QueueMove(Rigidbody& b) {
  if (b.physics_ != this) return;
  BodyEntry& be = bodies_[size_t(b.entry_)];
  if (be.queued) return;
  be.queued = true;
  moveQueue_.push_back(b.entry_);
}

int PhysicsWorld::NearestBody(const Collider& c, const Rigidbody* except) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb && rb != except && rb->physics_ == this)
        return rb->entry_;
  return -1;
}

void PhysicsWorld::Link(int entry, int body) {
  Entry& e = entries_[size_t(entry)];
  bodyOf_[size_t(entry)] = body;
  e.collider->body_ = body >= 0 ? bodies_[size_t(body)].body : nullptr;
  if (body >= 0) bodies_[size_t(body)].colliders.push_back(entry);
}

void PhysicsWorld::Unlink(int entry) {
  int& body = bodyOf_[size_t(entry)];
  if (body >= 0) {
    auto& list = bodies_[size_t(body)].colliders;
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
  }
  body = -1;
  entries_[size_t(entry)].collider->body_ = nullptr;
}

// ---- Sync -------------------------------------------------------------------------------

namespace {

template <class T>
T Load(const char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

}  // namespace

void PhysicsWorld::ApplyFilter(int entry) {
  Entry& e = entries_[size_t(entry)];
  StillCheck& k = checks_[size_t(entry)];
  // A layer number outside the 32 (set by code) takes part in nothing.
  const bool on = live_[size_t(entry)] && !e.shape.empty() && e.layer >= 0 && e.layer < 32;
  const uint32_t group = on ? 1u << e.layer : 0u;
  const uint32_t mask = on ? LayerMatrix::MaskOf(e.layer) : 0u;
  backend().SetFilter(e.handle, group, mask);
  k.filterVersion = LayerMatrix::version();
}

void PhysicsWorld::Sync(int entry, bool force) {
  Entry& e = entries_[size_t(entry)];
  StillCheck& k = checks_[size_t(entry)];
  Collider& c = *e.collider;
  const Transform& t = *k.transform;
  // What the shape is made from now: once it is kept below, a later step that finds the same
  // bytes (and the same centre, scale and layers) knows the shape stands without making it.
  const char* fields = reinterpret_cast<const char*>(&c) + k.fieldsAt;
  auto keepFields = [&] {
    k.center = c.center;  // the same value, perhaps not the same bytes (-0 for 0)
    for (int i = 0; i < c.shapeFieldWords_; ++i) std::memcpy(&k.fields[i], fields + 4 * i, 4);
    // Values that are not equal to themselves (a NaN) never compare equal, while their bytes
    // may: such a collider is made again every step, as are those never synced (a clock at 0).
    const bool comparable = k.syncedAt != 0 && k.center == k.center && e.shape.size == e.shape.size;
    k.fieldWords = comparable ? c.shapeFieldWords_ : 0;
  };
  // Nothing above or at the collider moved since it was last posed: its pose and scale stand.
  // Its own fields may still have changed, so the shape is made again from the kept scale.
  const bool still = !force && k.syncedAt != 0 && t.ChainChangeStamp() <= k.syncedAt && c.center == k.center;
  if (still) {
    k.syncedAt = Transform::ChangeClock();
    if (c.WorldShape(e.scale) == e.shape && layersReadAt_ == GameObject::LayerChanges() &&
        k.filterVersion == LayerMatrix::version()) {
      keepFields();
      return;
    }
  }
  const ShapePose pose = still ? e.pose : PoseOf(c, t);
  const glm::vec3 scale = still ? e.scale : t.lossyScale();
  // The shape is made from its named fields and the scale alone: with the same bytes in those
  // fields as last kept, and the same scale, it stands (a moved shot's usual case), and the
  // virtual call that would make it again, with a read of the collider's first cache line, is
  // spared.
  bool fieldsKept = k.fieldWords != 0;
  for (int i = 0; i < k.fieldWords; ++i) fieldsKept &= Load<uint32_t>(fields + 4 * i) == k.fields[i];
  const ColliderShape shape = fieldsKept && scale == e.scale ? e.shape : c.WorldShape(scale);
  k.syncedAt = Transform::ChangeClock();
  e.scale = scale;
  k.center = c.center;
  bool refilter = force;
  // An entry exists, so the backend does.
  if (!(shape == e.shape)) {
    refilter |= shape.empty() != e.shape.empty();
    e.shape = shape;
    backend_->SetShape(e.handle, shape);
    force = true;
  }
  keepFields();
  if (force || !(pose == e.pose)) {
    e.pose = pose;
    backend_->SetPose(e.handle, pose);
  }
  // No object's layer changed since every layer was last read: the entry's stands.
  const int layer = force || layersReadAt_ != GameObject::LayerChanges() ? c.gameObject().layer() : e.layer;
  if (refilter || layer != e.layer || k.filterVersion != LayerMatrix::version()) {
    e.layer = layer;
    ApplyFilter(entry);
  }
}

// The entry's collider was synced, and since then nothing it is made from changed: not its
// transforms (their stamp is not past that sync), nor the bytes of its centre and shape fields
// (compared all at once, as they nearly always match). The caller checks the layers and the
// layer matrix.
inline bool PhysicsWorld::Unchanged(const StillCheck& k) {
  if (k.fieldWords == 0 || k.transform->ChainChangeStamp() > k.syncedAt) return false;
  const char* center = reinterpret_cast<const char*>(&k.collider->center);
  const char* kept = reinterpret_cast<const char*>(&k.center);
  const char* fields = reinterpret_cast<const char*>(k.collider) + k.fieldsAt;
  uint64_t diff = (Load<uint64_t>(center) ^ Load<uint64_t>(kept)) |
                  (Load<uint32_t>(center + 8) ^ Load<uint32_t>(kept + 8)) | (Load<uint32_t>(fields) ^ k.fields[0]);
  for (int i = 1; i < k.fieldWords; ++i) diff |= Load<uint32_t>(fields + 4 * i) ^ k.fields[i];
  return diff == 0;
}

void PhysicsWorld::SyncTransforms() {
  // No object's layer and not the layer matrix changed since the last pass (which left every
  // live entry's filter up to date, as does a collider switched on since): an entry whose
  // collider and transforms did not change either is left as it is.
  const bool layersStand = layersReadAt_ == GameObject::LayerChanges() && filtersReadAt_ == LayerMatrix::version();
  if (layersStand) SyncLive<true>();
  else SyncLive<false>();
  layersReadAt_ = GameObject::LayerChanges();
  filtersReadAt_ = LayerMatrix::version();
}

template <bool kLayersStand>
void PhysicsWorld::SyncLive() {
  // Most colliders stand still, and for those a sync reads only their check, their centre and
  // shape fields, and their transform's stamp, the last two objects spread over the heap: the
  // reads of an entry a few places on are started early, so that the cache misses of several
  // entries overlap.
  constexpr size_t kAhead = 8;
  const size_t n = checks_.size();
  const StillCheck* checks = checks_.data();  // a sync adds no entry
  const uint8_t* live = live_.data();
  // An unchanged entry is left as it is, not even its clock reading renewed: a reading is only
  // compared with later stamps, and every change after it stamps past it.
  auto visit = [&](size_t i) {
    if (live[i] && !(kLayersStand && Unchanged(checks[i]))) Sync(int(i), false);
  };
  const size_t ahead = n > kAhead ? n - kAhead : 0;  // the entries with one kAhead places on
  for (size_t i = 0; i < ahead; ++i) {
    if (live[i + kAhead]) {
      const StillCheck& next = checks[i + kAhead];
      __builtin_prefetch(&next.collider->center);
      __builtin_prefetch(reinterpret_cast<const char*>(next.collider) + next.fieldsAt);
      next.transform->PrefetchChainChangeStamp();
    }
    visit(i);
  }
  for (size_t i = ahead; i < n; ++i) visit(i);
}

// ---- Step -------------------------------------------------------------------------------

void PhysicsWorld::ApplyMoves() {
  sweeps_.clear();
  for (int index : moveQueue_) {
    BodyEntry& be = bodies_[size_t(index)];
    be.queued = false;
    Rigidbody* rb = be.body;
    if (!rb || !(rb->movePosition_ || rb->moveRotation_)) continue;
    // Where each collider starts from, to sweep it to where the move takes it.
    for (int entry : be.colliders)
      if (live_[size_t(entry)]) sweeps_.push_back({entry, PoseOf(*entries_[size_t(entry)].collider)});
    Transform& t = rb->transform();
    if (rb->movePosition_ && rb->moveRotation_) t.SetPositionAndRotation(rb->targetPosition_, rb->targetRotation_);
    else if (rb->movePosition_) t.SetPosition(rb->targetPosition_);
    else t.SetRotation(rb->targetRotation_);
    rb->movePosition_ = rb->moveRotation_ = false;
  }
  moveQueue_.clear();
}

void PhysicsWorld::RunSweeps() {
  for (const SweepStart& s : sweeps_) {
    const Entry& e = entries_[size_t(s.entry)];
    // A step shorter than half the shape's inner radius leaves no gap between the two
    // discrete tests worth a sweep.
    const glm::vec3 d = e.pose.position - s.from.position;
    const float reach = 0.5f * e.shape.InnerRadius();
    if (glm::dot(d, d) <= reach * reach) continue;
    backend().Sweep(e.handle, s.from, e.pose, touches_);
  }
}

void PhysicsWorld::CollectPairs() {
  for (const CollisionBackend::Touch& t : touches_) {
    if (!live_[size_t(t.a)] || !live_[size_t(t.b)]) continue;
    const int bodyA = bodyOf_[size_t(t.a)], bodyB = bodyOf_[size_t(t.b)];
    if (bodyA < 0 && bodyB < 0) continue;  // two static colliders never report
    if (bodyA == bodyB) continue;          // parts of one body do not meet each other
    pairs_.Add(t.a, t.b, entries_[size_t(t.a)].collider->isTrigger || entries_[size_t(t.b)].collider->isTrigger,
               t.point);
  }
}

PhysicsWorld::Message PhysicsWorld::MakeMessage(const ContactPair& p, bool began) const {
  Message m;
  m.a = Ref<Collider>(entries_[size_t(p.a)].collider);
  m.b = Ref<Collider>(entries_[size_t(p.b)].collider);
  m.key = p.key;
  m.slot = began ? pairs_.SlotOf(p) : ~size_t(0);
  m.point = p.point;
  m.trigger = p.trigger;
  m.began = began;
  m.toA = began || p.reachedA;
  m.toB = began || p.reachedB;
  return m;
}

void PhysicsWorld::FixedStep(World&) {
  if (colliderCount_ == 0 && bodyCount_ == 0) {
    backend_.reset();  // an idle shell keeps nothing
    return;
  }
  stepping_ = true;
  ApplyMoves();
  SyncTransforms();
  touches_.clear();
  backend().FindTouching(touches_);
  RunSweeps();
  CollectPairs();
  ended_.clear();
  began_.clear();
  pairs_.EndStep(ended_, began_);
  // A collider switched off until the next step ends its contacts at once, through the same
  // lists: room for every current pair, made here rather than in the middle of a callback.
  if (ended_.capacity() < pairs_.size() || endedNow_.capacity() < pairs_.size()) {
    ended_.reserve(2 * pairs_.size());
    endedNow_.reserve(2 * pairs_.size());
  }
  messages_.clear();
  for (const ContactPair& p : ended_) messages_.push_back(MakeMessage(p, false));
  for (uint64_t key : began_) messages_.push_back(MakeMessage(*pairs_.Find(key), true));
  SendMessages();
  stepping_ = false;
}

void PhysicsWorld::SendMessages() {
  // Indexed: nothing appends to messages_ while they go out, but stay safe if it ever does.
  for (size_t i = 0; i < messages_.size(); ++i) {
    const Message m = messages_[i];
    const ContactMessage kind = m.trigger ? (m.began ? ContactMessage::TriggerEnter : ContactMessage::TriggerExit)
                                          : (m.began ? ContactMessage::CollisionEnter : ContactMessage::CollisionExit);
    for (int side = 0; side < 2; ++side) {
      if (!(side == 0 ? m.toA : m.toB)) continue;
      Collider* a = m.a.get();
      Collider* b = m.b.get();
      if (!a || !b) break;
      if (m.began) {
        // A pair that ended early (a side switched off by an earlier callback) is dropped.
        ContactPair* p = pairs_.Find(m.key, m.slot);
        if (!p) break;
        (side == 0 ? p->reachedA : p->reachedB) = true;
      }
      if (side == 0) SendContactMessage(kind, *a, *b, m.point);
      else SendContactMessage(kind, *b, *a, m.point);
    }
  }
}

void PhysicsWorld::EndContactsOf(int entry) {
  if (pairs_.size() == 0) return;
  ended_.clear();
  pairs_.TakePairsOf(entry, ended_);
  if (ended_.empty()) return;
  // endedNow_ is a stack: a callback below may end contacts of its own, above `top`.
  const size_t base = endedNow_.size();
  for (const ContactPair& p : ended_) endedNow_.push_back(MakeMessage(p, false));
  const size_t top = endedNow_.size();
  for (size_t i = base; i < top; ++i) {
    const Message m = endedNow_[i];  // a copy: nested calls may move the stack
    const ContactMessage kind = m.trigger ? ContactMessage::TriggerExit : ContactMessage::CollisionExit;
    for (int side = 0; side < 2; ++side) {
      if (!(side == 0 ? m.toA : m.toB)) continue;
      Collider* a = m.a.get();
      Collider* b = m.b.get();
      if (!a || !b) break;
      if (side == 0) SendContactMessage(kind, *a, *b, m.point);
      else SendContactMessage(kind, *b, *a, m.point);
    }
  }
  endedNow_.resize(base);
}

// ---- Queries ----------------------------------------------------------------------------

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                std::span<Collider*> results, bool (*keep)(const GameObject& owner)) {
  if (results.empty() || colliderCount_ == 0) return 0;
  radius = std::max(0.0f, radius);
  candidates_.clear();
  backend().QueryBox(center - glm::vec3(radius), center + glm::vec3(radius), layerMask, candidates_);
  hits_.clear();
  size_t touching = 0;
  for (int index : candidates_) {
    if (!live_[size_t(index)]) continue;
    const Entry& e = entries_[size_t(index)];
    const bool touches = e.shape.kind == ColliderShape::Kind::Mesh
                             ? backend().SphereTouches(e.handle, center, radius)
                             : SphereOverlapsShape(center, radius, e.shape, e.pose);
    if (!touches) continue;
    ++touching;
    // The refused are dropped before the sort (a blast touches many shots and few victims).
    if (keep && !keep(e.collider->gameObject())) continue;
    const glm::vec3 d = e.pose.position - center;
    hits_.push_back({glm::dot(d, d), e.order, e.collider});
  }
  if (keep && touching > results.size()) {
    // The buffer holds the nearest of all that touch, refused or not: that list, then filtered.
    const int all = OverlapSphere(center, radius, layerMask, results, nullptr);
    int n = 0;
    for (int i = 0; i < all; ++i)
      if (keep(results[size_t(i)]->gameObject())) results[size_t(n++)] = results[size_t(i)];
    return n;
  }
  const size_t n = std::min(hits_.size(), results.size());
  auto nearer = [](const Hit& x, const Hit& y) {
    return x.distance2 != y.distance2 ? x.distance2 < y.distance2 : x.order < y.order;
  };
  // The order is total (creation orders differ), so any sort gives the same list; a heap over
  // a whole blast's worth of hits costs twice what a plain sort does.
  if (n < hits_.size()) {
    std::nth_element(hits_.begin(), hits_.begin() + std::ptrdiff_t(n), hits_.end(), nearer);
    std::sort(hits_.begin(), hits_.begin() + std::ptrdiff_t(n), nearer);
    for (size_t i = 0; i < n; ++i) results[i] = hits_[i].collider;
    return int(n);
  }
  // All of them: sorting plain numbers (the distance's bits above the hit's index; squared
  // distances are never negative, so their bits order as they do) costs a third of sorting the
  // hits, and only runs of equal distances are then put in creation order.
  hitKeys_.clear();
  for (size_t i = 0; i < n; ++i) {
    uint32_t bits;  // the browser build's library has no std::bit_cast
    std::memcpy(&bits, &hits_[i].distance2, sizeof bits);
    hitKeys_.push_back(uint64_t(bits) << 32 | uint32_t(i));
  }
  std::sort(hitKeys_.begin(), hitKeys_.end());
  auto hitOf = [this](uint64_t key) -> const Hit& { return hits_[size_t(key & 0xffffffffu)]; };
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && (hitKeys_[j] >> 32) == (hitKeys_[i] >> 32)) ++j;
    if (j - i > 1)
      std::sort(hitKeys_.begin() + std::ptrdiff_t(i), hitKeys_.begin() + std::ptrdiff_t(j),
                [&](uint64_t x, uint64_t y) { return hitOf(x).order < hitOf(y).order; });
    i = j;
  }
  for (size_t i = 0; i < n; ++i) results[i] = hitOf(hitKeys_[i]).collider;
  return int(n);
}

}  // namespace sky
