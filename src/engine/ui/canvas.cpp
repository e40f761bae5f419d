#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/find_in_parent.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"

namespace sky {
namespace {

// Canvases that are enabled in some world, in the order they were enabled.
std::vector<Canvas*>& LiveCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void LayoutChildren(Transform& t, const UiRect& rect) {
  for (Transform* child : t.children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    RectTransform* rt = go.GetComponent<RectTransform>();
    LayoutChildren(*child, rt ? rt->ApplyLayout(rect) : UiRect{});
  }
}

// A canvas on `t`'s object or above, switched off or not. Asked several times a frame, up trees
// whose objects carry many components: as Canvas is final, canvases are told apart by their
// registered type in each object's summary and type list rather than by a cast of each component.
bool CanvasAtOrAbove(const Transform& t) {
  const TypeInfo* registered = RegisteredFinalType<Canvas>();
  if (!registered) return t.gameObject().GetComponentInParent<Canvas>(true) != nullptr;
  for (const Transform* at = &t; at; at = at->parent())
    if (at->gameObject().FindOfType(registered)) return true;
  return false;
}

// A canvas's rect: its size about its centre.
UiRect CentredRect(const glm::vec2& size) { return UiRect{-size * 0.5f, size}; }

}  // namespace

glm::ivec2 Canvas::screenSize() const {
  const glm::ivec2 screen = Input::screenSize();
  if (screen.x > 0 && screen.y > 0) return screen;
  return glm::ivec2(referenceResolution);
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform().parent();
  return !parent || !CanvasAtOrAbove(*parent);
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return transform().parent()->gameObject().GetComponentInParent<Canvas>(true)->scaleFactor();
  return RootScaleFactor();
}

float Canvas::RootScaleFactor() const {
  const glm::vec2 screen(screenSize());
  const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
  const glm::vec2 ratio = screen / ref;
  switch (scaleMode) {
    case CanvasScaleMode::SHRINK: return std::min(ratio.x, ratio.y);
    case CanvasScaleMode::EXPAND: return std::max(ratio.x, ratio.y);
    case CanvasScaleMode::MATCH_WIDTH_OR_HEIGHT: break;
  }
  // Blending in log space keeps a 2x wider and a 2x taller screen symmetric.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logScale = std::log2(ratio.x) * (1.0f - match) + std::log2(ratio.y) * match;
  return std::exp2(logScale);
}

glm::vec2 Canvas::size() const {
  if (!isRootCanvas()) {
    if (const RectTransform* rt = GetComponent<RectTransform>()) return rt->rect().size;
    return glm::vec2(0.0f);
  }
  return glm::vec2(screenSize()) / RootScaleFactor();
}

UiRect Canvas::rect() const { return CentredRect(size()); }

void Canvas::UpdateLayout() {
  // Asked once: the search for a canvas above walks every ancestor's components.
  if (!isRootCanvas()) return;
  Transform& t = transform();
  const float k = RootScaleFactor();
  const glm::vec3 centre(glm::vec2(screenSize()) * 0.5f, 0.0f);
  if (t.position() != centre) t.SetPosition(centre);
  if (t.rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
  glm::vec3 parentScale(1.0f);
  if (const Transform* parent = t.parent()) parentScale = parent->lossyScale();
  const glm::vec3 wanted = glm::vec3(k) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
  if (t.localScale() != wanted) t.SetLocalScale(wanted);
  LayoutChildren(t, CentredRect(glm::vec2(screenSize()) / k));  // rect(), with k at hand
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
  std::vector<Canvas*> out;
  RootCanvases(world, out);
  return out;
}

void Canvas::RootCanvases(const World& world, std::vector<Canvas*>& out) {
  out.clear();
  // Sorted as they come in, equal orders kept in creation order: a handful of canvases, and no
  // scratch buffer as a stable sort would take.
  const auto before = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
  for (Canvas* c : LiveCanvases())
    if (&c->world() == &world && c->isRootCanvas()) out.insert(std::upper_bound(out.begin(), out.end(), c, before), c);
}

void Canvas::UpdateAllLayouts(const World& world) {
  // Every frame: the list keeps its room from one frame to the next.
  static std::vector<Canvas*> roots;
  RootCanvases(world, roots);
  for (Canvas* c : roots) c->UpdateLayout();
}

void Canvas::OnEnable() { LiveCanvases().push_back(this); }

void Canvas::OnDisable() {
  auto& list = LiveCanvases();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace sky
