#pragma once
#include <string>
#include <vector>

#include "engine/object/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/test_world.h"

namespace sky::test {

// Writes every contact message its object receives as "receiver Message other".
class ContactLog : public Component {
 public:
  static inline std::vector<std::string>* sink = nullptr;
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }

 private:
  void Note(const char* what, Collider& other) {
    if (sink) sink->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

// Layers "Default", "A", "B" where A touches A and B but B ignores B; the settings of
// the process come back afterwards.
class PhysicsTest : public TestWorld {
 protected:
  PhysicsTest() {
    for (int i = 0; i < Layers::kCount; ++i) {
      savedNames_.push_back(Layers::LayerToName(i));
      savedRows_[i] = LayerMatrix::MaskOf(i);
    }
    savedAutoSync_ = Physics::autoSyncTransforms();
    Layers::SetNames({"Default", "A", "B"});
    uint32_t rows[32] = {};
    rows[0] = 0b111;
    rows[1] = 0b111;
    rows[2] = 0b011;
    LayerMatrix::SetRows(rows);
    ContactLog::sink = &messages;
    TypeRegistry::Global().Register<ContactLog>("ContactLog");
  }
  ~PhysicsTest() override {
    ContactLog::sink = nullptr;
    world.reset();
    Layers::SetNames(savedNames_);
    LayerMatrix::SetRows(savedRows_);
    Physics::SetAutoSyncTransforms(savedAutoSync_);
  }

  // A sphere collider on a new object, with a ContactLog; `body` adds a kinematic body.
  SphereCollider* Ball(const std::string& name, glm::vec3 at, bool trigger = false, bool body = false,
                       float radius = 0.5f, int layer = 0) {
    GameObject* go = Make(name);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    if (body) go->AddComponent<Rigidbody>();
    auto* c = go->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    go->AddComponent<ContactLog>();
    return c;
  }
  void Step() { world->Step(0.02f); }
  // The messages so far, then forgets them.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(messages);
    return out;
  }

  std::vector<std::string> messages;

 private:
  std::vector<std::string> savedNames_;
  uint32_t savedRows_[32] = {};
  bool savedAutoSync_ = true;
};

using Lines = std::vector<std::string>;

}  // namespace sky::test
