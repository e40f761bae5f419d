#include "toolkit/pools/pooled_object.h"

#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {
namespace {

// Listener lists are gathered into reused buffers, one per nesting level (a listener may take
// another pooled instance while being told), so cycling a warm pool allocates nothing.
class ListenerBuffer {
 public:
  ListenerBuffer() {
    if (depth_ == buffers_.size()) buffers_.push_back(std::make_unique<std::vector<PooledObjectListener*>>());
    list_ = buffers_[depth_++].get();
    list_->clear();
  }
  ~ListenerBuffer() { --depth_; }
  std::vector<PooledObjectListener*>& list() { return *list_; }

 private:
  // Boxed so that a deeper level growing the table leaves the outer lists in place.
  static inline std::vector<std::unique_ptr<std::vector<PooledObjectListener*>>> buffers_;
  static inline size_t depth_ = 0;
  std::vector<PooledObjectListener*>* list_;
};

}  // namespace

void PooledObject::Use() {
  used = true;
  if (!gameObject().activeSelf()) return;  // switched off, it has no active listener to tell
  ListenerBuffer buffer;
  gameObject().GetComponentsInChildren(buffer.list(), false);
  for (PooledObjectListener* listener : buffer.list()) listener->OnReset();
}

void PooledObject::Release() {
  used = false;
  if (!gameObject().activeSelf()) return;
  ListenerBuffer buffer;
  gameObject().GetComponentsInChildren(buffer.list(), false);
  for (PooledObjectListener* listener : buffer.list()) listener->OnRelease();
}

void PooledObject::OnDestroy() {
  // When the whole world goes, pooled instances may die before their pool is cleared.
  if (poolId != -1 && !world().isTearingDown())
    Log::Warning("Pooled object " + gameObject().name() +
                 "destroyed whereas not ready. You should not destroy a pooled , but use the PoolsManager");
}

}  // namespace sky
