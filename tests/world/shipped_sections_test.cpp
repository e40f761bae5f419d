/*
 * Runs every shipped template under the sections path through one cycle against a single pools
 * service and a single player. The service and player are made first, because the ground setup of
 * each section relies on them. Each pass instantiates a template, settles its optional elements,
 * builds the ground, checks the tiles and then tears the section down, while the section count and
 * the set of difficulties build up for the checks after the loop.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/test_world.h"
#include "toolkit/pools/pools_manager.h"
#include "world/map_generator.h"
#include "world/optional_element.h"
#include "world/section.h"

namespace sky {
namespace {

// The shipped section templates: each one builds, decides its decorations and grows pooled
// ground of several zones around a player.
class WorldShippedSections : public test::TestWorld {};

TEST_F(WorldShippedSections, EverySectionBuildsItsGroundFromPools) {
  GameObject* pools = Make("Pools", nullptr, false);
  auto* service = pools->AddComponent<PoolsManager>();
  // Set while the object is still inactive, so the container is in place when SetActive(true)
  // runs.
  service->poolsContainer = Ref<Transform>(&Make("Free", &pools->transform())->transform());
  pools->SetActive(true);
  Transform* player = &Make("Player")->transform();
  player->SetPosition({0, 6, 0});

  AssetDatabase& shipped = test::ShippedAssets();
  std::set<int> difficulties;
  int sections = 0;
  for (const std::string& id : shipped.TemplateIds()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (id.rfind("templates/world/sections/", 0) != 0) continue;
    SCOPED_TRACE(id);
    ++sections;
    GameObject* tmpl = shipped.Template(id);
    ASSERT_NE(tmpl, nullptr);
    ASSERT_NE(tmpl->GetComponent<Section>(), nullptr);
    difficulties.insert(tmpl->GetComponent<Section>()->difficulty);

    GameObject* section = world->Instantiate(*tmpl);
    // The running number is the seed: the first section uses 1, the second 2.
    SeededRandom random(sections);
    OptionalElement::CheckChildrenAppearance(*section, random);
    auto* map = section->GetComponentInChildren<MapGenerator>();
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->zones.size(), 5u);
    EXPECT_EQ(map->groundSize, 20);
    for (const auto& zone : map->zones) {
      ASSERT_TRUE(zone.groundPrefab);
      EXPECT_NE(zone.groundPrefab->GetComponent<PooledObject>(), nullptr) << zone.groundPrefab->gameObject().name();
    }
    map->Setup(player, random);
    EXPECT_GT(map->grounds.size(), 20u);
    for (const Ref<MapPart>& tile : map->grounds) EXPECT_NE(tile->GetComponent<PooledObject>()->PoolId(), -1);
    map->RemoveGrounds(map->grounds);
    world->DestroyImmediate(section);
  }
  // Without this floor, a prefix that matched no template would skip the loop and its checks
  // unnoticed.
  EXPECT_GE(sections, 10);
  EXPECT_GE(difficulties.size(), 4u) << "three drawn difficulties and the fixed first and last sections";
}

}  // namespace
}  // namespace sky
