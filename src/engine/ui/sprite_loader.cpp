#include "engine/ui/sprite_loader.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/atlas_packer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_raster.h"

namespace sky {
namespace {

constexpr int kPadding = 2;
constexpr int kMaxAtlasSide = 4096;
constexpr int kWhiteSide = 4;

struct Entry {
  std::string name;
  SpriteDesc desc;
  SpriteImage image;  // size and slicing margins; no pixels
};

// What a sheet's texture paints when it is first drawn (and again should its CPU copy have
// gone): the white spot, then each sprite at its place.
struct SheetPainting {
  glm::ivec2 area{0};
  glm::ivec2 white{0};
  std::vector<std::pair<SpriteDesc, glm::ivec2>> sprites;

  std::vector<uint8_t> operator()() const {
    std::vector<uint8_t> rgba(size_t(area.x) * size_t(area.y) * 4, 0);
    const auto put = [&](int x, int y, const Color& c) { ColorToRgba8(c, &rgba[(size_t(y) * size_t(area.x) + size_t(x)) * 4]); };
    for (int y = 0; y < kWhiteSide; ++y)
      for (int x = 0; x < kWhiteSide; ++x) put(white.x + x, white.y + y, kWhite);
    SpriteImage img;
    SpriteError error;
    for (const auto& [desc, at] : sprites) {
      // Checked at load; should the font have gone since, the sprite stays blank.
      if (!RasteriseSprite(desc, img, error)) continue;
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) put(at.x + x, at.y + y, img.At(x, y));
    }
    return rgba;
  }
};

}  // namespace

bool IsValidSpriteName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

void SpriteSheetLoader::Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) {
  if (!doc.is_object()) {
    ctx.Error("expected an object of sprite names to sprite descriptions, got " + DescribeJson(doc));
    return;
  }
  std::vector<Entry> entries;
  const auto tooBig = [&] {
    ctx.Error("the sprites of this sheet do not fit in a " + std::to_string(kMaxAtlasSide) + "x" +
              std::to_string(kMaxAtlasSide) + " atlas; split the sheet");
  };
  // Pixels asked for so far: a sheet that cannot fit the atlas stops before it takes the memory.
  double pixels = 0;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& name = it.key();
    LoadContext::Scope scope(ctx, name);
    if (!IsValidSpriteName(name)) {
      ctx.Error("sprite names may only hold letters, digits, '_', '-' and '.', got \"" + name + "\"");
      continue;
    }
    if (auto found = definedIn_.find(name); found != definedIn_.end()) {
      ctx.Error("sprite \"" + name + "\" is already defined in " + found->second);
      continue;
    }
    const int before = ctx.errorCount();
    SpriteDesc desc;
    RecordType<SpriteDesc>().LoadFields(&desc, it.value(), ctx);
    if (ctx.errorCount() != before) continue;
    pixels += std::clamp(double(desc.size.x), 0.0, double(kMaxAtlasSide)) *
              std::clamp(double(desc.size.y), 0.0, double(kMaxAtlasSide));
    if (pixels > double(kMaxAtlasSide) * double(kMaxAtlasSide)) break;
    Entry e;
    e.name = name;
    SpriteError error;
    if (!MeasureSprite(desc, e.image, error)) {
      LoadContext::Scope field(ctx, error.field);
      ctx.Error(error.message);
      continue;
    }
    definedIn_[name] = id;
    e.desc = std::move(desc);
    entries.push_back(std::move(e));
  }
  if (pixels > double(kMaxAtlasSide) * double(kMaxAtlasSide)) return tooBig();
  if (entries.empty()) return;

  // The first rectangle is a white spot that untextured quads of the same batch draw with.
  std::vector<glm::ivec2> sizes{{kWhiteSide, kWhiteSide}};
  for (const Entry& e : entries) sizes.push_back({e.image.width, e.image.height});
  glm::ivec2 area;
  std::vector<glm::ivec2> at;
  if (!PackRects(sizes, kPadding, kMaxAtlasSide, area, at)) {
    tooBig();
    return;
  }
  // Drawn when first shown: a sheet nobody looks at costs no pixels.
  SheetPainting painting;
  painting.area = area;
  painting.white = at[0];
  for (size_t i = 0; i < entries.size(); ++i) painting.sprites.emplace_back(entries[i].desc, at[i + 1]);
  auto texture = std::make_shared<UiTexture>(area.x, area.y, UiTextureFormat::Rgba8, std::move(painting));
  texture->whiteUv = (glm::vec2(at[0]) + glm::vec2(kWhiteSide * 0.5f)) / glm::vec2(area);
  for (size_t i = 0; i < entries.size(); ++i) {
    const SpriteImage& img = entries[i].image;
    const glm::vec2 p(at[i + 1]);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = entries[i].name;
    sprite->texture = texture;
    sprite->size = {float(img.width), float(img.height)};
    sprite->uv = glm::vec4(p / glm::vec2(area), (p + sprite->size) / glm::vec2(area));
    sprite->border = img.border;
    sprite->hole = img.hole;
    db.AddResource(SpriteId(sprite->name), typeid(Sprite), sprite);
  }
}

}  // namespace sky
