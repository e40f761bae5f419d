#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

// The points of a trail, oldest first, in one buffer used as a ring: laying a point at the head
// and dropping the oldest allocate nothing once the buffer has held the most a trail keeps.
// The buffer's size is always a power of two, so that wrapping round is a mask, not a division
// (trails lay and drop a point every frame each).
template <class P>
class TrailPoints {
 public:
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const P& operator[](size_t i) const { return items_[(head_ + i) & mask_]; }
  const P& front() const { return items_[head_]; }
  const P& back() const { return (*this)[count_ - 1]; }

  void push_back(const P& p) {
    if (count_ == items_.size()) Grow();
    items_[(head_ + count_) & mask_] = p;
    ++count_;
  }
  void pop_front() {
    head_ = (head_ + 1) & mask_;
    --count_;
  }
  void clear() { head_ = count_ = 0; }

 private:
  void Grow() {
    std::vector<P> bigger(items_.empty() ? 32 : items_.size() * 2);
    for (size_t i = 0; i < count_; ++i) bigger[i] = (*this)[i];
    items_.swap(bigger);
    head_ = 0;
    mask_ = uint32_t(items_.size() - 1);
  }

  std::vector<P> items_;
  uint32_t head_ = 0;
  uint32_t count_ = 0;
  uint32_t mask_ = 0;
};

}  // namespace sky
