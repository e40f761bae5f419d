#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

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

// How far inside a sprite's clear hole the cut-out stays, in sprite pixels: the linear filter
// reads texels up to a pixel and a half from where it samples.
constexpr float kHoleMargin = 2.0f;
constexpr int kHoleSides = 16;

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
    case ImageType::SIMPLE:
      if (sprite && sprite->hole > kHoleMargin) AddAroundHole(mesh, rect);
      else mesh.AddQuad(texture, rect.min, rect.max(), uv, color);
      return;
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

// The sprite's rect less a polygon inside its hole: a ring's clear middle is most of its quad,
// and every blended pixel costs the same whether it shows or not. Each quarter of the polygon is
// fanned to the nearest corner of the rect, and the corners are joined across each side.
void Image::AddAroundHole(UiMesh& mesh, const UiRect& rect) const {
  const glm::vec2 uvMin(sprite->uv.x, sprite->uv.y), uvSize(sprite->uv.z - sprite->uv.x, sprite->uv.w - sprite->uv.y);
  auto vertex = [&](glm::vec2 unit) {  // unit: 0..1 across the sprite
    return UiVertex{rect.min + unit * rect.size, uvMin + unit * uvSize, color};
  };
  const float r = sprite->hole - kHoleMargin;
  UiVertex ring[kHoleSides];
  for (int k = 0; k < kHoleSides; ++k) {
    const float a = float(k) * 2.0f * kPi / float(kHoleSides);
    ring[k] = vertex(glm::vec2(0.5f) + glm::vec2(std::cos(a), std::sin(a)) * r / sprite->size);
  }
  const UiVertex corners[4] = {vertex({1, 1}), vertex({0, 1}), vertex({0, 0}), vertex({1, 0})};  // by quarter
  const UiTexture* texture = sprite->texture.get();
  constexpr int kPerQuarter = kHoleSides / 4;
  for (int q = 0; q < 4; ++q) {
    for (int k = q * kPerQuarter; k < (q + 1) * kPerQuarter; ++k)
      mesh.AddTriangle(texture, ring[k], ring[(k + 1) % kHoleSides], corners[q]);
    mesh.AddTriangle(texture, corners[(q + 3) % 4], ring[q * kPerQuarter], corners[q]);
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
