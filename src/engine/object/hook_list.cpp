#include "engine/object/hook_list.h"

#include <algorithm>

#include "engine/object/component.h"

namespace sky {

void HookList::Add(Component* c) {
  if (walking_ > 0) {
    pending_.push_back(c);
    c->hookIndex_[slot_] = -2;  // joins after the walk
    return;
  }
  c->hookIndex_[slot_] = int(items_.size());
  items_.push_back(c);
}

void HookList::Remove(Component* c) {
  int& index = c->hookIndex_[slot_];
  if (index == -1) return;
  if (index == -2) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), c), pending_.end());
  } else {
    items_[size_t(index)] = nullptr;
    ++holes_;
    firstHole_ = std::min(firstHole_, size_t(index));
  }
  index = -1;
  if (walking_ == 0 && WorthCompacting()) Settle();
}

void HookList::Settle() {
  // Walks pass over holes; closing them rewrites every slot after the first, so that waits
  // until they are a good share of the list.
  if (WorthCompacting()) {
    // Everything before the first hole keeps its place.
    size_t out = firstHole_;
    for (size_t i = firstHole_; i < items_.size(); ++i) {
      Component* c = items_[i];
      if (!c) continue;
      c->hookIndex_[slot_] = int(out);
      items_[out++] = c;
    }
    items_.resize(out);
    holes_ = 0;
    firstHole_ = SIZE_MAX;
  }
  for (Component* c : pending_) {
    c->hookIndex_[slot_] = int(items_.size());
    items_.push_back(c);
  }
  pending_.clear();
}

}  // namespace sky
