#pragma once
#include <string>

#include "engine/object/ref.h"

namespace sky {

class GameObject;
class Text;
class World;

// The developer's live figures in the top-left corner of the screen, drawn by the interface
// pass over everything else and never in the way of a touch.
class StatsOverlay {
 public:
  // Shows the overlay in `world` (made on first use), or hides it.
  void Toggle(World& world);
  bool visible() const;
  // The figures, one group per line.
  void SetText(const std::string& text);

 private:
  Ref<GameObject> root_;
  Ref<Text> text_;
};

}  // namespace sky
