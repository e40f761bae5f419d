#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/ui_rect.h"

namespace sky {

class World;

SKY_ENUM(CanvasScaleMode,
         MATCH_WIDTH_OR_HEIGHT,  // blends the width and height ratios by matchWidthOrHeight
         SHRINK,                 // the smaller ratio: the whole reference area stays on screen
         EXPAND)                 // the larger ratio

// Root of an interface tree drawn over the screen. Its area is measured in canvas units: the
// screen divided by a scale factor worked out from a reference resolution, so a layout made
// for 1080x1920 fits any portrait screen. The canvas places its own Transform in screen
// pixels (centre of the screen, scaled by the factor), so every element's world position is
// a screen position. A canvas nested under another one is a plain element of the outer one.
class Canvas final : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  CanvasScaleMode scaleMode = CanvasScaleMode::SHRINK;
  float matchWidthOrHeight = 0.0f;  // 0 = match width, 1 = match height
  int sortingOrder = 0;             // higher canvases draw on top and are hit first

  // Screen size in pixels the canvas lays out for (the input screen size).
  glm::ivec2 screenSize() const;
  float scaleFactor() const;
  glm::vec2 size() const;  // canvas units
  UiRect rect() const;     // centred on the canvas's origin
  bool isRootCanvas() const;

  // Places the canvas on the screen and every element below it; runs every frame after the
  // updates, and before ray casts and drawing.
  void UpdateLayout();

  // Enabled root canvases of a world, lowest sorting order first (enable order on ties).
  static std::vector<Canvas*> RootCanvases(const World& world);
  // The same into `out`, whose room is reused.
  static void RootCanvases(const World& world, std::vector<Canvas*>& out);
  static void UpdateAllLayouts(const World& world);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { UpdateLayout(); }

  static void Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
  }

 private:
  float RootScaleFactor() const;  // scaleFactor() of a canvas known to be a root
};

}  // namespace sky
