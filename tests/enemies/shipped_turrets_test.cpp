#include <gtest/gtest.h>

#include <string>

#include "enemies/ai.h"
#include "support/test_world.h"
#include "world/section.h"

namespace sky {
namespace {

// Turrets never come with the waves: they stand in the sections, so some sections must hold them.
TEST(ShippedTurrets, SeveralSectionsPlaceGroundTurretsByHand) {
  AssetDatabase& shipped = test::ShippedAssets();
  int sectionsWithTurrets = 0;
  for (const std::string& id : shipped.TemplateIds()) {
    if (id.rfind("templates/world/sections/", 0) != 0) continue;
    SCOPED_TRACE(id);
    GameObject* section = shipped.Template(id);
    ASSERT_NE(section, nullptr);
    int turrets = 0;
    for (const AI* ai : section->GetComponentsInChildren<AI>(true)) {
      EXPECT_EQ(ai->zone, ZoneType::GROUND) << "a unit placed in a section stands on the ground";
      EXPECT_TRUE(ai->weaponsContainer) << "and shoots";
      ++turrets;
    }
    if (turrets > 0) ++sectionsWithTurrets;
  }
  EXPECT_GE(sectionsWithTurrets, 3);
}

}  // namespace
}  // namespace sky
