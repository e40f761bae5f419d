#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/sprite.h"

namespace sky {

SKY_ENUM(ImageType,
         SIMPLE,  // the sprite stretched over the rect
         SLICED,  // corners kept at their size, edges and centre stretched (rounded panels)
         FILLED)  // a part of the sprite, by fillAmount

// A sprite (or a flat colour without one) drawn over the element's rectangle.
// `color` and `fillAmount` are plain fields so animations and gauges can drive them.
class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::SIMPLE;
  FillMethod fillMethod = FillMethod::HORIZONTAL;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Resizes the element to the sprite's size in pixels (canvas units).
  void SetNativeSize();

  void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

  static void Reflect(TypeBuilder<Image>& t) {
    t.template Base<Graphic>();
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    t.Method("SetNativeSize", &Image::SetNativeSize);
  }

 private:
  void AddSliced(UiMesh& mesh, const UiRect& rect) const;
  void AddAroundHole(UiMesh& mesh, const UiRect& rect) const;
};

}  // namespace sky
