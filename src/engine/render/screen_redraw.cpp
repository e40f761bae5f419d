/*
 * Maps each world to its redraw state, where a hold count and a dirty flag decide whether a frame
 * is drawn.
 */
#include "engine/render/screen_redraw.h"

#include <unordered_map>

namespace sky {
namespace {
std::unordered_map<const World*, ScreenRedraw*>& Registry() {
  static std::unordered_map<const World*, ScreenRedraw*> registry;
  return registry;
}
}  // namespace

ScreenRedraw* ScreenRedraw::For(const World& world) {
  auto it = Registry().find(&world);
  return it == Registry().end() ? nullptr : it->second;
}

ScreenRedraw::ScreenRedraw(const World& world) : world_(&world) { Registry()[world_] = this; }

ScreenRedraw::~ScreenRedraw() {
  auto it = Registry().find(world_);
  // A later instance for the same world may have taken the entry.
  if (it != Registry().end() && it->second == this) Registry().erase(it);
}

void ScreenRedraw::Hold() {
  ++holds_;
  dirty_ = true;
}

void ScreenRedraw::Release() {
  if (holds_ > 0) --holds_;
  dirty_ = true;
}

bool ScreenRedraw::TakeDrawRequest() {
  // After Hold, one call returns true, then false until something sets dirty_ again.
  const bool draw = holds_ == 0 || dirty_;
  dirty_ = false;
  return draw;
}

}  // namespace sky
