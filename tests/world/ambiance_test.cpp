/*
 * Checks how a level number selects an ambiance and how that choice reaches fog, sky, materials,
 * hidden objects and decorations. The fixture builds a small cycle by hand; SetLevelIdx applies an
 * ambiance at once to the settings, the material copies and the elements already bound, while
 * newly made bindings get a frame or an activation to hook up first. The remaining tests load
 * faulty definition files and expect a precise first error, then play the shipped scene through
 * its whole cycle.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/core_controller.h"
#include "engine/assets/engine_loaders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "support/scratch_assets.h"
#include "support/test_world.h"
#include "world/ambiance_bindings.h"
#include "world/ambiance_controller.h"
#include "world/ambiance_prefab_spawner.h"

namespace sky {
namespace {

// Four ambiances changing every three levels, over one recoloured "ground" material and the
// scene's sky and fog. The ambiance `i` colours the ground in shade i / 10.
class WorldAmbiance : public test::TestWorld {
 protected:
  WorldAmbiance() {
    groundRef = Material::Create("Lit");
    groundRef->name = "ground";
    refTexture = std::make_shared<Texture>(2, 2);
    groundRef->SetMainTexture(refTexture);
    skyRef = Material::Create("Sky");
    fogNear.start = 20;
    fogNear.end = 80;
    for (int i = 0; i < 4; ++i) {
      AmbianceDef& a = ambiance[i];
      a.fogColor = Color(0.1f * i, 0, 0, 1);
      // Red differs from one ambiance to the next, so a colour comparison tells which one was
      // applied. The null texture means that this ambiance brings none of its own.
      a.specialColors = {SpecialColorDef{"ground", Color(0.1f * i, 0.5f, 0.5f, 1), Color(0), nullptr, Color(0), nullptr}};
      list.ambiances.push_back(&a);
    }
    hot.fogColor = Color(1, 0.3f, 0, 1);
    hot.specialColors = {SpecialColorDef{"ground", Color(1, 0.2f, 0, 1), Color(0), nullptr, Color(0), nullptr}};
    // Only ambiance 0 has a fire variant and only ambiance 2 has its own fog distances. The others
    // exercise the fallbacks: the plain ambiance and the default distances.
    ambiance[0].fireAmbiance = &hot;
    ambiance[2].fogDistance = &fogNear;
    list.changeAmbianceSectionCount = 3;
    list.skyMatRef = skyRef.get();
    list.specialsMatRef = {SpecialMatDef{"ground", groundRef.get(), true}};

    settings = Make("Render Settings")->AddComponent<RenderSettings>();
    // Created inactive, so the definition list and the listener are in place before the controller
    // is activated.
    GameObject* go = Make("Ambiance", nullptr, false);
    controller = go->AddComponent<AmbianceController>();
    controller->ambiancesDef = &list;
    controller->OnAmbianceChange.Add([this] { ++changes; });
    go->SetActive(true);
  }
  // Makes a tile that starts on the reference material, with its binding's id set before
  // activation. The binding replaces the material with the controller's copy for that id, so tests
  // step a frame before they look at the tile. An id the controller does not know leaves the
  // reference in place.
  MeshRenderer* GroundRenderer(const std::string& id = "ground") {
    GameObject* go = Make("Tile", nullptr, false);
    auto* r = go->AddComponent<MeshRenderer>();
    r->materials = {groundRef};
    auto* binding = go->AddComponent<AmbianceSpecialColor>();
    binding->id = id;
    go->SetActive(true);
    return r;
  }

  // The definitions point at each other and at these materials by plain address, so the members
  // must stay where they are while the controller is in use.
  std::shared_ptr<Material> groundRef, skyRef;
  std::shared_ptr<Texture> refTexture;
  AmbianceDef ambiance[4], hot;
  FogDistance fogNear;
  AmbiancesDef list;
  RenderSettings* settings = nullptr;
  AmbianceController* controller = nullptr;
  int changes = 0;
};

TEST_F(WorldAmbiance, EveryThreeLevelsTheNextAmbianceOfTheCycleTakesOver) {
  struct Case {
    int level;
    int ambianceIdx;
    int realIdx;
  };
  // The running index is level / 3, and the real index is that wrapped round the four ambiances:
  // level 12 gives 4, then 0, and level 15 gives 5, then 1. Level -1 still gives 0, because
  // integer division rounds towards zero.
  const Case cases[] = {{0, 0, 0},  {1, 0, 0},  {2, 0, 0},  {3, 1, 1},  {5, 1, 1},  {6, 2, 2},
                        {11, 3, 3}, {12, 4, 0}, {13, 4, 0}, {14, 4, 0}, {15, 5, 1}, {-1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    controller->SetLevelIdx(c.level, false, true);
    EXPECT_EQ(controller->CurrentLevelIdx(), c.level);
    EXPECT_EQ(controller->CurrentAmbianceIdx(), c.ambianceIdx);
    EXPECT_EQ(controller->CurrentAmbianceRealIdx(), c.realIdx);
    EXPECT_EQ(controller->CurrentAmbiance(), &ambiance[c.realIdx]);
    EXPECT_EQ(settings->fogColor, ambiance[c.realIdx].fogColor);
  }
  list.changeAmbianceSectionCount = 1;
  // With a section of one level the index is -5 itself. Wrapping must go below zero correctly: -5
  // % 4 is -1 in C++, and adding 4 gives 3.
  controller->SetLevelIdx(-5, false, true);
  EXPECT_EQ(controller->CurrentAmbianceRealIdx(), 3) << "before the first level, backwards round the cycle";
}

TEST_F(WorldAmbiance, TheSameLevelAndFireFlagApplyOnceUnlessReloadIsForced) {
  // The first call applies the ambiance and the second, identical one is skipped, so the listener
  // has counted a single change. The last argument forces a reload even when level and fire flag
  // are the same.
  controller->SetLevelIdx(4, false, false);
  controller->SetLevelIdx(4, false, false);
  EXPECT_EQ(changes, 1);
  controller->SetLevelIdx(4, true, false);
  EXPECT_EQ(changes, 2) << "the fire flag changed";
  controller->SetLevelIdx(4, true, true);
  EXPECT_EQ(changes, 3);
  controller->SetLevelIdx(0, false, false);
  EXPECT_EQ(changes, 4);
}

TEST_F(WorldAmbiance, TheFireVariantRecoloursWhileSkyAndFogDistancesStayTheSelectedOnes) {
  MeshRenderer* tile = GroundRenderer();
  // The fire variant has no distances of its own, so a fog start of 20 below can only come from
  // the selected ambiance. Taking it from the variant would give the default of 240.
  ambiance[0].fogDistance = &fogNear;
  controller->SetLevelIdx(0, true, true);
  EXPECT_EQ(controller->CurrentAmbiance(), &ambiance[0]);
  EXPECT_EQ(controller->CurrentAmbianceToUse(), &hot);
  EXPECT_EQ(settings->fogColor, hot.fogColor);
  StepFrames(1);
  EXPECT_EQ(tile->sharedMaterial()->color(), hot.specialColors[0].color);
  EXPECT_EQ(settings->fogStartDistance, 20) << "the selected ambiance's distances";
  EXPECT_EQ(settings->skybox.get(), controller->SkyMat());

  // An ambiance without a fire variant applied with the flag is applied as it is.
  controller->SetLevelIdx(3, true, true);
  EXPECT_EQ(controller->CurrentAmbianceToUse(), &ambiance[1]);
  // No frame is stepped here: the tile already uses the controller's copy, and SetLevelIdx
  // recolours that copy directly.
  EXPECT_EQ(tile->sharedMaterial()->color(), ambiance[1].specialColors[0].color);
  EXPECT_EQ(settings->fogStartDistance, 240) << "the defaults of a fog distance";
  EXPECT_EQ(settings->fogEndDistance, 500);
}

TEST_F(WorldAmbiance, ASharedSpecialMaterialChangesColourWithoutBeingReapplied) {
  controller->SetLevelIdx(0, false, true);
  MeshRenderer* a = GroundRenderer();
  MeshRenderer* b = GroundRenderer();
  StepFrames(1);
  // Both tiles must hold the very same copy, since one recolouring is meant to reach every
  // renderer bound to the id.
  ASSERT_EQ(a->sharedMaterialPtr(), b->sharedMaterialPtr());
  Material* shared = a->sharedMaterial();
  EXPECT_NE(shared, groundRef.get()) << "the controller's copy, not the asset";
  EXPECT_EQ(shared->name, "ground_ground");
  controller->SetLevelIdx(6, false, true);
  // Level 6 selects ambiance 2 and changes the colour inside the existing copy. The pointer stays
  // the same, so no renderer has to be given a new material.
  EXPECT_EQ(a->sharedMaterial(), shared);
  EXPECT_EQ(shared->color(), ambiance[2].specialColors[0].color);
  EXPECT_EQ(b->sharedMaterial()->color(), ambiance[2].specialColors[0].color);
  EXPECT_EQ(groundRef->color(), Color(1)) << "the reference keeps its colour";
  EXPECT_NE(controller->GetSpecialMat("ground", true), nullptr);
  // With the flip on, asking with true returns a second copy whose texture is mirrored vertically
  // by a scale of -1. Asking with false still returns the plain copy, and the two must agree in
  // colour.
  controller->SetFlip(true);
  EXPECT_EQ(controller->GetSpecialMat("ground", true)->name, "ground_ground_f");
  EXPECT_EQ(controller->GetSpecialMat("ground", true)->mainTextureScale(), glm::vec2(1, -1));
  EXPECT_EQ(controller->GetSpecialMat("ground", false).get(), shared);
  EXPECT_EQ(controller->GetSpecialMat("ground", true)->color(), shared->color()) << "both copies recoloured";
}

TEST_F(WorldAmbiance, ASpecialColourWithoutTextureBringsBackTheReferenceTexture) {
  auto other = std::make_shared<Texture>(4, 4);
  ambiance[1].specialColors[0].texture = other.get();
  controller->SetLevelIdx(3, false, true);
  // The reference outlives the returned pointer because the controller keeps the copy, and it can
  // be read again after the next change because the copy is altered in place.
  Material& copy = *controller->GetSpecialMat("ground", false);
  EXPECT_EQ(copy.mainTexture(), other.get());
  // The copy carries its state from one ambiance to the next. If a null texture were simply
  // skipped, the texture set by ambiance 1 would still show in ambiance 0.
  controller->SetLevelIdx(0, false, true);
  EXPECT_EQ(copy.mainTexture(), refTexture.get());
}

TEST_F(WorldAmbiance, MissingSpecialMaterialsAreReportedAndChangeNothing) {
  ambiance[3].specialColors.push_back({"water", Color(1), Color(0), nullptr, Color(0), nullptr});
  // Level 9 selects ambiance 3, the one given an entry for \"water\", which the list of special
  // materials does not define.
  controller->SetLevelIdx(9, false, true);
  EXPECT_TRUE(log.Contains("Ambiance (unnamed) is trying to set undefined special material water. Please check "
                           "ambiance or define it in AmbianceController "));
  MeshRenderer* tile = GroundRenderer("lava");
  StepFrames(1);
  EXPECT_TRUE(log.Contains("AmbianceSpecialColor failed to find special material id lava"));
  EXPECT_EQ(tile->sharedMaterial(), groundRef.get());
}

TEST_F(WorldAmbiance, HiddenElementsComeAndGoWithTheAmbiance) {
  ambiance[1].hiddenElementsIds = {"palm"};
  controller->SetLevelIdx(0, false, true);
  std::vector<MeshRenderer*> palms;
  for (int i = 0; i < 2; ++i) {
    GameObject* go = Make("Palm");
    palms.push_back(go->AddComponent<MeshRenderer>());
    go->AddComponent<AmbianceHide>()->id = "palm";
  }
  GameObject* pine = Make("Pine");
  auto* pineRenderer = pine->AddComponent<MeshRenderer>();
  pine->AddComponent<AmbianceHide>()->id = "pine";
  // The hiding components are added after the ambiance was applied, so they get a frame before the
  // first check. Later changes reach them within SetLevelIdx, and it is the renderer that is
  // switched off, not the object.
  StepFrames(1);
  for (MeshRenderer* p : palms) EXPECT_TRUE(p->enabled());
  controller->SetLevelIdx(3, false, true);
  for (MeshRenderer* p : palms) EXPECT_FALSE(p->enabled());
  EXPECT_TRUE(pineRenderer->enabled());
  controller->SetLevelIdx(6, false, true);
  for (MeshRenderer* p : palms) EXPECT_TRUE(p->enabled());
}

TEST_F(WorldAmbiance, ADecorationSlotSwapsOnlyForAnAmbianceWithItsOwnDecoration) {
  GameObject* lighthouse = LoadTree(R"({"name": "Lighthouse"})", "templates/lighthouse");
  GameObject* snowman = LoadTree(R"({"name": "Snowman"})", "templates/snowman");
  // The two vectors are the ends of a segment on which the decoration is placed. The lighthouse
  // may land anywhere from z 0 to 10, while the snowman's equal ends pin it to x 2.
  ambiance[0].specialPrefabs = {{"landmark", Ref<Transform>(&lighthouse->transform()), {0, 0, 0}, {0, 0, 10}}};
  ambiance[2].specialPrefabs = {{"landmark", Ref<Transform>(&snowman->transform()), {2, 0, 0}, {2, 0, 0}}};
  // Applied before the slot is activated, so the slot finds a current ambiance and fills itself at
  // once.
  controller->SetLevelIdx(0, false, true);
  GameObject* slotGo = Make("Slot", nullptr, false);
  auto* slot = slotGo->AddComponent<AmbiancePrefabSpawner>();
  slot->prefabId = "landmark";
  slotGo->SetActive(true);
  ASSERT_NE(slot->instance.get(), nullptr);
  Ref<Transform> first = slot->instance;
  EXPECT_EQ(first->gameObject().name(), "Lighthouse");
  EXPECT_EQ(first->localPosition().x, 0);
  EXPECT_GE(first->localPosition().z, 0);
  EXPECT_LE(first->localPosition().z, 10) << "on the segment between the offsets";

  controller->SetLevelIdx(3, false, true);
  EXPECT_EQ(slot->instance.get(), first.get()) << "no entry for the slot: the decoration stays";
  // Level 1 leads back to ambiance 0, whose entry names the decoration already standing. Making it
  // again would replace the instance and could move it along its segment.
  controller->SetLevelIdx(1, false, true);
  EXPECT_EQ(slot->instance.get(), first.get()) << "the same decoration is not made again";
  controller->SetLevelIdx(6, false, true);
  // Destruction is deferred until this flush. Only after it does the old reference read as empty
  // and the slot have a single child.
  world->FlushDestroyed();
  ASSERT_NE(slot->instance.get(), nullptr);
  EXPECT_EQ(slot->instance->gameObject().name(), "Snowman");
  EXPECT_EQ(slot->instance->localPosition(), glm::vec3(2, 0, 0));
  EXPECT_FALSE(first) << "the old decoration is gone";
  EXPECT_EQ(slotGo->transform().childCount(), 1);
}

// Ambiance files with faults, in a scratch assets folder with the engine's loaders.
TEST(AmbianceLoadTest, BrokenAmbiancesAreRefusedWithTheirFileAndPointer) {
  // There is no world fixture here, so the types must be registered before any \"$type\" can be
  // loaded.
  test::RegisterAllTypesOnce();
  const std::string lit = R"({"shader": "Lit"})";
  const std::string good = R"({"$type": "AmbianceDef", "specialColors": [{"id": "ground", "color": "#ffffff"}]})";
  const std::string list = R"({"$type": "AmbiancesDef", "changeAmbianceSectionCount": %COUNT%,
      "ambiances": [%AMBIANCES%], "specialsMatRef": [{"id": "ground", "materialRef": "%MAT%"}]})";
  struct Case {
    const char* name;
    std::string ambiance;
    std::string count, ambiances, material;
    std::string file, pointer;
  };
  // Each row puts one fault into an otherwise loadable set. The file is the one the error is
  // reported against, which need not hold the faulty text: the \"lava\" colour is written in the
  // day file but reported at the list's special materials.
  const Case cases[] = {
      {"a missing material", good, "1", R"("defs/day")", "materials/missing", "list", "/specialsMatRef/0/materialRef"},
      {"a material without a main colour", good, "1", R"("defs/day")", "materials/sky", "list",
       "/specialsMatRef/0/materialRef"},
      {"a colour for no special material",
       R"({"$type": "AmbianceDef", "specialColors": [{"id": "lava", "color": "#ff0000"}]})", "1", R"("defs/day")",
       "materials/ground", "list", "/specialsMatRef"},
      {"a missing decoration template",
       R"({"$type": "AmbianceDef", "specialPrefabs": [{"id": "deco", "prefab": "templates/nowhere"}]})", "1",
       R"("defs/day")", "materials/ground", "day", "/specialPrefabs/0/prefab"},
      {"a missing fire variant", R"({"$type": "AmbianceDef", "fireAmbiance": "defs/day_fire"})", "1",
       R"("defs/day")", "materials/ground", "day", "/fireAmbiance"},
      {"no ambiance", good, "1", "", "materials/ground", "list", "/ambiances"},
      {"a count of 0", good, "0", R"("defs/day")", "materials/ground", "list", "/changeAmbianceSectionCount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchAssets scratch("ambiance");
    scratch.Write("materials/ground.json", lit);
    scratch.Write("materials/sky.json", R"({"shader": "Sky"})");
    scratch.Write("defs/day.json", c.ambiance);
    std::string text = list;
    // The numbers 7, 11 and 5 are the lengths of the placeholders and must change along with them.
    // An empty replacement for the ambiances leaves a valid empty array.
    text.replace(text.find("%COUNT%"), 7, c.count);
    text.replace(text.find("%AMBIANCES%"), 11, c.ambiances);
    text.replace(text.find("%MAT%"), 5, c.material);
    scratch.Write("defs/list.json", text);
    AssetDatabase db(scratch.root.string());
    AddEngineLoaders(db);
    EXPECT_FALSE(db.LoadAll());
    ASSERT_FALSE(db.errors().empty());
    const AssetError& e = db.errors()[0];
    // The scratch folder's path is not fixed, so only the last part of the file name is compared.
    EXPECT_EQ(e.file.substr(e.file.find_last_of('/') + 1), c.file + ".json") << e.ToString();
    EXPECT_EQ(e.pointer, c.pointer) << e.ToString();
  }
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// The shipped cycle on the shipped game: every warm-up applies its level's theme.
TEST(ShippedAmbiance, EachWarmUpDressesTheWorldInItsLevelsTheme) {
  // Declared before the world, so it is destroyed after it and is already there when the scene is
  // built.
  LogCapture log;
  AssetDatabase& db = test::ShippedAssets();
  World world;
  world.SetAssets(&db);
  world.Instantiate(*db.Template("scenes/game"));
  CoreController* core = world.FindObjectOfType<CoreController>();
  AmbianceController* ambiance = AmbianceController::Instance();
  ASSERT_NE(core, nullptr);
  ASSERT_NE(ambiance, nullptr);
  const int count = ambiance->ChangeAmbianceSectionCount();
  const auto& cycle = ambiance->ambiancesDef->GetAmbiancesList();
  ASSERT_GE(cycle.size(), 4u);
  RenderSettings* settings = RenderSettings::Current();
  std::set<const AmbianceDef*> seen;
  // The bound is inclusive, so the last level checks the wrap: with 4 themes of 3 levels it is
  // level 12, and 12 / 3 % 4 leads back to theme 0.
  for (int level = 0; level <= int(cycle.size()) * count; ++level) {
    SCOPED_TRACE(level);
    core->Warmup(level);
    world.Step(1.0f / 60);
    const AmbianceDef* expected = cycle[size_t(level / count) % cycle.size()];
    EXPECT_EQ(ambiance->CurrentAmbiance(), expected);
    EXPECT_EQ(settings->fogColor, expected->fogColor);
    ASSERT_NE(expected->fireAmbiance, nullptr) << "every theme has its fire variant";
    seen.insert(expected);
  }
  // Fails if a theme stands twice in the cycle, as the set keeps distinct definitions.
  EXPECT_EQ(seen.size(), cycle.size());
  for (const std::string& line : log.Texts(LogLevel::Error)) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace sky
