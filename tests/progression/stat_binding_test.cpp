/*
 * Follows a value from a stats handler, through the provider that holds it, to the stat readers
 * below that provider in the object tree. A reader looks upwards for its provider, listens for the
 * provider's setup and then for the handler's recomputations. Until a handler is found, a
 * FloatValue falls back to its default. The tests swap handlers, share them with projectiles and
 * count events to show that bindings neither pile up nor stay on an old handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "progression/float_value.h"
#include "progression/stats_provider.h"
#include "progression/stats_scale.h"
#include "support/test_world.h"

namespace sky {
namespace {

// A plane root that may get a provider, with a stat reader two levels below it.
class StatBinding : public test::TestWorld {
 protected:
  StatBinding() {
    root = Make("plane");
    GameObject* wing = Make("wing", &root->transform());
    GameObject* gun = Make("gun", &wing->transform());
    stat = gun->AddComponent<UpgradableStat>();
    stat->type = "damage";
    stat->onValueUpdated.Add([this] { ++valueUpdates; });
    value.defaultValue = 3;
    value.statOverride = Ref<UpgradableStat>(stat);
  }
  std::shared_ptr<StatsHandler> Handler(std::vector<StatValue> values) {
    // Each list has its own allocation, so its address holds when baseLists grows, and the fixture
    // keeps it for as long as the handlers are used.
    baseLists.push_back(std::make_unique<std::vector<StatValue>>(std::move(values)));
    return std::make_shared<StatsHandler>(*baseLists.back());
  }

  GameObject* root = nullptr;
  UpgradableStat* stat = nullptr;
  FloatValue value;
  int valueUpdates = 0;
  std::vector<std::unique_ptr<std::vector<StatValue>>> baseLists;
};

TEST_F(StatBinding, DefaultUntilAProviderWithAHandlerAppears) {
  EXPECT_FLOAT_EQ(value.Value(), 3) << "no provider";
  auto* provider = root->AddComponent<StatsProvider>();
  EXPECT_FLOAT_EQ(value.Value(), 3) << "a provider without a handler";
  // Repeated reads without a handler must not add another listener each time, or one setup would
  // later be answered several times.
  for (int i = 0; i < 5; ++i) value.Value();
  EXPECT_EQ(provider->onSetup.Count(), 1u) << "reads before the setup listen once";

  provider->Setup(Handler({{"damage", 12}}));
  EXPECT_FLOAT_EQ(value.Value(), 12);
  EXPECT_EQ(valueUpdates, 1);
}

TEST_F(StatBinding, AHandlerWithoutTheTypeReadsZero) {
  root->AddComponent<StatsProvider>()->Setup(Handler({{"speed", 5}}));
  // The default of 3 is for a missing handler. One that lacks the stat gives 0 instead.
  EXPECT_FLOAT_EQ(value.Value(), 0);
}

TEST_F(StatBinding, FollowsRecomputationsAndNewHandlers) {
  auto* provider = root->AddComponent<StatsProvider>();
  auto first = Handler({{"damage", 10}});
  provider->Setup(first);
  ASSERT_FLOAT_EQ(value.Value(), 10);
  // The first binding has already raised the event, so counting starts again from here.
  valueUpdates = 0;

  first->UpdateValues({}, {});
  EXPECT_EQ(valueUpdates, 0) << "a recomputation with no change";
  first->UpdateValues({}, {StatUpgrade{"damage", StatUpgradeTarget::SUT_SELF, 5, 0, 0}});
  EXPECT_FLOAT_EQ(value.Value(), 15);
  EXPECT_EQ(valueUpdates, 1);

  // The new handler gives the same 15 as the old one did after its upgrade, so the switch goes
  // unannounced. The next one changes the value to 40 and is announced.
  auto second = Handler({{"damage", 15}});
  provider->Setup(second);
  EXPECT_EQ(valueUpdates, 1) << "same value from the new handler";
  auto third = Handler({{"damage", 40}});
  provider->Setup(third);
  EXPECT_FLOAT_EQ(value.Value(), 40);
  EXPECT_EQ(valueUpdates, 2);

  // If the old handler were still followed, the value would become 10 + 99 = 109.
  first->UpdateValues({}, {StatUpgrade{"damage", StatUpgradeTarget::SUT_SELF, 99, 0, 0}});
  EXPECT_FLOAT_EQ(value.Value(), 40) << "the dropped handler is no longer followed";
  EXPECT_EQ(first->onUpdate.Count(), 0u);
}

TEST_F(StatBinding, CopyFromParentSharesTheLaunchersStats) {
  auto handler = Handler({{"damage", 8}});
  root->AddComponent<StatsProvider>()->Setup(handler);
  GameObject* launcher = &stat->gameObject();

  GameObject* projectile = Make("projectile");
  // The launcher sits two levels below the provider, so the search has to climb. The projectile
  // gets its own provider holding the same handler, which lets it see later upgrades.
  StatsProvider::CopyFromParent(*launcher, *projectile);
  ASSERT_NE(projectile->GetComponent<StatsProvider>(), nullptr);
  EXPECT_EQ(projectile->GetComponent<StatsProvider>()->Stats(), handler);

  GameObject* orphanLauncher = Make("orphan");
  GameObject* other = Make("other");
  // With no provider above the launcher there is nothing to share, and no empty provider is added.
  StatsProvider::CopyFromParent(*orphanLauncher, *other);
  EXPECT_EQ(other->GetComponent<StatsProvider>(), nullptr);
}

TEST_F(StatBinding, ARelaunchKeepsItsBindingAndAnotherWeaponRebindsIt) {
  root->AddComponent<StatsProvider>()->Setup(Handler({{"damage", 8}}));
  GameObject* otherWeapon = Make("other weapon");
  otherWeapon->AddComponent<StatsProvider>()->Setup(Handler({{"damage", 20}}));
  // Inactive like a projectile waiting for launch, so the provider is in place before the shot
  // first becomes active.
  GameObject* shot = Make("shot", nullptr, false);
  auto* shotStat = Make("damage", &shot->transform())->AddComponent<UpgradableStat>();
  shotStat->type = "damage";
  FloatValue shotDamage;
  shotDamage.statOverride = Ref<UpgradableStat>(shotStat);

  StatsProvider::CopyFromParent(stat->gameObject(), *shot);
  shot->SetActive(true);
  auto* provider = shot->GetComponent<StatsProvider>();
  int setups = 0;
  // Added after the first copy, so setups counts later copies alone.
  provider->onSetup.Add([&] { ++setups; });
  ASSERT_FLOAT_EQ(shotDamage.Value(), 8);

  shot->SetActive(false);
  // Copying the same handler again must neither run the setup nor add a second provider.
  StatsProvider::CopyFromParent(stat->gameObject(), *shot);
  shot->SetActive(true);
  EXPECT_EQ(setups, 0) << "the same weapon's handler again";
  std::vector<StatsProvider*> providers;
  shot->GetComponents(providers);
  EXPECT_EQ(providers.size(), 1u);
  EXPECT_FLOAT_EQ(shotDamage.Value(), 8);

  // A different handler does run the setup on the existing provider, and the reader moves from 8
  // to 20 while the shot stays active.
  StatsProvider::CopyFromParent(*otherWeapon, *shot);
  EXPECT_EQ(setups, 1);
  EXPECT_FLOAT_EQ(shotDamage.Value(), 20);
}

TEST_F(StatBinding, StatsScaleDrivesTheFlaggedAxes) {
  auto* provider = root->AddComponent<StatsProvider>();
  auto handler = Handler({{"damage", 2}});
  provider->Setup(handler);
  GameObject* shape = Make("shape");
  shape->transform().SetLocalScale({5, 6, 7});
  auto* scale = Make("scaler")->AddComponent<StatsScale>();
  scale->toScale = Ref<Transform>(&shape->transform());
  scale->scaleValue.statOverride = Ref<UpgradableStat>(stat);
  // y is left unflagged, so it keeps its 6 throughout.
  scale->x = scale->z = true;

  StepFrames(1);
  EXPECT_EQ(shape->transform().localScale(), glm::vec3(2, 6, 2));
  handler->UpdateValues({}, {StatUpgrade{"damage", StatUpgradeTarget::SUT_SELF, 1, 0, 0}});
  // No frame is stepped in between: the scale follows the stat's update event directly, from 2 to
  // 2 + 1 = 3.
  EXPECT_EQ(shape->transform().localScale(), glm::vec3(3, 6, 3));
}

}  // namespace
}  // namespace sky
