#include "engine/physics/contact_messages.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_info.h"

namespace sky {
namespace {

void Call(ContactMessage message, Component& c, Collider& other, const glm::vec3& point) {
  switch (message) {
    case ContactMessage::TriggerEnter: c.OnTriggerEnter(other); break;
    case ContactMessage::TriggerExit: c.OnTriggerExit(other); break;
    case ContactMessage::CollisionEnter:
    case ContactMessage::CollisionExit: {
      Collision collision{&other, other.attachedRigidbody(), point};
      if (message == ContactMessage::CollisionEnter) c.OnCollisionEnter(collision);
      else c.OnCollisionExit(collision);
      break;
    }
  }
}

}  // namespace

void SendContactMessage(ContactMessage message, Collider& self, Collider& other, const glm::vec3& point) {
  GameObject* own = &self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  GameObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
  // Nothing to tell (a plain target's side of most contacts): no references are made.
  if (!own->MayHaveHooks(kHookContacts) && !(bodyObject && bodyObject->MayHaveHooks(kHookContacts))) return;
  const Ref<Collider> selfRef(&self), otherRef(&other);
  const Ref<GameObject> targets[2] = {Ref<GameObject>(own), Ref<GameObject>(bodyObject)};
  for (const Ref<GameObject>& target : targets) {
    // By index: a callback may add components; a destroyed object stops the walk. Components
    // without contact callbacks are passed over (only a call can change what the walk sees).
    GameObject* go = target.get();
    if (go && !go->MayHaveHooks(kHookContacts)) continue;
    for (size_t i = 0; go && !go->isDestroyed() && i < go->components().size(); ++i) {
      // A registered type's mask is its components' own: read from the type, shared by many
      // objects and so at hand, the components that take no contacts are never loaded. Those
      // are passed over in one tight run (nothing is called on the way, so nothing changes).
      const auto& types = go->componentTypes();
      const size_t count = std::min(types.size(), go->components().size());
      while (i < count && types[i] && !(types[i]->hookMask & kHookContacts)) ++i;
      if (i == go->components().size()) break;
      Component& c = *go->components()[i];
      if (!(c.hookMask() & kHookContacts)) continue;
      Collider* o = otherRef.get();
      if (!o || !selfRef) break;
      Call(message, c, *o, point);
      go = target.get();
    }
  }
}

}  // namespace sky
