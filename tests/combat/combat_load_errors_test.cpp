/*
 * Feeds broken combat trees to the asset loader and looks for the file, JSON pointer and reason in
 * the errors it records. Faults loads one tree that must be refused and returns just the errors of
 * that load, which the table-driven test searches for the expected text. The second test loads
 * valid trees and reads the captured log instead, because a missing launcher is a warning and not
 * an error.
 */
#include <gtest/gtest.h>

#include "combat/combat_world.h"

namespace sky {
namespace {

// Broken combat data is refused at load with the file and the JSON pointer of the fault; a
// weapon without a launcher is only warned about.
class CombatLoadErrors : public test::CombatWorld {
 protected:
  // The database keeps its errors from one load to the next, so the count taken before the load
  // marks where the new ones begin: with 3 errors already recorded, reading starts at index 3. A
  // tree that loads after all fails the expectation here, and the returned text is then empty
  // unless errors were recorded.
  std::string Faults(const std::string& json) {
    const size_t before = assets->errors().size();
    EXPECT_EQ(assets->LoadTreeFromText("templates/broken", json), nullptr);
    std::string out;
    for (size_t i = before; i < assets->errors().size(); ++i) out += assets->errors()[i].ToString() + "\n";
    return out;
  }
};

TEST_F(CombatLoadErrors, RefusesBadAimingLaunchersProjectilesAndEffects) {
  struct Case {
    const char* json;
    // A part of the report and not all of it: rows may leave out the file name, and the two about
    // missing effects stop after the pointer, leaving the reason open.
    const char* expected;
  };
  // The number in each pointer is the component's place in its array. Where a PooledObject comes
  // first, the projectile is component 1; in the curve row without a leading PooledObject the
  // projectile is component 0. Reordering the components in a row therefore means changing its
  // pointer too.
  const Case cases[] = {
      {R"({"components": [{"$type": "Weapon", "aimDef": {"aimAutoRadius": -2}}]})",
       "templates/broken.json /components/0/aimDef/aimAutoRadius: expected a finite number of at least 0, got -2"},
      {R"({"components": [{"$type": "AimHelper", "maxRadius": -1}]})",
       "templates/broken.json /components/0/maxRadius: expected a number from 0 to 500, got -1"},
      {R"({"components": [{"$type": "Weapon", "aimDef": {"extrapolate": true}}]})",
       "/components/0/aimDef/extrapolateBulletSpeed: expected a finite number above 0, got 0"},
      {R"({"components": [{"$type": "ProjectileLauncher", "projectilePrefab": "templates/test_bullet", "angleSpread": 190}]})",
       "templates/broken.json /components/0/angleSpread: expected a number from 0 to 180, got 190"},
      {R"({"components": [{"$type": "ProjectileLauncher", "projectilePrefab": "templates/test_bullet", "angleSpread": -5}]})",
       "/components/0/angleSpread: expected a number from 0 to 180, got -5"},
      {R"({"components": [{"$type": "ProjectileLauncher"}]})",
       "/components/0/projectilePrefab: a launcher needs a projectile template to fire"},
      {R"({"components": [{"$type": "PooledObject"}, {"$type": "ProjectileFollow"}]})",
       "templates/broken.json /components/1/collider: a projectile needs a collider to hit anything"},
      {R"({"components": [{"$type": "ProjectileCurve", "collider": {"ref": ".:SphereCollider"}, "duration": 0},
                          {"$type": "SphereCollider"}]})",
       "templates/broken.json /components/0: a projectile template needs a PooledObject on its object"},
      {R"({"components": [{"$type": "PooledObject"}, {"$type": "ProjectileCurve", "collider": {"ref": ".:SphereCollider"},
                           "duration": 0}, {"$type": "SphereCollider"}]})",
       "/components/1/duration: expected a number from 0.001 to 10000, got 0"},
      {R"({"components": [{"$type": "Weapon", "projectileCount": {"defaultValue": 1000}}]})",
       "/components/0/projectileCount/defaultValue: expected a number from 0 to 64, got 1000"},
      {R"({"components": [{"$type": "WeaponConstantOrbitingProjectiles"}]})",
       "/components/0/projectilePrefab: an orbiting weapon needs an orbiting projectile template"},
      {R"({"components": [{"$type": "Explosion", "explosionRadius": 0}]})",
       "/components/0/explosionRadius: expected a number from 0.001 to 10000, got 0"},
      {R"({"components": [{"$type": "TargetDummyRing", "count": 500}]})",
       "/components/0/count: expected a count from 0 to 64, got 500"},
      {R"({"components": [{"$type": "PooledObject"}, {"$type": "ProjectileStraight", "collider": {"ref": ".:SphereCollider"},
                           "launchFx": "templates/fx_missing"}, {"$type": "SphereCollider"}]})",
       "templates/broken.json /components/1/launchFx: "},
      {R"({"components": [{"$type": "Explosion", "explosionFx": "templates/no_such_effect"}]})",
       "templates/broken.json /components/0/explosionFx: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each row loads under the same id, "templates/broken", which is why the file name in the
    // expected texts does not change.
    const std::string faults = Faults(c.json);
    // A substring search lets a tree report further faults beside the expected one; on failure the
    // whole report is printed.
    EXPECT_NE(faults.find(c.expected), std::string::npos) << faults;
  }
}

// The warning depends on the weapon's type: a plain Weapon without a launcher gets it, while a
// WeaponConstantOrbitingProjectiles with a projectile template does not. Both trees must load.
TEST_F(CombatLoadErrors, AWeaponWithoutALauncherLoadsWithAWarning) {
  LoadTree(R"({"components": [{"$type": "Weapon"}]})", "templates/silent_gun");
  EXPECT_TRUE(log.Contains(
      "templates/silent_gun.json /components/0/projectileLauncher: the weapon has no launcher and will never fire"))
      << testing::PrintToString(log.Texts());
  // Drops the warning just checked, as the last expectation wants no warnings at all.
  log.Clear();
  // The ring is loaded first because the shields name it as their projectile template. It carries
  // the PooledObject and the collider that a projectile template needs, so it adds no message of
  // its own.
  LoadTree(R"({"layer": "PlayerBullet", "components": [{"$type": "PooledObject"},
      {"$type": "ProjectileOrbiting", "collider": {"ref": ".:SphereCollider"}}, {"$type": "SphereCollider"}]})",
           "templates/ring");
  LoadTree(R"({"components": [{"$type": "WeaponConstantOrbitingProjectiles", "projectilePrefab": "templates/ring"}]})",
           "templates/shields");
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << "the orbiting weapon fires its ring, not shots";
}

}  // namespace
}  // namespace sky
