/*
 * Goes through the section templates that ship with the game and checks each unit placed in them:
 * it must be a ground unit, have weapons, and carry a filter that lists only grounds higher than
 * 0. At the end enough sections must hold at least one such unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/ai.h"
#include "support/test_world.h"
#include "world/ground_surface.h"
#include "world/ground_zone_filter.h"
#include "world/map_part.h"
#include "world/section.h"

namespace sky {
namespace {

// Turrets never come with the waves: they stand in the sections, so some sections must hold them.
TEST(ShippedTurrets, SeveralSectionsPlaceGroundTurretsByHand) {
  AssetDatabase& shipped = test::ShippedAssets();
  int sectionsWithTurrets = 0;
  for (const std::string& id : shipped.TemplateIds()) {
    // Matches at position 0 only, so templates outside the sections folder are passed over.
    if (id.rfind("templates/world/sections/", 0) != 0) continue;
    SCOPED_TRACE(id);
    GameObject* section = shipped.Template(id);
    ASSERT_NE(section, nullptr);
    int turrets = 0;
    // The `true` also finds units on inactive objects.
    for (const AI* ai : section->GetComponentsInChildren<AI>(true)) {
      EXPECT_EQ(ai->zone, ZoneType::GROUND) << "a unit placed in a section stands on the ground";
      EXPECT_TRUE(ai->weaponsContainer) << "and shoots";
      const auto* filter = ai->GetComponent<GroundZoneFilter>();
      ASSERT_NE(filter, nullptr) << "the run's noise may lay water where it stands: it must know its ground";
      for (const Ref<MapPart>& g : filter->grounds) {
        const auto* surface = g->GetComponent<GroundSurface>();
        ASSERT_NE(surface, nullptr);
        EXPECT_GT(surface->height, 0.0f) << g->gameObject().name() << " is water, not ground";
      }
      ++turrets;
    }
    // Counts sections, not turrets: three turrets in one section still count as one.
    if (turrets > 0) ++sectionsWithTurrets;
  }
  EXPECT_GE(sectionsWithTurrets, 3);
}

}  // namespace
}  // namespace sky
