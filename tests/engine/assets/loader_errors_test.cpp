/*
 * Writes small JSON asset trees into a temporary folder, loads them with AssetDatabase and checks
 * both the objects built and the exact wording of the faults. The fixture registers two reflected
 * types and lays down one sound definition, so a test adds just the files it is about. Load turns
 * the faults into text that depends neither on the folder's path nor on load order. Templates with
 * a single fault go through a parameterized table; definitions, sound loads and the lifetime of
 * parsed documents have their own tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <algorithm>

#include "support/test_world.h"

namespace sky {
namespace {

// JSON spells a mode by its enumerator name, and the fault for an unknown name lists them in this
// order.
SKY_ENUM(AimMode, AIM_FORWARD, AIM_AUTO_NEAR)

struct AimDef {
  AimMode mode = AimMode::AIM_FORWARD;
  float range = 10;
  std::vector<int> levels;
  static void Reflect(TypeBuilder<AimDef>& t) {
    t.Field("mode", &AimDef::mode).Field("range", &AimDef::range).Field("levels", &AimDef::levels);
  }
};

class Aimer : public Component {
 public:
  int killXp = 1;
  // Filled from an id such as "defs/aim"; the tests expect the very pointer that Definition
  // returns, not a copy.
  const AimDef* aim = nullptr;
  // Filled from {"ref": "Turret"}, a path looked up below the object that holds the component.
  Ref<Transform> muzzle;
  static void Reflect(TypeBuilder<Aimer>& t) {
    // The unknown_field case expects the known names in the order of these calls, so reordering
    // them changes its message.
    t.Field("killXp", &Aimer::killXp).Field("aim", &Aimer::aim).Field("muzzle", &Aimer::muzzle);
  }
};

// Writes a small assets folder, loads it and returns every fault as text.
class AssetFaults : public ::testing::Test {
 protected:
  AssetFaults() {
    test::RegisterAllTypesOnce();
    TypeRegistry::Global().Register<AimDef>("FixtureAimDef");
    TypeRegistry::Global().Register<Aimer>("Aimer");
    // Process id and test name keep runs side by side apart. A parameterized test's name contains
    // a slash, so its root lies one folder deeper.
    root = std::filesystem::temp_directory_path() /
           ("skyswarm_assets_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier run under the same name would be loaded too and could add faults.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "defs");
    std::filesystem::create_directories(root / "templates");
    Write("defs/aim.json", R"({"$type": "FixtureAimDef", "mode": "AIM_AUTO_NEAR", "range": 5})");
  }
  ~AssetFaults() override { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the file is complete before a load
  // reads it. It creates no folders: rel has to lie in one that exists, such as defs or templates.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  // Uses a database of its own that dies on return, which is why the faults leave as strings.
  std::vector<std::string> Load() {
    AssetDatabase db(root.string());
    db.LoadAll();
    std::vector<std::string> out;
    for (auto& e : db.errors()) {
      std::string line = e.ToString();
      // Replaces each occurrence of the folder's path; the loop ends because "<root>" does not
      // contain that path.
      for (size_t at; (at = line.find(root.string())) != std::string::npos;) line.replace(at, root.string().size(), "<root>");
      // Drops the 7 characters of a leading "<root>/", so a line starts with "defs/aim2.json"; a
      // path further along keeps the mark, as the missing_template_file case expects.
      if (line.rfind("<root>/", 0) == 0) line = line.substr(7);
      out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::filesystem::path root;
};

TEST_F(AssetFaults, SoundAssetsLoadWithTheirReferences) {
  Write("templates/tank.json", R"({"components": [{"$type": "Aimer", "killXp": 3, "aim": "defs/aim",
                                                   "muzzle": {"ref": "Turret"}}],
                                   "children": [{"name": "Turret"}]})");
  AssetDatabase db(root.string());
  ASSERT_TRUE(db.LoadAll()) << db.ErrorReport();
  const Aimer* aimer = db.Template<Aimer>("templates/tank");
  ASSERT_NE(aimer, nullptr);
  EXPECT_EQ(aimer->killXp, 3);
  ASSERT_NE(aimer->aim, nullptr);
  EXPECT_EQ(aimer->aim->mode, AimMode::AIM_AUTO_NEAR);
  EXPECT_EQ(aimer->aim, db.Definition<AimDef>("defs/aim"));
  EXPECT_EQ(aimer->muzzle->gameObject().name(), "Turret");
  // The template gives its top object no name, so the object takes the file's.
  EXPECT_EQ(aimer->gameObject().name(), "tank");
}

TEST_F(AssetFaults, ParsedDocumentsAreLetGoOnlyAfterACleanLoad) {
  Write("templates/tank.json", R"({"components": [{"$type": "Aimer", "aim": "defs/aim"}]})");
  {
    AssetDatabase db(root.string());
    ASSERT_TRUE(db.LoadAll()) << db.ErrorReport();
    EXPECT_EQ(db.Document("templates/tank"), nullptr);
    EXPECT_EQ(db.Document("defs/aim"), nullptr);
    // What was built from them stays whole.
    const Aimer* aimer = db.Template<Aimer>("templates/tank");
    ASSERT_NE(aimer, nullptr);
    EXPECT_EQ(aimer->aim, db.Definition<AimDef>("defs/aim"));
  }
  // The fault sits in a second file, yet the document of the sound tank template has to stay as
  // well.
  Write("templates/broken.json", R"({"components": [{"$type": "Aimer", "killXp": "many"}]})");
  AssetDatabase db(root.string());
  ASSERT_FALSE(db.LoadAll());
  const nlohmann::json* kept = db.Document("templates/tank");
  ASSERT_NE(kept, nullptr) << "a load with faults keeps its documents";
  EXPECT_TRUE(kept->contains("components"));
}

struct FaultCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  const char* json;
  // The whole fault line, or just its beginning if it ends in a star; never empty, since the test
  // reads its last character.
  const char* expected;
};

class AssetFaultTable : public AssetFaults, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AssetFaultTable, NamesFilePointerAndExpectation) {
  Write("templates/enemy_tank.json", GetParam().json);
  auto faults = Load();
  // Exactly one: a fault must not draw further ones after it.
  ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults[0]);
  std::string expected = GetParam().expected;
  if (expected.back() == '*')  // the rest of the line comes from elsewhere
    EXPECT_EQ(faults[0].substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1));
  else
    EXPECT_EQ(faults[0], expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetFaultTable,
    ::testing::Values(
        FaultCase{"explicit_transform", R"({"components": [{"$type": "Transform"}]})",
                  "templates/enemy_tank.json /components/0: the transform is part of every object: use \"position\", "
                  "\"rotation\" and \"scale\""},
        FaultCase{"unknown_enum_name_in_layer", R"({"layer": "Nowhere"})",
                  "templates/enemy_tank.json /layer: unknown layer \"Nowhere\" (expected one of *"},
        FaultCase{"wrong_value_type", R"({"components": [{"$type": "Aimer", "killXp": "two"}]})",
                  "templates/enemy_tank.json /components/0/killXp: expected an integer, got \"two\""},
        FaultCase{"unknown_field", R"({"components": [{"$type": "Aimer", "killxp": 2}]})",
                  "templates/enemy_tank.json /components/0/killxp: unknown field \"killxp\" for Aimer (known: "
                  "killXp, aim, muzzle)"},
        FaultCase{"unknown_component", R"({"children": [{"components": [{"$type": "Nope"}]}]})",
                  "templates/enemy_tank.json /children/0/components/0/$type: unknown component type \"Nope\""},
        FaultCase{"dangling_inner_reference", R"({"components": [{"$type": "Aimer", "muzzle": {"ref": "Gun"}}]})",
                  "templates/enemy_tank.json /components/0/muzzle: no object at path \"Gun\" under \"enemy_tank\""},
        FaultCase{"missing_definition", R"({"components": [{"$type": "Aimer", "aim": "defs/none"}]})",
                  "templates/enemy_tank.json /components/0/aim: no definition \"defs/none\""},
        FaultCase{"missing_template_file", R"({"children": [{"template": "templates/ghost"}]})",
                  "templates/enemy_tank.json /children/0/template: no template \"templates/ghost\" (looked for "
                  "<root>/templates/ghost.json)"},
        FaultCase{"bad_json", R"({"components": [)", "templates/enemy_tank.json /: invalid JSON: *"}),
    [](const auto& info) { return info.param.label; });

TEST_F(AssetFaults, DefinitionFaults) {
  Write("defs/aim2.json", R"({"$type": "FixtureAimDef", "mode": "AIM_SIDEWAYS", "levels": [1, 2.5]})");
  Write("defs/nothing.json", R"({"mode": "AIM_FORWARD"})");
  auto faults = Load();
  // aim2.json has two bad fields and both are reported, so the first does not stop the reading.
  // Load has sorted the lines, which puts /levels/1 before /mode.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "defs/aim2.json /levels/1: expected an integer, got 2.5",
                        "defs/aim2.json /mode: unknown AimMode \"AIM_SIDEWAYS\" (expected one of AIM_FORWARD, "
                        "AIM_AUTO_NEAR)",
                        "defs/nothing.json /: expected a definition: an object with \"$type\" naming its record type",
                    }));
}

}  // namespace
}  // namespace sky
