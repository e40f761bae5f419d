#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

class Component;

// Components that take part in one per-frame hook, in the order they joined. Joining or
// leaving while the list is being walked takes effect after the walk.
class HookList {
 public:
  explicit HookList(int slot) : slot_(slot) {}
  void Add(Component* c);
  void Remove(Component* c);
  template <class F>
  void Walk(F&& fn) {
    ++walking_;
    const size_t n = items_.size();
    // The components lie scattered: ask for the ones a few places on while this one runs
    // (a hole is a null pointer, which a prefetch ignores).
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) Prefetch(items_[i + kAhead]);
      if (Component* c = items_[i]) fn(c);
    }
    if (--walking_ == 0) Settle();
  }
  size_t size() const { return items_.size() - holes_ + pending_.size(); }

 private:
  // A walk reads each component's table pointer and its flags, which need not share a line.
  // (A template so that Component is complete where a walk is made.)
  template <class C>
  static void Prefetch(const C* c) {
    if (!c) return;
    __builtin_prefetch(c);
    __builtin_prefetch(&c->started_);
  }
  void Settle();
  bool WorthCompacting() const { return holes_ > 32 && holes_ * 4 > items_.size(); }
  int slot_;
  int walking_ = 0;
  size_t holes_ = 0;
  size_t firstHole_ = SIZE_MAX;  // lowest index holding a hole, when there are any
  std::vector<Component*> items_;
  std::vector<Component*> pending_;
};

}  // namespace sky
