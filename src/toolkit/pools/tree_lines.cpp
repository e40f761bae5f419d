#include "toolkit/pools/tree_lines.h"

#include <algorithm>
#include <limits>

#include "engine/object/game_object.h"

namespace sky {

namespace {
// How much of each object the walks read, from its start: a game object's flags, transform
// and component lists; a transform's owner, flags, children and local values; a component's
// header and first fields.
constexpr int kObjectBytes = 128;
constexpr int kTransformBytes = 192;
constexpr int kComponentBytes = 128;
}  // namespace

void TreeLines::Record(const GameObject& root) {
  lines_.clear();
  base_ = intptr_t(reinterpret_cast<uintptr_t>(&root) >> kLineBits);
  RecordObject(root);
  std::sort(lines_.begin(), lines_.end());
  lines_.erase(std::unique(lines_.begin(), lines_.end()), lines_.end());
  lines_.shrink_to_fit();
}

void TreeLines::RecordObject(const GameObject& go) {
  Add(&go, kObjectBytes);
  const auto& components = go.components();
  Add(components.data(), int(components.size() * sizeof(components[0])));
  for (const auto& c : components)
    Add(c.get(), c.get() == &go.transform() ? kTransformBytes : kComponentBytes);
  const auto& children = go.transform().children();
  Add(children.data(), int(children.size() * sizeof(children[0])));
  for (const Transform* child : children) RecordObject(child->gameObject());
}

void TreeLines::Add(const void* at, int bytes) {
  if (!at || bytes <= 0) return;
  const intptr_t first = intptr_t(reinterpret_cast<uintptr_t>(at) >> kLineBits);
  const intptr_t last = intptr_t((reinterpret_cast<uintptr_t>(at) + uintptr_t(bytes) - 1) >> kLineBits);
  for (intptr_t line = first; line <= last; ++line) {
    const intptr_t offset = line - base_;
    // Objects far from the root (another mapping) are left to load on demand.
    if (offset < std::numeric_limits<int32_t>::min() || offset > std::numeric_limits<int32_t>::max()) continue;
    lines_.push_back(int32_t(offset));
  }
}

}  // namespace sky
