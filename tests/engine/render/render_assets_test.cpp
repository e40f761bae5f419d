// Loading authored meshes, textures and materials: what loads, and how faults are reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/assets/engine_loaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "support/test_world.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

// A scratch assets folder filled file by file.
class RenderAssets : public ::testing::Test {
 protected:
  // Process id and test name make the folder unique. Clearing it first removes anything left by an
  // earlier process that had the same id and ended before its destructor ran.
  RenderAssets() {
    test::RegisterAllTypesOnce();
    root_ = fs::temp_directory_path() / ("sky_render_assets_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~RenderAssets() override { fs::remove_all(root_); }

  // Creates the parent folders as needed, so a test can name any relative path. Files must be
  // written before Load, which reads the folder once.
  void Write(const std::string& relative, const std::string& text) {
    fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // The loaders must be added before LoadAll, which needs them to read the files. The fixture owns
  // the database: the reference lasts until the next call of Load or the end of the test.
  AssetDatabase& Load() {
    db_ = std::make_unique<AssetDatabase>(root_.string());
    AddEngineLoaders(*db_);
    db_->LoadAll();
    return *db_;
  }
  // Valid only after Load, since db_ is null until then.
  std::string Report() const { return db_->ErrorReport(); }

  fs::path root_;
  std::unique_ptr<AssetDatabase> db_;
};

// Follows the links between four files: the template names the mesh and the material, and the
// material names the texture. Resources are looked up by their path without the extension.
TEST_F(RenderAssets, AuthoredMeshTextureAndMaterialLoadAndLink) {
  Write("meshes/crate.json", R"({"parts": [
      {"shape": "Box", "color": "#ff8000", "scale": [2, 1, 1]},
      {"shape": "Cylinder", "segments": 6, "position": [0, 1, 0], "submesh": 1}]})");
  Write("textures/fade.json", R"({"kind": "Gradient", "width": 2, "height": 8,
      "gradient": {"keys": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#ffffff"}]}})");
  Write("materials/crate.json", R"({"shader": "Lit", "properties": {"_Color": "#808080",
      "_MainTex": "textures/fade", "_EmissionColor": [1, 0, 0, 1]}, "keywords": ["_EMISSION"]})");
  Write("templates/crate.json", R"({"components": [{"$type": "MeshFilter", "mesh": "meshes/crate"},
      {"$type": "MeshRenderer", "materials": ["materials/crate", "materials/crate"], "castShadow": true}]})");
  AssetDatabase& db = Load();
  ASSERT_TRUE(db.errors().empty()) << Report();

  const Mesh* mesh = db.Resource<Mesh>("meshes/crate");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name, "meshes/crate");
  EXPECT_EQ(mesh->subMeshCount(), 2);
  // A box of side 1 scaled by 2 along x reaches from -1 to 1.
  EXPECT_NEAR(mesh->bounds().max.x, 1.0f, 1e-5f);
  EXPECT_TRUE(mesh->arraysReleased()) << "an authored mesh holds its description until its arrays are asked for";
  // The box has 6 faces of 4 vertices; the cylinder has 6 side faces of 4 and two caps of 6, so 24
  // + 24 + 12 = 60. The count is known although the arrays are not there yet.
  EXPECT_EQ(mesh->vertexCount(), 24u + 6u * 4u + 2u * 6u);
  // The colours below are indexed directly, so the arrays have to be made first.
  mesh->EnsureArrays();
  // The hex pair 80 is 128, so green is 128 / 255 = 0.502 and not exactly 0.5.
  EXPECT_EQ(mesh->colors[0], ColorRGBA(1, 128 / 255.0f, 0));

  const Material* mat = db.Resource<Material>("materials/crate");
  ASSERT_NE(mat, nullptr);
  // Pointers are compared, so the material must hold the database's own texture and not an equal
  // copy.
  EXPECT_EQ(mat->GetTexture("_MainTex"), db.Resource<Texture>("textures/fade"));
  EXPECT_TRUE(mat->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(mat->GetColor("_EmissionColor"), kRed);

  GameObject* crate = db.Template("templates/crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetComponent<MeshFilter>()->sharedMesh(), mesh);
  auto* r = crate->GetComponent<MeshRenderer>();
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  EXPECT_EQ(r->sharedMaterial(), mat) << "renderers hold the loaded material itself";
  EXPECT_TRUE(r->castShadow);
}

// One faulty file and the error it must raise. The pointer is a JSON pointer into the file:
// /parts/0/segments is the segments field of the first part.
struct FaultCase {
  const char* file;
  const char* text;
  const char* pointer;
  const char* message;  // part of the message
};

TEST_F(RenderAssets, FaultsNameTheFileThePointerAndTheReason) {
  const FaultCase cases[] = {
      {"meshes/a.json", R"({"parts": [{"shape": "Pyramid"}]})", "/parts/0/shape", "one of Box, Wedge"},
      {"meshes/b.json", R"({"parts": [{"shape": "Cone", "segments": 2}]})", "/parts/0/segments", "at least 3, got 2"},
      {"meshes/c.json", R"({"parts": [{"shape": "Box", "colour": "#fff"}]})", "/parts/0/colour", "unknown field \"colour\""},
      {"meshes/d.json", R"({"parts": []})", "/parts", "at least one part"},
      {"meshes/e.json", R"({"shapes": []})", "", "missing field \"parts\""},
      {"textures/f.json", R"({"kind": "Gradient", "width": 0, "gradient": {"keys": [{"time": 0}]}})", "/width",
       "a size from 1 to 4096, got 0"},
      {"materials/g.json", R"({"shader": "Shiny"})", "/shader", "unknown shader \"Shiny\""},
      {"materials/h.json", R"({"shader": "Unlit", "properties": {"_EmissionColor": "#ffffff"}})",
       "/properties/_EmissionColor", "shader \"Unlit\" has no property \"_EmissionColor\""},
      {"materials/i.json", R"({"shader": "Lit", "properties": {"_Color": 3}})", "/properties/_Color", "colour"},
      {"materials/j.json", R"({"shader": "Lit", "properties": {"_MainTex": "textures/none"}})", "/properties/_MainTex",
       "no resource \"textures/none\""},
      {"materials/k.json", R"({"shader": "Lit", "keywords": ["_GLOW"]})", "/keywords/0", "no keyword \"_GLOW\""},
      {"templates/l.json", R"({"components": [{"$type": "MeshFilter", "mesh": "meshes/missing"}]})", "/components/0/mesh",
       "no resource \"meshes/missing\""},
      {"templates/m.json", R"({"components": [{"$type": "MeshRenderer", "materials": ["materials/missing"]}]})",
       "/components/0/materials/0", "no resource \"materials/missing\""},
  };
  // All the faulty files go into one folder and are loaded together, so a fault in one must not
  // keep the others from being reported.
  for (const FaultCase& c : cases) Write(c.file, c.text);
  AssetDatabase& db = Load();
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Errors may come in any order and extra ones are tolerated, but file, pointer and message
    // must match within the same error. The file is compared by its ending, so a leading folder
    // does not matter.
    bool found = false;
    for (const AssetError& e : db.errors())
      if (e.file.ends_with(c.file) && e.pointer == c.pointer && e.message.find(c.message) != std::string::npos) found = true;
    EXPECT_TRUE(found) << Report();
  }
  // Two segments are below the minimum of 3, so besides the error there must be no mesh under that
  // name.
  EXPECT_EQ(db.Resource<Mesh>("meshes/b"), nullptr) << "a faulty description makes nothing";
}

}  // namespace
}  // namespace sky
