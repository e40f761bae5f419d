/*
 * Builds a canvas with a single text label on the first Toggle and keeps references to both; later
 * toggles only flip the root's active state. Whenever root_ yields null, Toggle builds the pair
 * again.
 */
#include "engine/ui/stats_overlay.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sky {
namespace {
constexpr int kOverlaySortingOrder = 30000;  // above every authored canvas
}

void StatsOverlay::Toggle(World& world) {
  if (GameObject* root = root_.get()) {
    root->SetActive(!root->activeSelf());
    return;
  }
  GameObject* root = world.CreateGameObject("StatsOverlay");
  root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
  GameObject* label = world.CreateGameObject("Figures", &root->transform());
  auto* rect = label->AddComponent<RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0, 1};
  rect->anchoredPosition = {16, -16};
  // The x anchors span the parent, so the width is relative to it: -32 leaves 16 units on each
  // side, matching the offset above.
  rect->sizeDelta = {-32, 400};
  auto* text = label->AddComponent<Text>();
  text->fontSize = 30;
  text->alignment = TextAnchor::UPPER_LEFT;
  text->richText = false;
  text->raycastTarget = false;
  text->effect = TextEffect::OUTLINE;
  text->effectColor = {0, 0, 0, 0.8f};
  root_ = Ref<GameObject>(root);
  text_ = Ref<Text>(text);
}

bool StatsOverlay::visible() const {
  const GameObject* root = root_.get();
  return root && root->activeSelf();
}

void StatsOverlay::SetText(const std::string& text) {
  // Before the first Toggle there is no label and the text is dropped; a hidden label still takes
  // it.
  if (Text* t = text_.get()) t->SetText(text);
}

}  // namespace sky
