#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace sky {
namespace {

// The largest rect of the sprite's aspect centred in `rect`.
UiRect FitAspect(const UiRect& rect, glm::vec2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
  const float scale = std::min(rect.size.x / spriteSize.x, rect.size.y / spriteSize.y);
  const glm::vec2 size = spriteSize * scale;
  return UiRect{rect.center() - size * 0.5f, size};
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeWithCurrentAnchors(0, sprite->size.x);
  rt->SetSizeWithCurrentAnchors(1, sprite->size.y);
}

void Image::PopulateMesh(UiMesh& mesh, const UiRect& rectIn) {
  const UiTexture* texture = sprite ? sprite->texture.get() : nullptr;
  const glm::vec4 uv = sprite ? sprite->uv : glm::vec4(0, 0, 1, 1);
  const UiRect rect = preserveAspect && sprite ? FitAspect(rectIn, sprite->size) : rectIn;
  switch (type) {
    case ImageType::SIMPLE: mesh.AddQuad(texture, rect.min, rect.max(), uv, color); return;
    case ImageType::SLICED: AddSliced(mesh, rect); return;
    case ImageType::FILLED: {
      const std::vector<FillVertex> tris = FillTriangles(rect, uv, fillMethod, fillOrigin, fillAmount, fillClockwise);
      for (size_t i = 0; i + 2 < tris.size(); i += 3)
        mesh.AddTriangle(texture, {tris[i].position, tris[i].uv, color}, {tris[i + 1].position, tris[i + 1].uv, color},
                         {tris[i + 2].position, tris[i + 2].uv, color});
      return;
    }
  }
}

void Image::AddSliced(UiMesh& mesh, const UiRect& rect) const {
  if (!sprite || sprite->border == glm::vec4(0.0f)) {
    mesh.AddQuad(sprite ? sprite->texture.get() : nullptr, rect.min, rect.max(), sprite ? sprite->uv : glm::vec4(0, 0, 1, 1),
                 color);
    return;
  }
  // Margins in canvas units (one per sprite pixel), shrunk together when the rect is smaller.
  glm::vec4 b = sprite->border;
  const glm::vec2 need(b.x + b.z, b.y + b.w);
  const float shrink = std::min({1.0f, need.x > 0 ? rect.size.x / need.x : 1.0f, need.y > 0 ? rect.size.y / need.y : 1.0f});
  const glm::vec4 margin = b * std::max(shrink, 0.0f);
  const float xs[4] = {rect.min.x, rect.min.x + margin.x, rect.max().x - margin.z, rect.max().x};
  const float ys[4] = {rect.min.y, rect.min.y + margin.y, rect.max().y - margin.w, rect.max().y};
  const glm::vec4 uv = sprite->uv;
  const glm::vec2 uvPerPixel = glm::vec2(uv.z - uv.x, uv.w - uv.y) / sprite->size;
  const float us[4] = {uv.x, uv.x + b.x * uvPerPixel.x, uv.z - b.z * uvPerPixel.x, uv.z};
  const float vs[4] = {uv.y, uv.y + b.y * uvPerPixel.y, uv.w - b.w * uvPerPixel.y, uv.w};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      mesh.AddQuad(sprite->texture.get(), {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                   {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
    }
}

}  // namespace sky
