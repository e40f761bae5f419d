/*
 * Registers three asset loaders, each of which turns the JSON documents of one folder into shared
 * resources. A loader gets an id and a parsed document, has the matching description function
 * build the object, names it after the id and adds it to the database under that id and its C++
 * type.
 */
#include "engine/render/render_loaders.h"

#include "engine/assets/asset_database.h"
#include "engine/render/material_description.h"
#include "engine/render/mesh_description.h"
#include "engine/render/procedural_texture.h"

namespace sky {
namespace {

class TextureLoader final : public AssetLoader {
 public:
  std::string folder() const override { return "textures"; }
  void Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) override {
    // A description that yields no object adds nothing under the id.
    if (auto tex = LoadTextureDescription(doc, ctx)) {
      tex->name = id;
      db.AddResource(id, typeid(Texture), tex);
    }
  }
};

class MaterialLoader final : public AssetLoader {
 public:
  std::string folder() const override { return "materials"; }
  void Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) override {
    if (auto m = LoadMaterialDescription(doc, ctx)) {
      m->name = id;
      db.AddResource(id, typeid(Material), m);
    }
  }
};

class MeshLoader final : public AssetLoader {
 public:
  std::string folder() const override { return "meshes"; }
  void Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) override {
    if (auto mesh = LoadMeshDescription(doc, ctx)) {
      mesh->name = id;
      db.AddResource(id, typeid(Mesh), mesh);
    }
  }
};

}  // namespace

// Ownership of the three loaders passes to the database.
void AddRenderLoaders(AssetDatabase& db) {
  db.AddLoader(std::make_unique<TextureLoader>());
  db.AddLoader(std::make_unique<MaterialLoader>());
  db.AddLoader(std::make_unique<MeshLoader>());
}

}  // namespace sky
