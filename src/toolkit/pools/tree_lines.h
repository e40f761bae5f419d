#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

class GameObject;

// The cache lines a pooled instance's hand-out and return read (its objects, their transforms
// and components, their lists), noted once when the pool makes it. Those walks chase pointers
// from object to object, one miss after another, through an instance that waited cold in its
// pool; asked for all at once first, the misses overlap instead.
class TreeLines {
 public:
  // Notes the lines of the subtree of `root`, inactive objects included.
  void Record(const GameObject& root);
  // Starts loading every line noted: a hint only, harmless if the tree changed since.
  void Prefetch() const {
    for (int32_t line : lines_) __builtin_prefetch(reinterpret_cast<const void*>((base_ + line) << kLineBits));
  }
  size_t size() const { return lines_.size(); }

 private:
  static constexpr int kLineBits = 6;  // 64-byte lines
  void Add(const void* at, int bytes);
  void RecordObject(const GameObject& go);
  intptr_t base_ = 0;            // the root object's line
  std::vector<int32_t> lines_;   // relative to base_, sorted, each once
};

}  // namespace sky
