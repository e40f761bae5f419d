#pragma once
#include <cstdint>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/pools/tree_lines.h"

namespace sky {

class PoolsManager;

// Marks the root of a poolable template; each instance carries its own copy, which tells which
// pool owns it and whether it is handed out. Both are run-time state: clones start unpooled and
// in use.
class PooledObject : public Component {
 public:
  int PoolId() const { return poolId; }
  bool Used() const { return used; }

  // Handed out / returned: updates `used`, then tells the active listeners of the subtree.
  void Use();
  void Release();
  void AddToPool(int id) { poolId = id; }
  void RemoveFromPool() { poolId = -1; }

  void OnDestroy() override;

  static void Reflect(TypeBuilder<PooledObject>&) {}

 private:
  friend class PoolsManager;
  int poolId = -1;
  bool used = true;
  int serial_ = -1;       // which of its pool's instances it is, counted from 0 as they join it
  uint64_t serialsOf_ = 0;  // the pool's numbering that serial belongs to (0: none)
  uint64_t handOut_ = 0;  // when it was last handed out, in the pool service's count
  TreeLines lines_;       // what handing it out and taking it back read, noted by its pool
};

}  // namespace sky
