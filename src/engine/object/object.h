#pragma once
#include <cstdint>
#include <string>

namespace sky {

class World;
class SlotTable;

// Base of everything that lives in a World's slot table: game objects and components.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  World& world() const { return *world_; }
  // Unique among all objects created by this process, never reused.
  int GetInstanceID() const { return instanceId_; }
  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGeneration() const { return generation_; }
  const SlotTable* slotTable() const { return slots_; }

 private:
  friend class World;
  World* world_ = nullptr;
  const SlotTable* slots_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  int instanceId_ = 0;
};

}  // namespace sky
