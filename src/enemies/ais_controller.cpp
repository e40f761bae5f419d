#include "enemies/ais_controller.h"

#include <algorithm>

#include "enemies/ai.h"
#include "engine/object/game_object.h"
#include "player/player.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

const std::vector<Ref<AI>>& AisController::Ais() {
  std::erase_if(ais_, [](const Ref<AI>& ref) {
    const AI* ai = ref.get();
    return !ai || !ai->gameObject().ActiveInHierarchy();
  });
  return ais_;
}

void AisController::Setup(Player* p, const AiStatsModifier& levelStatsMod, const AiStatsModifier& perPlayerLevelStatsMod) {
  player = Ref<Player>(p);
  aiStatsMod = levelStatsMod;
  aiStatsModPerPlayerLevel = perPlayerLevelStatsMod;
}

void AisController::RegisterAi(AI* ai) {
  if (!ai) return;
  ais_.emplace_back(ai);
  ai->Setup(player.get(), aiStatsMod, aiStatsModPerPlayerLevel);
  // The unit raises its own death, so it is alive while this runs.
  ai->AddLifeDieListener(this, [this, ai](const DamageableDieData&) { Forget(ai); });
}

void AisController::Forget(const AI* ai) {
  auto it = std::find_if(ais_.begin(), ais_.end(), [ai](const Ref<AI>& ref) { return ref.get() == ai; });
  if (it != ais_.end()) ais_.erase(it);
}

void AisController::Go() {
  // By index, re-reading the list: nothing a unit does when started may leave a stale entry read.
  for (size_t i = 0; i < ais_.size(); ++i)
    if (AI* ai = ais_[i].get()) ai->Go();
}

void AisController::Cleanup() {
  std::vector<Ref<AI>> leaving;
  leaving.swap(ais_);
  for (const Ref<AI>& ref : leaving) {
    AI* ai = ref.get();
    if (!ai) continue;
    ai->DropLifeListeners();
    // Through the pools: a pooled unit destroyed behind its pool's back would be lost to it.
    PoolsManager::ReleaseObject(&ai->gameObject());
  }
}

}  // namespace sky
