#pragma once
#include "engine/math/seeded_random.h"

namespace sky {

class AisController;
class Player;

// The headless player used for whole-run tests and balance probes: it heads for the nearest
// enemy, turns away from it while its hit points are low and the enemy is close, and takes the
// first item of every level-up offer. Its offers are drawn from a generator of its own, so a
// seed fixes the run.
class AutoplayBot {
 public:
  // Below this share of its hit points the bot runs from the nearest enemy instead.
  static constexpr float kLowHpRatio = 0.35f;
  // How close (over the ground) an enemy must be for a weak bot to run from it.
  static constexpr float kFleeDistance = 6.0f;

  explicit AutoplayBot(int seed) : random_(seed) {}

  // One frame of steering: the plane's wanted heading.
  void Steer(Player& player, AisController& enemies) const;
  // The level-up just gained: the first item offered joins the plane.
  void PickLevelUp(Player& player);

 private:
  SeededRandom random_;
};

}  // namespace sky
