#pragma once
#include <glm/glm.hpp>

namespace sky {

class Collider;

enum class ContactMessage { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// Tells every component of `self`'s object, and of its body's object when that is another
// object, that `self` met or left `other`. Switched-off components are told too: game code
// relies on contacts reaching them. Stops as soon as a callback destroys either collider or
// the object being told.
void SendContactMessage(ContactMessage message, Collider& self, Collider& other, const glm::vec3& point);

}  // namespace sky
