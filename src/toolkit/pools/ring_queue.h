#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace sky {

// First-in first-out queue over one growing buffer: once it has held n items, pushing and
// popping up to n items never allocates (a pool's free list is cycled every frame).
template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  size_t capacity() const { return items_.size(); }
  const T& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }

  void push_back(T value) {
    if (count_ == items_.size()) Grow();
    items_[(head_ + count_) % items_.size()] = std::move(value);
    ++count_;
  }
  T pop_front() {
    T value = std::move(items_[head_]);
    head_ = (head_ + 1) % items_.size();
    --count_;
    return value;
  }
  // Room for `n` items without growing.
  void reserve(size_t n) {
    if (n > items_.size()) GrowTo(n);
  }
  void clear() {
    for (auto& item : items_) item = T();
    head_ = count_ = 0;
  }

 private:
  void Grow() { GrowTo(items_.empty() ? 8 : items_.size() * 2); }
  void GrowTo(size_t n) {
    std::vector<T> bigger(n);
    for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(items_[(head_ + i) % items_.size()]);
    items_ = std::move(bigger);
    head_ = 0;
  }

  std::vector<T> items_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace sky
