/*
 * Takes a player through the phases of a run: warmed up behind the menu, started with Go and, in
 * the item tests, cleaned up. Tests that change playerDef or planeItem do so before WarmedUp, so
 * the player is set up from the changed values. They then feed in finger positions, stat upgrades
 * or items and read the result from the player's components. The start of the run matters in
 * several of them, since the plane wanders before Go and stat changes act on it differently.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/core_test_support.h"
#include "engine/math/quaternion_math.h"
#include "engine/platform/input.h"

namespace sky {
namespace {

class PlayerRun : public test::CoreFixture {
 protected:
  PlayerRun() {
    // Input is static state shared by the whole test program, so it is reset here and again in the
    // destructor to keep touches from leaking between tests.
    Input::Reset();
    Input::SetScreenSize({1080, 1920});
  }
  ~PlayerRun() override { Input::Reset(); }
  // Warms the core up anew on each call. A loop over cases must use the pointer returned for its
  // own case and not one from an earlier pass.
  Player* WarmedUp() {
    core->Warmup(0);
    StepFrames(1);
    return CurrentPlayer();
  }
  // Recomputes the plane's own stats with `hpBonus` on top of its 100 hit points.
  static void SetHpBonus(Player& p, float hpBonus) {
    // The list passed here replaces the earlier upgrades instead of adding to them, so a bonus of
    // 20 followed by 0 brings the maximum back to 100.
    p.statsProvider->Stats()->UpdateValues({}, {StatUpgrade{"hp", StatUpgradeTarget::SUT_SELF, hpBonus, 0, 0}});
  }
};

TEST_F(PlayerRun, AHealthStatChangeKeepsTheDamageTakenOnceTheRunHasStarted) {
  struct Case {
    bool started;
    float fromBonus, toBonus;
    int hpBefore;
    int maxAfter, hpAfter;
  };
  // The damage is kept as an amount, not as a share: 30 missing of 100 becomes 30 missing of 120,
  // which is 90, where scaling would give 84.
  const Case cases[] = {
      {true, 0, 20, 70, 120, 90},     // 100 -> 120 with 70 left
      {true, 20, 0, 110, 100, 90},    // 120 -> 100 with 110 left
      {true, 0, 20, 100, 120, 120},   // at full health it stays full
      {false, 0, 20, 70, 120, 120},   // behind the menu: full health
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromBonus << " -> " << c.toBonus << " at " << c.hpBefore);
    Player* p = WarmedUp();
    SetHpBonus(*p, c.fromBonus);
    if (c.started) core->Go();
    // Set after the start and right before the second bonus, so hpBefore is the health that the
    // change works on.
    p->damageable->SetCurrentHp(c.hpBefore);
    SetHpBonus(*p, c.toBonus);
    EXPECT_EQ(p->damageable->InitHp(), c.maxAfter);
    EXPECT_EQ(p->damageable->CurrentHp(), c.hpAfter);
  }
}

TEST_F(PlayerRun, TheStickSetsTheHeadingAndTheAim) {
  Player* p = WarmedUp();
  core->Go();
  p->InputDown({500, 800, 0});
  EXPECT_TRUE(p->joystickController->Touching());
  EXPECT_TRUE(p->aim->aim->gameObject().activeSelf());
  p->InputMove({596, 800, 0});  // half the 192-pixel radius to the right
  // 96 of 192 pixels gives 0.5. The heading keeps the stick's length instead of being normalised,
  // and the aim gets the same vector.
  EXPECT_EQ(p->planeController->CurrentTargetDir(), glm::vec3(0.5f, 0, 0));
  EXPECT_EQ(p->aim->aimDir, glm::vec3(0.5f, 0, 0));
  p->InputUp();
  EXPECT_FALSE(p->joystickController->Touching());
  EXPECT_FALSE(p->aim->aim->gameObject().activeSelf());
  EXPECT_EQ(p->planeController->CurrentTargetDir(), glm::vec3(0.5f, 0, 0)) << "keeps turning to the last heading";
  EXPECT_FLOAT_EQ(p->planeController->forwardSpeed, 10);
}

// The speed returns on the first move, not on the touch, so a plane that was stopped waits until
// the finger gives it a heading.
TEST_F(PlayerRun, StopOnReleaseFliesOnlyWhileAFingerIsDown) {
  playerDef.stopOnRelease = true;
  Player* p = WarmedUp();
  core->Go();
  p->InputDown({500, 800, 0});
  p->InputMove({500, 900, 0});
  EXPECT_FLOAT_EQ(p->planeController->forwardSpeed, 10);
  p->InputUp();
  EXPECT_FLOAT_EQ(p->planeController->forwardSpeed, 0);
  p->InputDown({500, 800, 0});
  EXPECT_FLOAT_EQ(p->planeController->forwardSpeed, 0) << "a touch alone does not move it";
  p->InputMove({510, 800, 0});
  EXPECT_FLOAT_EQ(p->planeController->forwardSpeed, 10);
}

TEST_F(PlayerRun, SwerveTurnsByTheFingersShareOfTheScreenHeight) {
  playerDef.swerveControls = true;
  struct Case {
    float dx, gain;
    glm::vec3 heading;
  };
  // The turn is dx / 1920 x 360 degrees x gain: 480 pixels give 90 degrees, and 180 with a gain of
  // 2. Dividing by the width of 1080 would give 160 instead of 90.
  const Case cases[] = {{1920, 1, {0, 0, 1}}, {480, 1, {1, 0, 0}}, {-480, 1, {-1, 0, 0}}, {480, 2, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " x" << c.gain);
    playerDef.swerveSensibility = c.gain;
    Player* p = WarmedUp();
    core->Go();
    // The swerve turns from the current rotation, which wandering may have changed during the
    // warmup, so it is put back to identity.
    p->transform().SetRotation(Identity());
    p->InputDown({100, 800, 0});
    // The finger also moves 100 pixels vertically, which must not affect the heading.
    p->InputMove({100 + c.dx, 700, 0});
    const glm::vec3 h = p->planeController->CurrentTargetDir();
    EXPECT_NEAR(glm::length(h - c.heading), 0, 1e-5f) << h.x << " " << h.z;
    EXPECT_EQ(p->aim->aimDir, h);
    EXPECT_EQ(p->lastPos, glm::vec3(100 + c.dx, 700, 0));
  }
}

TEST_F(PlayerRun, WandersBehindTheMenuAndFliesTheStatsOnceStarted) {
  planeItem.selfBaseStats = {{"hp", 100}, {"forwardSpeed", 12}, {"rotationSpeed", 150}};
  Player* p = WarmedUp();
  PlaneController& plane = *p->planeController;
  EXPECT_FLOAT_EQ(plane.forwardSpeed, 12) << "wandering at the stat speed";
  StepFrames(110);  // past 2 s
  EXPECT_FLOAT_EQ(plane.rotationSpeed, 90) << "wandering turns gently";
  const glm::vec3 heading = plane.CurrentTargetDir();
  EXPECT_EQ(heading.y, 0);
  const float length = glm::length(heading);
  // A wandering heading is either zero or of unit length, so both are accepted whatever the random
  // pick was.
  EXPECT_TRUE(length == 0 || std::abs(length - 1) < 1e-5f) << length;

  core->Go();
  EXPECT_TRUE(p->Started());
  EXPECT_FLOAT_EQ(plane.rotationSpeed, 150);
  // Set by hand so that a wander pick during the next 6 seconds would overwrite it and be noticed.
  plane.SetTargetDir({0, 0, 1});
  StepFrames(300);
  EXPECT_EQ(plane.CurrentTargetDir(), glm::vec3(0, 0, 1)) << "no wandering once the run has started";
}

TEST_F(PlayerRun, ATurnRateChangeDuringTheRunTurnsThePlaneAtOnce) {
  struct Case {
    const char* name;
    bool started;
    bool newCharacter;  // a new plane item instead of a bonus on the current one
    float expected;
  };
  // During the run the stat drives the turn rate: 90 + 30 = 120, or the new plane's 45. Behind the
  // menu the wander rate of 90 stays although the stat has changed.
  const Case cases[] = {
      {"a turn-rate bonus", true, false, 120},
      {"a new plane's turn rate", true, true, 45},
      {"behind the menu the plane wanders", false, false, 90},
  };
  // A copy keeps the other fields of planeItem, so the new item differs in name and stats alone.
  ItemDef otherPlane = planeItem;
  otherPlane.itemName = "other plane";
  otherPlane.selfBaseStats = {{"hp", 100}, {"forwardSpeed", 10}, {"rotationSpeed", 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player* p = WarmedUp();
    if (c.started) core->Go();
    ASSERT_FLOAT_EQ(p->planeController->rotationSpeed, 90);
    if (c.newCharacter)
      p->itemsController.AddItem(&otherPlane);
    else
      p->statsProvider->Stats()->UpdateValues({}, {StatUpgrade{"rotationSpeed", StatUpgradeTarget::SUT_SELF, 30, 0, 0}});
    EXPECT_FLOAT_EQ(p->planeController->rotationSpeed, c.expected);
  }
}

TEST_F(PlayerRun, HealingItemsHealOnEveryAddAndLevel) {
  ItemDef kit;
  kit.itemName = "kit";
  kit.addHp = 15;
  kit.infinite = true;
  // One level is enough because the item is infinite: the second add goes past the list and still
  // heals, 50 to 65 to 80.
  kit.levels = {ItemLevelDef{}};
  Player* p = WarmedUp();
  p->damageable->SetCurrentHp(50);
  p->itemsController.AddItem(&kit);
  EXPECT_EQ(p->damageable->CurrentHp(), 65);
  p->itemsController.AddItem(&kit);
  EXPECT_EQ(p->damageable->CurrentHp(), 80);
  // kit is a local and dies before the fixture does, so the player drops its handlers while the
  // definition still exists.
  p->Cleanup();
  EXPECT_TRUE(p->itemsController.OwnedItems().empty());
}

TEST_F(PlayerRun, AWeaponItemMountsItsWeaponWithItsStatsBeforeItHeals) {
  // The weapon's unlock value defaults to 0 and is tied to a stat reader on a child object, so it
  // can be unlocked only through the stats of the item that mounts it.
  GameObject* gun = LoadTree(R"({"name": "Gun", "components": [{"$type": "Weapon",
      "unlockState": {"defaultValue": 0, "statOverride": {"ref": "Unlock:UpgradableStat"}}}],
      "children": [{"name": "Unlock", "components": [{"$type": "UpgradableStat", "type": "unlock"}]}]})",
                             "templates/gun");
  ItemDef armed;
  armed.itemName = "armed kit";
  armed.weaponPrefab = Ref<GameObject>(gun);
  armed.addHp = 10;
  armed.selfBaseStats = {{"unlock", 1}};
  armed.levels = {ItemLevelDef{}, ItemLevelDef{}};
  Player* p = WarmedUp();
  p->damageable->SetCurrentHp(50);
  // Stays 0 if the heal comes before the mount, since the listener records how many weapons are
  // present at the moment of healing.
  size_t mountedAtHeal = 0;
  p->damageable->onHeal.Add([&](const DamageableHealData&) { mountedAtHeal = p->weaponsContainer->AllHandlers().size(); });
  p->itemsController.AddItem(&armed);
  EXPECT_EQ(mountedAtHeal, 1u) << "mounted first, healed after";
  EXPECT_EQ(p->damageable->CurrentHp(), 60);
  const ItemHandlerPtr owned = p->itemsController.GetItemHandler(&armed);
  WeaponHandlerSimple* handler = p->weaponsContainer->AllHandlers()[0].get();
  EXPECT_EQ(owned->instanciatedObject.get(), &handler->gameObject());
  // The mounted weapon and the owned item share one stats handler, so later levels of the item
  // reach the weapon.
  EXPECT_EQ(handler->Stats()->Stats(), owned->Stats());
  Weapon* w = handler->GetWeapon();
  EXPECT_TRUE(w->IsUnlocked()) << "it reads the item's unlock stat, not its default of 0";
  p->itemsController.AddItem(&armed);
  EXPECT_EQ(p->weaponsContainer->AllHandlers().size(), 1u) << "a level does not mount it again";
  // Switched off first, so that shooting afterwards can only come from Go.
  w->SetShooting(false);
  core->Go();
  EXPECT_TRUE(w->shooting) << "the run switches the weapons on";
  p->Cleanup();
  EXPECT_TRUE(p->weaponsContainer->AllHandlers().empty());
  // The handler list is empty as soon as Cleanup returns, while the mounted object gets one frame
  // to leave the tree.
  StepFrames(1);
  EXPECT_TRUE(p->weaponsContainer->transform().childCount() == 0);
}

}  // namespace
}  // namespace sky
