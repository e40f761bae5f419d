/*
 * Feeds JSON texts to the physics settings loader and checks the error lines it reports as well as
 * the layer names and collision table it leaves behind. The faulty and the valid texts go through
 * one Load helper, which parses the text and returns the errors as strings; the last test reads
 * the layers that the shipped assets set instead. Names and table are state of the whole process,
 * so the tests on PhysicsTest lean on its constructor to save them and on its destructor to put
 * them back.
 */
#include "engine/physics/physics_settings_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "physics_fixture.h"

namespace sky::test {
namespace {

// The name becomes the suffix of the generated test's name, so it has to be unique in the list and
// made of letters, digits or underscores.
struct SettingsFault {
  const char* name;
  const char* json;
  Lines errors;
};

class PhysicsSettingsFaults : public PhysicsTest, public ::testing::WithParamInterface<SettingsFault> {
 protected:
  // The path given to the context is what the expected error lines begin with. The text must be
  // well-formed JSON, because parse throws before the loader sees anything.
  Lines Load(const std::string& text) {
    std::vector<AssetError> errors;
    LoadContext ctx("assets/defs/physics.json", &errors);
    PhysicsSettingsLoader loader;
    loader.Load(*assets, "defs/physics", nlohmann::json::parse(text), ctx);
    Lines out;
    for (auto& e : errors) out.push_back(e.ToString());
    return out;
  }
};

TEST_P(PhysicsSettingsFaults, AreRefusedWithFileAndPointer) {
  // Layer 1 is the fixture's "A" with row 0b111, so a loader that cleared or partly filled the
  // table before finding the fault would show up here.
  const uint32_t before = LayerMatrix::MaskOf(1);
  EXPECT_EQ(Load(GetParam().json), GetParam().errors);
  EXPECT_EQ(LayerMatrix::MaskOf(1), before) << "a faulty table changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsSettingsFaults,
    ::testing::Values(
        SettingsFault{"UnknownLayerInARow",
                      R"({"layers": ["Default", "Player", "Ai"], "collisions": {"Player": ["Ai", "Enemy"]}})",
                      {"assets/defs/physics.json /collisions/Player/1: unknown layer \"Enemy\" "
                       "(expected one of Default, Player, Ai)"}},
        SettingsFault{"UnknownLayerAsARow",
                      R"({"layers": ["Default", "Player"], "collisions": {"Playr": ["Player"]}})",
                      {"assets/defs/physics.json /collisions/Playr: unknown layer \"Playr\" "
                       "(expected one of Default, Player)"}},
        SettingsFault{"LayerNamedTwice", R"({"layers": ["Default", "Ai", "Ai"], "collisions": {}})",
                      {"assets/defs/physics.json /layers/2: layer \"Ai\" is named twice"}},
        SettingsFault{"FirstLayerNotDefault", R"({"layers": ["Player"], "collisions": {}})",
                      {"assets/defs/physics.json /layers/0: layer 0 must be \"Default\", got \"Player\""}},
        SettingsFault{"NotAName", R"({"layers": ["Default", 3], "collisions": {}})",
                      {"assets/defs/physics.json /layers/1: expected a layer name, got 3"}},
        SettingsFault{"RowNotAList", R"({"layers": ["Default"], "collisions": {"Default": "Default"}})",
                      {"assets/defs/physics.json /collisions/Default: expected a list of layer names, got \"Default\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Borrows the parameterised fixture for its Load helper. As a plain TEST_F it has no parameter, so
// GetParam must not be called here.
TEST_F(PhysicsSettingsFaults, AValidFileNamesTheLayersAndSetsASymmetricTable) {
  EXPECT_EQ(Load(R"({"layers": ["Default", "Player", "Ai", "Cloud"],
                    "collisions": {"Player": ["Ai", "Cloud"], "Ai": ["Ai"]}})"),
            Lines{});
  EXPECT_EQ(Layers::NameToLayer("Cloud"), 3);
  // Player is layer 1 and Ai layer 2; just Player's row lists the pair, so asking for (2, 1) shows
  // that the loader mirrors it.
  EXPECT_TRUE(LayerMatrix::Collides(2, 1)) << "listed on the other layer's row";
  EXPECT_TRUE(LayerMatrix::Collides(2, 2));
  EXPECT_FALSE(LayerMatrix::Collides(1, 1));
  EXPECT_FALSE(LayerMatrix::Collides(0, 0)) << "pairs never listed do not collide";
}

TEST(PhysicsShippedSettings, LoadCleanlyWithTheShootersRules) {
  AssetDatabase& db = ShippedAssets();
  // Errors of other assets are passed over here.
  for (auto& e : db.errors()) EXPECT_EQ(e.file.find("physics.json"), std::string::npos) << e.ToString();
  // Checks the name on the way to its index, so a renamed layer is reported by name.
  auto layer = [](const char* name) {
    int l = Layers::NameToLayer(name);
    EXPECT_GE(l, 0) << name;
    return l;
  };
  auto collides = [&](const char* a, const char* b) { return LayerMatrix::Collides(layer(a), layer(b)); };
  EXPECT_EQ(layer("Default"), 0);
  EXPECT_TRUE(collides("PlayerBullet", "Ai"));
  EXPECT_TRUE(collides("AiBullet", "Player"));
  EXPECT_TRUE(collides("Player", "Ai"));
  EXPECT_TRUE(collides("Cloud", "Player"));
  EXPECT_TRUE(collides("Ground", "Player"));
  EXPECT_FALSE(collides("PlayerBullet", "Player"));
  EXPECT_FALSE(collides("AiBullet", "Ai"));
  EXPECT_FALSE(collides("PlayerBullet", "AiBullet"));
  EXPECT_FALSE(collides("Cloud", "Ai"));
}

}  // namespace
}  // namespace sky::test
