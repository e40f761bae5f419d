#pragma once
#include <map>
#include <string>

#include "engine/assets/asset_loader.h"

namespace sky {

// Loads assets/sprites/*.json: each file is a sheet, an object of sprite names to procedural
// descriptions (SpriteDesc). Each sprite is checked and placed in its sheet's atlas at load and
// becomes the resource "sprites/<name>"; the atlas is drawn on the CPU when first used (the
// first upload, or a read of its pixels), so tools and headless runs can use it too.
class SpriteSheetLoader final : public AssetLoader {
 public:
  std::string folder() const override { return "sprites"; }
  void Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) override;

 private:
  std::map<std::string, std::string> definedIn_;  // sprite name -> sheet id, across sheets
};

// Whether a sprite name can appear in text markup: letters, digits, '_', '-' and '.'.
bool IsValidSpriteName(const std::string& name);

}  // namespace sky
