/*
 * Checks how materials store their values and how mesh renderers share or copy them. A material
 * starts from a named shader, answers with that shader's defaults until a value is set, and can be
 * copied into an independent one. Renderers hold shared materials in slots; asking one for its own
 * material puts a private copy in the slot, which cuts it off from later changes to the shared
 * one.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(Material, PropertiesTheShaderLacksAreStoredButNotDeclared) {
  LogCapture log;
  auto m = Material::Create("Unlit");
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->HasProperty("_Color"));
  EXPECT_TRUE(m->HasProperty("_ColorAdd"));
  EXPECT_FALSE(m->HasProperty("_TintColor"));
  EXPECT_FALSE(m->HasProperty("_EmissionColor"));
  m->SetColor("_TintColor", kRed);  // kept, never an error
  m->SetFloat("_Glow", 2);
  EXPECT_EQ(m->GetColor("_TintColor"), kRed);
  EXPECT_EQ(m->GetFloat("_Glow"), 2);
  EXPECT_TRUE(log.lines().empty());
  // Stands after the log check, so that check covers the property calls and not the unknown shader
  // name.
  EXPECT_EQ(Material::Create("NoSuchShader"), nullptr);
}

TEST(Material, UnsetValuesReadTheShaderDefaults) {
  auto sky = Material::Create("Sky");
  const ShaderProperty* top = sky->shader().Find("_SkyColor1");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(sky->GetColor("_SkyColor1"), top->defaultColor);
  EXPECT_EQ(sky->GetFloat("_SkyExponent"), 1.0f);
  EXPECT_EQ(sky->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(sky->renderQueue(), kQueueBackground);
  EXPECT_EQ(Material::Create("ParticlesAdditive")->blendMode(), BlendMode::Additive);
  EXPECT_EQ(Material::Create("Lit")->color(), kWhite);
}

TEST(Material, KeywordsAndCopies) {
  auto m = Material::Create("Lit");
  m->EnableKeyword("_EMISSION");
  m->SetColor("_EmissionColor", kYellow);
  m->SetMainTextureScale({1, -1});
  Material copy(*m);
  EXPECT_TRUE(copy.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(copy.GetColor("_EmissionColor"), kYellow);
  EXPECT_EQ(copy.mainTextureScale(), glm::vec2(1, -1));
  copy.DisableKeyword("_EMISSION");
  copy.SetColor("_EmissionColor", kBlue);
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION")) << "the copy is separate";
  EXPECT_EQ(m->GetColor("_EmissionColor"), kYellow);
}

TEST(Material, TexturesAreSharedAndPlainOnesAreOnlyReferenced) {
  auto shared = std::make_shared<Texture>(2, 2);
  // Declared before the material, so it is destroyed after it; the material keeps a bare pointer
  // to this one and does not extend its life.
  Texture plain(2, 2);
  auto m = Material::Create("Lit");
  m->SetTexture("_MainTex", shared.get());
  // The three owners are the local pointer, the material and the temporary returned here.
  // SetTexture was given a raw pointer, so the material has to get the shared ownership from the
  // texture itself.
  EXPECT_EQ(m->GetTextureShared("_MainTex").use_count(), 3) << "the material co-owns a shared texture";
  m->SetTexture("_EmissionMap", &plain);
  EXPECT_EQ(m->GetTexture("_EmissionMap"), &plain);
  m->SetTexture("_EmissionMap", nullptr);
  EXPECT_EQ(m->GetTexture("_EmissionMap"), nullptr);
}

class RendererMaterials : public test::TestWorld {};

TEST_F(RendererMaterials, MaterialMakesOneCopyPerRendererAndSharedChangesReachTheOthers) {
  auto shared = Material::Create("Lit");
  shared->name = "body";
  auto* a = Make("A")->AddComponent<MeshRenderer>();
  auto* b = Make("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  Material* own = a->material();
  ASSERT_NE(own, shared.get());
  EXPECT_EQ(own->name, "body (Instance)");
  EXPECT_EQ(a->material(), own) << "later calls return the same copy";
  EXPECT_EQ(a->sharedMaterial(), own) << "the copy now sits in the slot";

  // Changed after the first renderer made its copy: the second still holds the shared material and
  // turns red, while the copy keeps Lit's default white.
  shared->SetColor(kRed);
  EXPECT_EQ(b->sharedMaterial()->color(), kRed);
  EXPECT_EQ(own->color(), kWhite);

  a->SetSharedMaterial(shared);  // back to the shared one: a fresh copy next time
  EXPECT_NE(a->material(), own);
  // The fresh copy is taken from the shared material as it is by now, so it starts out red.
  EXPECT_EQ(a->sharedMaterial()->color(), kRed);
}

TEST_F(RendererMaterials, ClonesShareTheTemplatesMaterials) {
  auto shared = Material::Create("Unlit");
  GameObject* tpl = Make("Tpl");
  // The same material fills both slots on purpose: copies are made per slot, not per distinct
  // material, so the two pointers from GetMaterials must differ from each other as well.
  tpl->AddComponent<MeshRenderer>()->SetSharedMaterials({shared, shared});
  GameObject* clone = world->Instantiate(*tpl);
  auto* r = clone->GetComponent<MeshRenderer>();
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  EXPECT_EQ(r->sharedMaterials()[1].get(), shared.get());
  std::vector<Material*> own = r->GetMaterials();
  EXPECT_NE(own[0], shared.get());
  EXPECT_NE(own[1], shared.get());
  EXPECT_NE(own[0], own[1]);
  EXPECT_EQ(tpl->GetComponent<MeshRenderer>()->sharedMaterial(), shared.get());
}

}  // namespace
}  // namespace sky
