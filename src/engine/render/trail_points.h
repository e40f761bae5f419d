#pragma once
#include <cstddef>
#include <vector>

namespace sky {

// The points of a trail, oldest first, in one buffer used as a ring: laying a point at the head
// and dropping the oldest allocate nothing once the buffer has held the most a trail keeps.
template <class P>
class TrailPoints {
 public:
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const P& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }
  const P& front() const { return (*this)[0]; }
  const P& back() const { return (*this)[count_ - 1]; }

  void push_back(const P& p) {
    if (count_ == items_.size()) Grow();
    items_[(head_ + count_) % items_.size()] = p;
    ++count_;
  }
  void pop_front() {
    head_ = (head_ + 1) % items_.size();
    --count_;
  }
  void clear() { head_ = count_ = 0; }

 private:
  void Grow() {
    std::vector<P> bigger(items_.empty() ? 32 : items_.size() * 2);
    for (size_t i = 0; i < count_; ++i) bigger[i] = (*this)[i];
    items_.swap(bigger);
    head_ = 0;
  }

  std::vector<P> items_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace sky
