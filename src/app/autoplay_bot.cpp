/*
 * Chooses a heading from the nearest living enemy, and settles a level-up by adding an item and
 * then validating the reward. Steering doesn't touch random_, so the number of frames steered has
 * no effect on which items are offered.
 */
#include "app/autoplay_bot.h"

#include <limits>

#include "enemies/ai.h"
#include "enemies/ais_controller.h"
#include "engine/log/log.h"
#include "player/player.h"
#include "player/player_def.h"

namespace sky {

void AutoplayBot::Steer(Player& player, AisController& enemies) const {
  PlaneController* plane = player.planeController.get();
  const Damageable* health = player.damageable.get();
  if (!plane || !health) return;
  const glm::vec3 here = player.transform().position();
  const AI* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Ref<AI>& ref : enemies.Ais()) {
    const AI* ai = ref.get();
    if (!ai || !ai->damageable || !ai->damageable->Alive()) continue;
    const glm::vec3 d = ai->transform().position() - here;
    const float d2 = d.x * d.x + d.z * d.z;
    if (d2 < best) {
      best = d2;
      nearest = ai;
    }
  }
  if (!nearest) return;  // nothing to chase: keep the heading
  glm::vec3 toward = nearest->transform().position() - here;
  toward.y = 0;
  // best is a squared distance, so the limit is squared too: 6 units give 36, and an enemy 3
  // across and 4 along gives 25, near enough for a weak bot to flee.
  const bool flee = health->HpRatio() < kLowHpRatio && best < kFleeDistance * kFleeDistance;
  plane->SetTargetDir(flee ? -toward : toward);
}

void AutoplayBot::PickLevelUp(Player& player) {
  ItemsController& items = player.itemsController;
  const CoreDef* def = player.GetCoreDef();
  // Three items are asked for when the core or player definition is absent.
  const int slots = def && def->player ? def->player->itemNumberDisplayedDuringLevelUp : 3;
  const auto offer = items.GetItemsToShow(random_, slots);
  if (!offer || offer->empty()) return;
  const ItemDef* pick = offer->front();
  Log::Info("bot: level-up picks " + ItemAssetName(*pick));
  items.AddItem(pick);
  if (PlayerLevelHandler* levels = player.levelHandler.get()) levels->ValidateCurrentLevelReward();
}

}  // namespace sky
