/*
 * Owns a tree of game objects and drives them through creation, waking, per-frame hooks and
 * destruction. Creation and cloning register objects in the slot table, hang them under a parent
 * or among the roots, and wake clones that come out active. Step then runs the frame in a fixed
 * order: fixed steps, starts, updates, routines, late updates, systems, and last the queued
 * destructions. Callbacks may change the world at nearly any point, so loops re-read sizes,
 * re-check flags or walk snapshots, and deferred work is held in weak references. Asset worlds
 * hold templates: their components are neither woken nor stepped.
 */
#include "engine/object/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace sky {
namespace {
// Ordered by last use, the current world at the back. Asset worlds are not listed, so they do not
// become current.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
int g_nextInstanceId = 0;
// One counter for all worlds: creating a world and each SetService take a fresh number, so two
// worlds do not end up with the same version.
uint64_t g_servicesVersion = 0;

// template object -> clone, for remapping references after a copy.
class CloneMapImpl final : public CloneMap {
 public:
  std::unordered_map<const Object*, Object*> map;
  Object* Map(Object* original) const override {
    auto it = map.find(original);
    // A reference to something outside the copied tree has no entry and stays as it is, so a clone
    // shares those objects with its template.
    return it == map.end() ? original : it->second;
  }
};
}  // namespace

World::World(bool isAssetWorld) : isAssetWorld_(isAssetWorld), servicesVersion_(++g_servicesVersion) {
  if (!isAssetWorld_) {
    LiveWorlds().push_back(this);
    current_ = this;
  }
}

World::~World() {
  // Each DestroyTreeNow detaches its root, which shortens roots_ and ends the loop. Routine frames
  // go after the objects, whose destruction has only marked their routines as stopped. The world
  // used before this one then becomes current again.
  tearingDown_ = true;
  while (!roots_.empty()) DestroyTreeNow(roots_.back()->gameObject());
  for (auto& e : routines_)
    if (e->root) e->root.destroy();
  routines_.clear();
  auto& worlds = LiveWorlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
  current_ = worlds.empty() ? nullptr : worlds.back();
}

void World::MakeCurrent() {
  if (isAssetWorld_) return;
  auto& worlds = LiveWorlds();
  if (!worlds.empty() && worlds.back() == this) return;
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
  worlds.push_back(this);
  current_ = this;
}

void World::Register(Object* o) {
  auto [index, generation] = slots_.Acquire(o);
  o->world_ = this;
  o->slots_ = &slots_;
  o->slot_ = index;
  o->generation_ = generation;
  // Ids start at 1 and are shared by all worlds, game objects and components alike. Slot indices,
  // in contrast, are reused within a world.
  o->instanceId_ = ++g_nextInstanceId;
}

// From here on weak references to the object resolve to null, though its memory lasts until the
// owning pointer lets go.
void World::Unregister(Object* o) { slots_.Release(o->slot_); }

void World::AddRoot(Transform* t) { roots_.push_back(t); }
void World::RemoveRoot(Transform* t) { roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end()); }

GameObject* World::CreateGameObject(std::string name, Transform* parent, bool active) {
  // A parent from another world is dropped and the object becomes a root, whereas Instantiate
  // returns null in that case.
  if (parent && &parent->world() != this) {
    Log::Error("CreateGameObject: the parent belongs to another world");
    parent = nullptr;
  }
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  Register(go);
  go->name_ = std::move(name);
  go->activeSelf_ = active;
  auto t = std::make_unique<Transform>();
  Register(t.get());
  t->gameObject_ = go;
  t->type_ = TypeRegistry::Global().Get<Transform>();
  // Marked awake by hand so that ActivateTree does not call Awake on the transform.
  t->awake_ = true;
  go->transform_ = t.get();
  // The transform goes in first: cloning relies on it being component 0 and copies the others from
  // index 1.
  go->components_.push_back(std::move(t));
  go->Noted(*go->transform_);
  go->worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go->transform_->AttachTo(parent);
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  go->activeInHierarchy_ = active && parentActive && !isAssetWorld_;
  return go;
}

// ---- Lifecycle -------------------------------------------------------------------------

void World::AwakeComponent(Component& c) {
  if (c.awake_ || isAssetWorld_) return;
  // Set before the call, so a callback that leads back here does not run Awake twice.
  c.awake_ = true;
  c.Awake();
}

void World::EnableComponent(Component& c) {
  if (c.live_ || isAssetWorld_ || c.destroying_) return;
  // The flags, lists and start queue are settled before OnEnable runs, so a callback that disables
  // the component again finds a complete state to undo.
  c.live_ = true;
  ++c.gameObject_->liveCount_;
  if (c.hooks_ & kHookUpdate) updateList_.Add(&c);
  if (c.hooks_ & kHookFixedUpdate) fixedList_.Add(&c);
  if (c.hooks_ & kHookLateUpdate) lateList_.Add(&c);
  // Start runs once in a component's life. Switching it off and on before the queue is handled
  // leaves the one entry already there.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  --c.gameObject_->liveCount_;
  // A component joins only the lists of its own hooks (see EnableComponent).
  if (c.hooks_ & kHookUpdate) updateList_.Remove(&c);
  if (c.hooks_ & kHookFixedUpdate) fixedList_.Remove(&c);
  if (c.hooks_ & kHookLateUpdate) lateList_.Remove(&c);
  // Switching off ends the component's routines for good; enabling it again does not resume them.
  StopRoutinesOf(&c);
  c.OnDisable();
}

namespace {
// A tree switching on or off visits each of its components in turn: ask for them all at once.
void PrefetchComponents(const GameObject& go) {
  for (const auto& c : go.components()) __builtin_prefetch(c.get());
}
}  // namespace

void World::ActivateTree(GameObject& go) {
  PrefetchComponents(go);
  // Awake and OnEnable may add or remove components or switch the object off, so the size is read
  // anew on each pass and the object's state is checked before each component.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_ || go.destroyed_) return;
    Component& c = *go.components_[i];
    if (!c.awake_) {
      AwakeComponent(c);
      if (!go.activeInHierarchy_ || go.destroyed_) return;
    }
    // Awake may have removed this component or shifted the list. The address is compared first, so
    // c is not read unless it still sits at this index.
    if (i < go.components_.size() && go.components_[i].get() == &c && c.enabled_ && !c.live_) EnableComponent(c);
  }
  // Callbacks may re-parent children, so walk a snapshot kept on a shared scratch stack
  // (no allocation once the stack has grown).
  const size_t begin = treeScratch_.size();
  // Each call uses its own range at the end of the stack. With three children here the range is 0
  // to 2; a child with two of its own uses 3 and 4 and shrinks the stack back to three. Entries
  // are reached by index because nested calls may reallocate the vector.
  treeScratch_.insert(treeScratch_.end(), go.transform_->children().begin(), go.transform_->children().end());
  const size_t end = treeScratch_.size();
  for (size_t i = begin; i < end; ++i) {
    if (!go.activeInHierarchy_ || go.destroyed_) break;
    Transform* child = treeScratch_[i];
    // A callback of an earlier sibling may have moved this child elsewhere.
    if (child->parent() != go.transform_) continue;
    GameObject& cg = child->gameObject();
    if (cg.activeInHierarchy_) ActivateTree(cg);
  }
  treeScratch_.resize(begin);
}

// Expects the activeInHierarchy_ flags of the tree to be cleared already: an object or child whose
// flag is still set, or set again by an OnDisable callback, is left running.
void World::DeactivateTree(GameObject& go) {
  // An object with none live (one hidden before its parent goes) is not read component by component.
  if (go.liveCount_ != 0) {
    PrefetchComponents(go);
    for (size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      if (c.live_ && !go.activeInHierarchy_) DisableComponent(c);
    }
  }
  const size_t begin = treeScratch_.size();
  treeScratch_.insert(treeScratch_.end(), go.transform_->children().begin(), go.transform_->children().end());
  const size_t end = treeScratch_.size();
  for (size_t i = begin; i < end; ++i) {
    Transform* child = treeScratch_[i];
    if (child->parent() == go.transform_ && !child->gameObject().activeInHierarchy_) DeactivateTree(child->gameObject());
  }
  treeScratch_.resize(begin);
}

// ---- Cloning ---------------------------------------------------------------------------

namespace {
// A component copied in phase 1, kept until phase 2 because a field may refer to an object that is
// cloned later in the walk.
struct CloneJob {
  const Component* src;
  Component* dst;
};
}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent, std::optional<bool> startActive) {
  return InstantiateMapped(original, parent, startActive, nullptr, nullptr);
}

GameObject* World::InstantiateMapped(const GameObject& original, Transform* parent, std::optional<bool> startActive,
                                     const Object* wanted, Object** counterpart) {
  // On this early return counterpart is left unwritten.
  if (parent && &parent->world() != this) {
    Log::Error("Instantiate: the parent belongs to another world");
    return nullptr;
  }
  CloneMapImpl map;
  std::vector<CloneJob> jobs;
  std::vector<GameObject*> created;

  // Phase 1: objects and components, authored fields copied, run-time fields at their defaults.
  auto cloneTree = [&](auto& self, const GameObject& src, Transform* dstParent, bool isRoot) -> GameObject* {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    Register(go);
    go->name_ = src.name_;
    // startActive overrides the root only; the objects below keep their authored state.
    go->activeSelf_ = isRoot && startActive ? *startActive : src.activeSelf_;
    go->layer_ = src.layer_;
    go->tag = src.tag;
    auto t = std::make_unique<Transform>();
    Register(t.get());
    t->gameObject_ = go;
    t->type_ = src.transform_->type_;
    t->awake_ = true;
    t->localPosition_ = src.transform_->localPosition_;
    t->localRotation_ = src.transform_->localRotation_;
    t->localScale_ = src.transform_->localScale_;
    t->MarkChanged();
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    go->Noted(*go->transform_);
    map.map[&src] = go;
    map.map[src.transform_] = go->transform_;
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    created.push_back(go);
    // Linked directly, without AttachTo: the fresh transforms are already dirty and unwatched, and
    // a new parent keeps its children in order, so there is nothing to push and no slot to set.
    if (dstParent) {
      go->transform_->parent_ = dstParent;
      dstParent->children_.push_back(go->transform_);
    }
    for (size_t i = 1; i < src.components_.size(); ++i) {
      const Component* sc = src.components_[i].get();
      // A component without a recorded type is looked up by its dynamic type. If that is not
      // registered either, it is left out of the clone and the rest is still copied.
      const TypeInfo* type = sc->type_ ? sc->type_ : TypeRegistry::Global().Find(std::type_index(typeid(*sc)));
      if (!type || !type->createComponent) {
        Log::Error("Cannot clone a component of an unregistered type on \"" + src.name_ + "\"");
        continue;
      }
      std::unique_ptr<Component> dc = type->createComponent();
      Component* raw = dc.get();
      Register(raw);
      raw->gameObject_ = go;
      raw->type_ = type;
      // EnableComponent picks the per-frame lists from these hooks, so they must be set before the
      // clone is activated.
      raw->hooks_ = type->hookMask;
      raw->enabled_ = sc->enabled_;
      type->CopyFields(type->fromComponent(raw), type->fromComponent(const_cast<Component*>(sc)));
      go->components_.push_back(std::move(dc));
      go->Noted(*raw);
      map.map[sc] = raw;
      jobs.push_back({sc, raw});
    }
    for (Transform* child : src.transform_->children_) self(self, child->gameObject(), go->transform_, false);
    return go;
  };
  // The root is cloned without a parent and attached later, so cloning an object under itself or
  // one of its descendants does not add to the children being walked.
  GameObject* root = cloneTree(cloneTree, original, nullptr, true);

  // Phase 2: references into the template now point into the clone.
  for (auto& job : jobs) {
    const TypeInfo* type = job.dst->type_;
    bool hasRefs = false;
    for (auto& f : type->fields)
      if (f.ops->remap) hasRefs = true;
    if (hasRefs) type->RemapFields(type->fromComponent(job.dst), map);
  }

  // Phase 3: hang the clone in the tree; phase 4: wake it if it is active.
  root->transform_->AttachTo(parent);
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  root->UpdateActiveInHierarchy(parentActive && !isAssetWorld_);
  // Written before activation, so it is in place when the clone's callbacks run. An object outside
  // the template maps to itself.
  if (counterpart) *counterpart = wanted ? map.Map(const_cast<Object*>(wanted)) : nullptr;
  // Activation comes last: Awake and OnEnable see the whole tree, with references remapped and the
  // parent in place.
  if (root->activeInHierarchy_) ActivateTree(*root);
  return root;
}

// ---- Destruction -----------------------------------------------------------------------

void World::Destroy(GameObject* go) {
  if (!go || go->destroyed_ || go->destroyQueued_) return;
  if (&go->world() != this) {
    go->world().Destroy(go);
    return;
  }
  // The object lives on until FlushDestroyed. The flag keeps a second request from queueing it
  // again.
  go->destroyQueued_ = true;
  destroyQueue_.emplace_back(go);
}

void World::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Destroying the transform component is not allowed; destroy its game object");
    return;
  }
  // There is no queued flag for components: when one is listed twice, the second entry resolves to
  // null after the first has destroyed it.
  destroyQueue_.emplace_back(static_cast<Object*>(c));
}

void World::DestroyImmediate(GameObject* go) {
  if (go && !go->destroyed_) DestroyTreeNow(*go);
}

void World::DestroyImmediate(Component* c) {
  if (c) DestroyComponentNow(*c);
}

void World::FlushDestroyed() {
  // OnDestroy may queue more objects. The size is read on each pass, so they go in this same
  // flush.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i].get();
    // Already gone, for example a child queued after its parent, which took it along.
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) DestroyTreeNow(*go);
    else DestroyComponentNow(*static_cast<Component*>(o));
  }
  destroyQueue_.clear();
}

void World::DestroyTreeNow(GameObject& go) {
  if (go.destroyed_) return;
  // Set first, so that a callback destroying the same object returns at once. The tree is then
  // switched off while still whole, children are destroyed before their parent's OnDestroy, and
  // unregistering comes last so weak references still resolve during the callbacks.
  go.destroyed_ = true;
  if (go.activeInHierarchy_) {
    go.UpdateActiveInHierarchy(false);
    DeactivateTree(go);
  }
  while (!go.transform_->children_.empty()) DestroyTreeNow(go.transform_->children_.back()->gameObject());
  for (auto& c : go.components_) {
    c->destroying_ = true;
    // Components that were not woken get no OnDestroy.
    if (c->awake_ && !dynamic_cast<Transform*>(c.get())) c->OnDestroy();
  }
  // OnDestroy may have added children; they go too.
  while (!go.transform_->children_.empty()) DestroyTreeNow(go.transform_->children_.back()->gameObject());
  go.transform_->DetachFromParent();
  for (auto& c : go.components_) {
    StopRoutinesOf(c.get());
    updateList_.Remove(c.get());
    fixedList_.Remove(c.get());
    lateList_.Remove(c.get());
    Unregister(c.get());
  }
  Unregister(&go);
  size_t index = go.worldIndex_;
  if (index < objects_.size() && objects_[index].get() == &go) {
    // The last object fills the gap, so removal takes constant time but does not keep the order.
    // Removing index 2 of 5 moves object 4 to index 2 and updates its worldIndex_. The doomed
    // pointer frees the object at the end of this block, once the list is consistent.
    std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  if (dynamic_cast<Transform*>(&c)) {
    Log::Error("Destroying the transform component is not allowed; destroy its game object");
    return;
  }
  c.destroying_ = true;
  if (c.live_) DisableComponent(c);
  if (c.awake_) c.OnDestroy();
  StopRoutinesOf(&c);
  updateList_.Remove(&c);
  fixedList_.Remove(&c);
  lateList_.Remove(&c);
  Unregister(&c);
  auto& list = c.gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Taken out before the erase so the component outlives it: c is still read for Renote, which
      // runs on the shortened list.
      std::unique_ptr<Component> doomed = std::move(*it);
      list.erase(it);
      c.gameObject_->Renote();
      break;
    }
}

// ---- Frame -----------------------------------------------------------------------------

void World::RunPendingStarts() {
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    // Cleared before the checks, so a component that was switched off in the meantime can be
    // queued again when it is next enabled. Starts queued by Start itself are handled in this same
    // loop.
    c->startQueued_ = false;
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void World::FixedStep() {
  // Components enabled during the previous fixed step get their Start before this one's
  // FixedUpdate.
  RunPendingStarts();
  // A component joins the per-frame hooks once it has started.
  fixedList_.Walk([](Component* c) {
    if (c->started_) c->FixedUpdate();
  });
  for (WorldSystem* s : systems_) s->FixedStep(*this);
}

void World::Step(float realDeltaTime) {
  if (isAssetWorld_) return;
  MakeCurrent();
  realDeltaTime = std::max(0.0f, realDeltaTime);
  Clock& c = clock_;
  ++c.frameCount;
  c.unscaledDeltaTime = realDeltaTime;
  c.unscaledTime += realDeltaTime;
  // The frame is capped before it is scaled: with a maximum of 0.1, a frame of 0.5 s at time scale
  // 2 gives 0.2 s of game time, while unscaledTime advances by the full 0.5.
  float gameDt = c.applicationPaused ? 0.0f : std::min(realDeltaTime, c.maximumDeltaTime) * std::max(0.0f, c.timeScale);
  c.deltaTime = gameDt;
  c.time += gameDt;

  for (WorldSystem* s : systems_) s->BeginFrame(*this);

  // Fixed steps catch up with the game clock; a tiny tolerance keeps exact frame times exact.
  if (c.fixedDeltaTime > 0) {
    // From zero, with a fixed step of 0.02 and a game time of 0.05, two steps run and 0.01 is left
    // for later frames. The check above for a positive step keeps this loop from running forever.
    while (c.fixedTime + c.fixedDeltaTime <= c.time + 1e-6) {
      c.fixedTime += c.fixedDeltaTime;
      c.inFixedStep = true;
      FixedStep();
      c.inFixedStep = false;
    }
  }
  for (WorldSystem* s : systems_) s->AfterFixedSteps(*this);

  // Needed again here: a frame may have had no fixed step, and the last step or the systems may
  // have enabled new components.
  RunPendingStarts();
  updateList_.Walk([](Component* comp) {
    if (comp->started_) comp->Update();
  });
  ResumeRoutines(false);
  lateList_.Walk([](Component* comp) {
    if (comp->started_) comp->LateUpdate();
  });
  for (WorldSystem* s : systems_) s->Render(*this);
  ResumeRoutines(true);
  // Objects queued during the frame are still there for rendering and end-of-frame routines, and
  // gone by EndFrame.
  FlushDestroyed();
  for (WorldSystem* s : systems_) s->EndFrame(*this);
}

void World::AddSystem(WorldSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void World::RemoveSystem(WorldSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void World::BroadcastApplicationPause(bool paused) {
  // Handlers may create or destroy objects, so the targets are collected first as weak references,
  // and those that have died are skipped.
  std::vector<Ref<Component>> targets;
  for (auto& go : objects_)
    if (go->activeInHierarchy_)
      for (auto& c : go->components_)
        if (c->live_) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get()) c->OnApplicationPause(paused);
}

Component* World::FindService(std::type_index type) const {
  auto it = services_.find(type);
  // Null both for a type that was not set and for a service whose component has since been
  // destroyed.
  return it == services_.end() ? nullptr : it->second.get();
}
void World::SetService(std::type_index type, Component* c) {
  services_[type] = Ref<Component>(c);
  servicesVersion_ = ++g_servicesVersion;
}

// ---- Routines --------------------------------------------------------------------------

RoutineId World::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner || !owner->live_) {
    Log::Warning("Routine not started: its component is inactive or disabled");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = RoutineId{++nextRoutineId_};
  entry->root = routine.Release();
  entry->current = entry->root;
  entry->owner = owner;
  // The promise keeps the address of current, so the entry must stay put on the heap while
  // routines_ grows or is compacted.
  entry->root.promise().innermost = &entry->current;
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  RoutineId id = raw->id;
  // The routine runs up to its first wait before StartRoutine returns.
  ResumeEntry(*raw);
  return id;
}

void World::ResumeEntry(RoutineEntry& e) {
  // Saved and restored because a running routine may start another, which nests this call.
  RoutineEntry* previous = runningRoutine_;
  runningRoutine_ = &e;
  e.current.resume();
  runningRoutine_ = previous;
}

void World::StopRoutine(RoutineId id) {
  // Only marked here: a routine may stop itself, and its frame must not be destroyed while it is
  // executing. ResumeRoutines frees it later.
  for (auto& e : routines_)
    if (e->id == id) e->stopped = true;
}

void World::StopRoutinesOf(Component* owner) {
  for (auto& e : routines_)
    if (e->owner == owner) {
      e->stopped = true;
      // The owner may be about to be freed, so the entry must not keep its address.
      e->owner = nullptr;
    }
}

bool World::RoutineReady(const RoutineEntry& e, bool endOfFrame) const {
  if (e.stopped || e.root.done()) return false;
  const auto& p = e.current.promise();
  switch (p.wait) {
    case RoutineWait::EndOfFrame: return endOfFrame;
    case RoutineWait::Child: return false;
    default: break;
  }
  // A wait stamped with frame 10 is not ready before frame 11, even if its time has already
  // passed, so a routine does not run twice in one pass through the frame.
  if (endOfFrame || p.frame >= clock_.frameCount) return false;
  switch (p.wait) {
    case RoutineWait::GameSeconds: return clock_.time >= p.until - 1e-6;
    case RoutineWait::RealSeconds: return clock_.unscaledTime >= p.until - 1e-6;
    default: return true;
  }
}

void World::ResumeRoutines(bool endOfFrame) {
  // Entries are heap-allocated and only removed below, so the pointers stay valid.
  readyBuffer_.clear();
  for (auto& e : routines_)
    if (RoutineReady(*e, endOfFrame)) readyBuffer_.push_back(e.get());
  // Checked again, because a routine resumed earlier in this loop may have stopped this one.
  for (RoutineEntry* e : readyBuffer_)
    if (!e->stopped && !e->root.done()) ResumeEntry(*e);
  if (runningRoutine_) return;
  // Drop finished and stopped routines (never while one of them is running).
  size_t out = 0;
  // Survivors move down in order: with A, B and C where B is done, B's frame is destroyed, C moves
  // to index 1 and the list shrinks to two. Until the first drop an entry is moved onto itself,
  // which leaves a unique_ptr unchanged.
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto& e = routines_[i];
    if (e->stopped || e->root.done()) {
      e->root.destroy();
      continue;
    }
    routines_[out++] = std::move(e);
  }
  routines_.resize(out);
}

}  // namespace sky
