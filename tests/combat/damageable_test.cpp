/*
 * Checks how a Damageable turns damage, healing and new maximums into hit points, return values
 * and events. The fixture's listeners write hit, death and heal events as strings into one shared
 * list, so a test compares both the numbers and the order in which they were raised. Whether a
 * shot can be critical depends on a CriticalHandler on the shooter above its launch point. One
 * test reseeds the global random source to count the draws a roll takes, and the last one sends a
 * Damageable through its pool and back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combat/critical_handler.h"
#include "combat/damageable.h"
#include "engine/math/random.h"
#include "support/test_world.h"
#include "toolkit/pools/pooled_object.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {
namespace {

constexpr int kVictimTeam = 1;
constexpr int kShooterTeam = 2;

// A victim whose events are written down, in order, as short lines.
class DamageableTest : public test::TestWorld {
 protected:
  // Every victim made in a test writes into the same list, so a test with several victims has to
  // clear it or expect the combined lines.
  Damageable* MakeVictim(int hp, int team = kVictimTeam) {
    Damageable* d = Make("victim")->AddComponent<Damageable>();
    d->team = team;
    d->SetInitHp(hp);
    // The first number is the damage asked for and the second what was really removed: 25 on a
    // victim with 10 left gives "hit 25/10".
    d->onHit.Add([this](const DamageableHitData& h) {
      events.push_back("hit " + std::to_string(h.initialDamage) + "/" + std::to_string(h.effectiveDamage) +
                       (h.critical ? " crit" : ""));
    });
    d->onDie.Add([this](const DamageableDieData& k) {
      events.push_back(std::string("die ") + (k.killer.damager ? "by damager" : "by nobody") +
                       (k.killer.launcher ? " with launcher" : "") + " team " + std::to_string(k.killer.team));
    });
    d->onHeal.Add([this](const DamageableHealData& h) {
      events.push_back("heal " + std::to_string(h.initialHeal) + "/" + std::to_string(h.effectiveHeal));
    });
    return d;
  }
  // A shooter object with a launch point under it; with a CriticalHandler when asked.
  DamagerData Shot(int team, bool withCrit, float critChance = 1.0f, float damageMult = 1.5f) {
    GameObject* shooter = Make("shooter");
    if (withCrit) {
      auto* crit = shooter->AddComponent<CriticalHandler>();
      crit->critChance.defaultValue = critChance;
      crit->damageMult.defaultValue = damageMult;
    }
    // The handler sits on the shooter while the shot only carries the child launch point, so a
    // critical roll has to find it by going up from the launcher.
    GameObject* launchPoint = Make("launch", &shooter->transform());
    GameObject* bullet = Make("bullet");
    return DamagerData{Ref<Transform>(&bullet->transform()), Ref<Transform>(&launchPoint->transform()), team};
  }
  std::vector<std::string> events;
};

struct HitCase {
  const char* label;
  int hp;
  int damage;
  // The hit points really removed, not the damage asked for; negative when the hit added some.
  int expectedReturn;
  int expectedHp;
  std::vector<std::string> expectedEvents;
};

class DamageableHits : public DamageableTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DamageableHits, RemovesHitPointsAndReports) {
  const HitCase& c = GetParam();
  Damageable* victim = MakeVictim(c.hp);
  EXPECT_EQ(victim->TakeDamages(c.damage, Shot(kShooterTeam, false), false), c.expectedReturn);
  EXPECT_EQ(victim->CurrentHp(), c.expectedHp);
  EXPECT_EQ(events, c.expectedEvents);
}

// Damage is capped by what the victim has left, but negative damage is not capped by the maximum
// of 10, so -5 leaves 15. At the far end, 10 - INT32_MIN would overflow: the total stops at
// INT32_MAX, and the return value is the real change, 10 - 2147483647 = -2147483637.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageableHits,
    ::testing::Values(
        HitCase{"overkill_stops_at_zero_and_dies", 10, 25, 10, 0, {"hit 25/10", "die by damager with launcher team 2"}},
        HitCase{"exact_kill", 10, 10, 10, 0, {"hit 10/10", "die by damager with launcher team 2"}},
        HitCase{"partial", 10, 4, 4, 6, {"hit 4/4"}},
        HitCase{"zero_damage_is_still_a_hit", 10, 0, 0, 10, {"hit 0/0"}},
        HitCase{"negative_damage_heals_past_the_maximum", 10, -5, -5, 15, {"hit -5/-5"}},
        HitCase{"largest_damage_stops_at_zero", 10, INT32_MAX, 10, 0,
                {"hit 2147483647/10", "die by damager with launcher team 2"}},
        HitCase{"most_negative_damage_saturates", 10, INT32_MIN, 10 - INT32_MAX, INT32_MAX,
                {"hit -2147483648/-2147483637"}}),
    [](const auto& info) { return info.param.label; });

TEST_F(DamageableTest, IgnoresHitsOnTheDeadAndFromItsOwnTeam) {
  Damageable* victim = MakeVictim(10);
  victim->TakeDamages(25, Shot(kShooterTeam, false), false);
  // Drops the hit and death lines of the killing blow, so the empty check at the end covers only
  // the ignored hits on both victims.
  events.clear();
  EXPECT_EQ(victim->TakeDamages(5, Shot(kShooterTeam, false), false), 0) << "already dead";
  EXPECT_EQ(victim->TakeDamageWithCrit(5, Shot(kShooterTeam, true)), 0);

  Damageable* ally = MakeVictim(10);
  EXPECT_EQ(ally->TakeDamages(5, Shot(kVictimTeam, false), false), 0) << "same team";
  EXPECT_EQ(ally->TakeDamageWithCrit(5, Shot(kVictimTeam, true)), 0);
  EXPECT_EQ(ally->CurrentHp(), 10);
  EXPECT_TRUE(events.empty());
}

// The damage counts as coming from team 0, so the same-team rule makes a victim of team 0 immune,
// while one of team 1 goes from 10 to 7.
TEST_F(DamageableTest, DebugDamagesComeFromTeamZero) {
  Damageable* neutral = MakeVictim(10, 0);
  neutral->DebugDamages(3);
  EXPECT_EQ(neutral->CurrentHp(), 10);
  Damageable* enemy = MakeVictim(10, kVictimTeam);
  enemy->DebugDamages(3);
  EXPECT_EQ(enemy->CurrentHp(), 7);
}

// 7 x 1.5 = 10.5 is cut to 10. The event shows 10 as its initial damage too, since the multiplier
// is applied before the hit is reported.
TEST_F(DamageableTest, CriticalHitMultipliesAndTruncates) {
  Damageable* victim = MakeVictim(100);
  EXPECT_EQ(victim->TakeDamageWithCrit(7, Shot(kShooterTeam, true, 1.0f, 1.5f)), 10);
  EXPECT_EQ(victim->TakeDamageWithCrit(7, Shot(kShooterTeam, false)), 7) << "no handler, no crit";
  EXPECT_EQ(events, (std::vector<std::string>{"hit 10/10 crit", "hit 7/7"}));
}

TEST_F(DamageableTest, CriticalMultipliersSaturateAtTheIntegerRange) {
  struct Case {
    int damage;
    float mult;
    int expected;
  };
  // Doubling either end of the int range does not fit in an int, so the result is held at that
  // end. -7 x 1.5 = -10.5 becomes -10, which shows truncation toward zero and not rounding down to
  // -11.
  const Case cases[] = {{INT32_MAX, 2.0f, INT32_MAX}, {INT32_MIN, 2.0f, INT32_MIN}, {-7, 1.5f, -10}};
  for (const Case& c : cases) {
    const Damageable::CritResult r = Damageable::ModifyDamagesWithCrit(Shot(kShooterTeam, true, 1.0f, c.mult), c.damage);
    EXPECT_TRUE(r.crit);
    EXPECT_EQ(r.damages, c.expected) << c.damage << " x" << c.mult;
  }
}

// The value the global source gives after `skipped` draws from `seed`.
float DrawAfter(int seed, int skipped) {
  // This resets the shared source, so a caller must take the draw it wants to compare before
  // calling here.
  Random::InitState(seed);
  for (int i = 0; i < skipped; ++i) Random::Value();
  return Random::Value();
}

// The draws are counted indirectly: after the hit, the next value must equal the one found after
// skipping the expected number from the same seed. The same-team case uses one draw although the
// hit is refused, so the roll comes before the team check.
TEST_F(DamageableTest, CriticalRollDrawsOnlyWithAHandlerEvenWhenTheHitIsIgnored) {
  struct Case {
    const char* label;
    int shooterTeam;
    bool withCrit;
    int drawsConsumed;
  };
  const Case cases[] = {
      {"handler, accepted hit", kShooterTeam, true, 1},
      {"handler, same team", kVictimTeam, true, 1},
      {"no handler", kShooterTeam, false, 0},
  };
  for (const Case& c : cases) {
    Damageable* victim = MakeVictim(100);
    DamagerData shot = Shot(c.shooterTeam, c.withCrit, 0.5f);
    // Seeded only once the victim and the shot exist, so that nothing drawn while building them
    // can shift the count.
    Random::InitState(7);
    victim->TakeDamageWithCrit(5, shot);
    const float next = Random::Value();
    EXPECT_EQ(next, DrawAfter(7, c.drawsConsumed)) << c.label;
  }
}

// Without a launcher the whole hit is dropped with a log message; it does not fall back to the
// plain 5 damage.
TEST_F(DamageableTest, CriticalRollWithoutLauncherChangesNothing) {
  Damageable* victim = MakeVictim(10);
  DamagerData noLauncher = Shot(kShooterTeam, true);
  noLauncher.launcher.Reset();
  EXPECT_EQ(victim->TakeDamageWithCrit(5, noLauncher), 0);
  EXPECT_EQ(victim->CurrentHp(), 10);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains("Damageable: a critical roll needs the damager's launcher"));
}

TEST_F(DamageableTest, HealAddsUpToTheMaximum) {
  struct Case {
    int hp, max, heal, expectedAdded, expectedHp;
  };
  // The amount added is the capped new total minus the old one: 80 + 50 stops at 100, so 20. From
  // -10 up to 100 it is 110. A heal of INT32_MIN on -10 would pass the bottom of the range, so the
  // total stops at INT32_MIN and the change is INT32_MIN + 10.
  const Case cases[] = {{80, 100, 50, 20, 100},
                        {100, 100, 50, 0, 100},
                        {0, 100, 30, 30, 30},
                        {80, 100, INT32_MAX, 20, 100},
                        {-10, 100, INT32_MAX, 110, 100},
                        {-10, 100, INT32_MIN, INT32_MIN + 10, INT32_MIN}};
  for (const Case& c : cases) {
    Damageable* d = MakeVictim(c.max);
    d->SetCurrentHp(c.hp);
    events.clear();
    EXPECT_EQ(d->Heal(c.heal), c.expectedAdded);
    EXPECT_EQ(d->CurrentHp(), c.expectedHp);
    EXPECT_EQ(events, (std::vector<std::string>{"heal " + std::to_string(c.heal) + "/" + std::to_string(c.expectedAdded)}))
        << "one heal event, no revival event";
  }
}

// With one argument the current hit points follow the maximum, even downward from 150 to 80. With
// two they may exceed it, and AtMax still holds.
TEST_F(DamageableTest, SetInitHpMayLeaveTheCurrentAboveTheMaximum) {
  Damageable* d = MakeVictim(100);
  int changes = 0;
  d->onChangeInitHp.Add([&] { ++changes; });
  d->SetInitHp(120, 150);
  EXPECT_EQ(d->InitHp(), 120);
  EXPECT_EQ(d->CurrentHp(), 150);
  EXPECT_TRUE(d->AtMax());
  d->SetInitHp(80);
  EXPECT_EQ(d->CurrentHp(), 80);
  EXPECT_EQ(changes, 2);
}

// Unlike TakeDamages, Kill does not look at whether the victim is already dead, and it raises no
// hit event.
TEST_F(DamageableTest, KillRaisesDeathWithNoKillerEveryTime) {
  Damageable* d = MakeVictim(10);
  d->Kill();
  d->Kill();
  EXPECT_EQ(d->CurrentHp(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"die by nobody team 0", "die by nobody team 0"}));
}

// Death is decided after the hit listeners have run, from the hit points they leave. 10 - 25 stops
// at 0, the listener heals to 5, and no death follows; the return value stays 10, the amount first
// removed.
TEST_F(DamageableTest, HitListenerThatHealsPreventsDeath) {
  Damageable* d = MakeVictim(10);
  d->onHit.Add([d](const DamageableHitData&) { d->Heal(5); });
  EXPECT_EQ(d->TakeDamages(25, Shot(kShooterTeam, false), false), 10);
  EXPECT_EQ(d->CurrentHp(), 5);
  EXPECT_EQ(events, (std::vector<std::string>{"hit 25/10", "heal 5/5"}));
}

TEST_F(DamageableTest, ReusedFromItsPoolStartsAtItsLastMaximum) {
  Make("pools")->AddComponent<PoolsManager>();
  GameObject* tmpl = LoadTree(R"({"name": "Tank", "components": [{"$type": "PooledObject"},
                                   {"$type": "Damageable", "team": 1, "initHp": 30}]})");
  ASSERT_NE(tmpl, nullptr);
  const PooledObject* prefab = tmpl->GetComponent<PooledObject>();

  PooledObject* first = PoolsManager::InstantiatePrefab(prefab);
  auto* d = first->GetComponent<Damageable>();
  EXPECT_EQ(d->CurrentHp(), 30);
  d->SetInitHp(80);
  // Leaves 80 - 50 = 30, the same number as the template's maximum, so the 80 expected after reuse
  // can come from neither of them.
  d->TakeDamages(50, Shot(kShooterTeam, false), false);
  PoolsManager::ReleaseObject(&first->gameObject());

  PooledObject* again = PoolsManager::InstantiatePrefab(prefab);
  ASSERT_EQ(again, first) << "the pool hands the same instance back";
  EXPECT_EQ(d->CurrentHp(), 80);
}

}  // namespace
}  // namespace sky
