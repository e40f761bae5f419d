#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace sky {

class Canvas;
class GameObject;
class Graphic;
class World;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;  // of the canvas
  int depth = 0;         // drawing order over all canvases; higher is drawn later, on top
};

// Every graphic under a screen point that takes ray casts (raycastTarget on, enabled, active,
// under no group that stops ray casts), topmost first. Uses the layout as it stands.
void UiRaycastAll(const World& world, glm::vec2 screenPoint, std::vector<RaycastResult>& results);

// Whether an object is a control for the input-blocking test: it carries a button (any
// selectable control) or a UIInputBlocker.
bool IsBlockingElement(const GameObject& go);

}  // namespace sky
