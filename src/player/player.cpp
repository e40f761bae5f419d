/*
 * Ties the plane to its items, its stats and the finger. Awake listens to the items controller and
 * so has to run before Setup, whose first items would otherwise bring no weapon, stats or healing.
 * Start then listens to the stats, so a later change reaches the health and the flight speeds.
 * Until Go sets started_, Update steers the plane at random; that flag also decides whether a new
 * maximum refills the health or keeps the damage taken.
 */
#include "player/player.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/math/quaternion_math.h"
#include "engine/math/random.h"
#include "engine/platform/input.h"
#include "engine/time/time.h"
#include "player/player_def.h"
#include "progression/upgradable_stat.h"

namespace sky {

// Null without a core definition; InputMove and InputUp then act as if swerveControls and
// stopOnRelease were both off.
const PlayerDef* Player::Def() {
  const CoreDef* def = GetCoreDef();
  return def ? def->player : nullptr;
}

void Player::Awake() {
  const CoreDef* def = GetCoreDef();
  // A null definition is passed on too: the item draw then works from base weights alone.
  itemsController.SetDef(def ? def->itemsDef : nullptr);
  itemsController.onItemAdded.Add([this](const ItemHandlerPtr& item) { OnItemAdded(item); });
  itemsController.onItemUpgraded.Add([this](const ItemHandlerPtr& item) { OnItemUpgraded(item); });
}

void Player::Start() {
  // A value without a stat stays at its authored default, so there is nothing to listen to.
  if (UpgradableStat* stat = hpStat.statOverride.get()) stat->onValueUpdated.Add(this, [this] { OnHpUdpated(); });
  if (UpgradableStat* stat = forwardSpeedStat.statOverride.get())
    stat->onValueUpdated.Add(this, [this] { OnSpeedUpdated(); });
  // A turn-rate item taken during the run turns the plane faster from then on.
  if (UpgradableStat* stat = rotationSpeedStat.statOverride.get())
    stat->onValueUpdated.Add(this, [this] { OnRotationSpeedUpdated(); });
  // Applied once by hand, since values set before the subscriptions above would otherwise not
  // reach the health and the plane.
  OnHpUdpated();
  OnSpeedUpdated();
}

void Player::Update() {
  if (!started_) UpdateFreeRoam();
}

void Player::UpdateFreeRoam() {
  PlaneController* plane = planeController.get();
  // A new heading at most every 2 seconds; the timer starts at 0, so the first one waits until the
  // clock has passed 2.
  if (!plane || Time::time() - lastFreeRoamChangeTime <= 2.0f) return;
  glm::vec2 dir = Random::InsideUnitCircle();
  const float length = glm::length(dir);
  // Scales to length 1, so (0.3, 0.4) becomes (0.6, 0.8); a point almost at the centre gives a
  // zero direction instead of a division by zero.
  dir = length > 1e-5f ? dir / length : glm::vec2(0);
  plane->SetTargetDir(glm::vec3(dir.x, 0, dir.y));
  plane->rotationSpeed = 90;
  lastFreeRoamChangeTime = Time::time();
}

// An item listed twice, or the own item repeated in baseItems, gains a level instead of being
// added again.
void Player::Setup() {
  if (selfItemDef) itemsController.AddItem(selfItemDef);
  itemsController.AddItems(baseItems);
  if (PlaneController* plane = planeController.get()) plane->SetStarted(true);
}

// Clearing the items raises no event, so the weapons have to be emptied here as well; started_ is
// left as it was.
void Player::Cleanup() {
  if (WeaponsContainerSimple* weapons = weaponsContainer.get()) weapons->Clear();
  itemsController.Clear();
}

void Player::Go() {
  // From here on a new maximum no longer refills the health, and turn-rate changes reach the plane
  // at once.
  started_ = true;
  if (PlaneController* plane = planeController.get()) {
    plane->forwardSpeed = forwardSpeedStat.Value();
    plane->rotationSpeed = rotationSpeedStat.Value();
  }
  if (WeaponsContainerSimple* weapons = weaponsContainer.get()) weapons->SetShooting(true);
}

void Player::SetMoving(bool moving) {
  if (PlaneController* plane = planeController.get()) plane->forwardSpeed = moving ? forwardSpeedStat.Value() : 0;
}

void Player::InputDown(const glm::vec3& screenPosition) {
  if (JoystickController* stick = joystickController.get()) {
    stick->SetTouching(true);
    stick->ResetMove(screenPosition);
  }
  if (PlaneAim* marker = aim.get()) marker->SetVisible(true);
  // The first swerve move is measured from this touch point, not from where the previous touch
  // ended.
  lastPos = screenPosition;
}

void Player::InputMove(const glm::vec3& screenPosition) {
  const PlayerDef* def = Def();
  PlaneController* plane = planeController.get();
  glm::vec3 heading;
  if (def && def->swerveControls) {
    const float screenHeight = static_cast<float>(Input::screenSize().y);
    // Motion is taken as a share of the screen height: 270 pixels on a 1080 pixel high screen at
    // sensibility 1 is a quarter, so 90 degrees.
    const float degrees = (screenPosition.x - lastPos.x) / screenHeight * 360.0f * def->swerveSensibility;
    // Moved along on each call, so only the motion since the last call turns the plane.
    lastPos = screenPosition;
    heading = AngleAxis(degrees, glm::vec3(0, 1, 0)) * transform().forward();
  } else {
    JoystickController* stick = joystickController.get();
    const glm::vec2 move = stick ? stick->GetMove(screenPosition) : glm::vec2(0);
    heading = glm::vec3(move.x, 0, move.y);
    // InputUp sets this speed to 0 under stopOnRelease, so a joystick move has to bring it back.
    if (def && def->stopOnRelease && plane) plane->forwardSpeed = forwardSpeedStat.Value();
  }
  if (plane) plane->SetTargetDir(heading);
  if (PlaneAim* marker = aim.get()) marker->UpdateDir(heading);
}

void Player::InputUp() {
  InputCancel();
  const PlayerDef* def = Def();
  if (PlaneController* plane = planeController.get(); plane && def && def->stopOnRelease) plane->forwardSpeed = 0;
}

// Drops the touch without stopping the plane; only InputUp adds the stop.
void Player::InputCancel() {
  if (JoystickController* stick = joystickController.get()) stick->SetTouching(false);
  if (PlaneAim* marker = aim.get()) marker->SetVisible(false);
}

// The fraction of the stat is cut off. Before the run the health is set up afresh with the new
// maximum; during it, 60 of 100 with a new maximum of 130 becomes 60 + 130 - 100 = 90.
void Player::OnHpUdpated() {
  Damageable* health = damageable.get();
  if (!health) return;
  const int32_t max = static_cast<int32_t>(hpStat.Value());
  if (!started_) {
    health->SetInitHp(max);
    return;
  }
  // Damage already taken stays taken; the new maximum caps the result.
  const int32_t hp = std::min(health->CurrentHp() + max - health->InitHp(), max);
  health->SetInitHp(max, hp);
}

void Player::OnSpeedUpdated() {
  PlaneController* plane = planeController.get();
  if (!plane) return;
  plane->forwardSpeed = forwardSpeedStat.Value();
  plane->rotationSpeed = rotationSpeedStat.Value();
}

void Player::OnRotationSpeedUpdated() {
  // While wandering behind the menu the plane keeps its gentle turn; Go() reads the stat.
  PlaneController* plane = planeController.get();
  if (plane && started_) plane->rotationSpeed = rotationSpeedStat.Value();
}

void Player::OnItemAdded(const ItemHandlerPtr& item) {
  if (!item || !item->Item()) return;
  const ItemDef& def = *item->Item();
  if (const GameObject* prefab = def.weaponPrefab.get()) {
    if (WeaponsContainerSimple* weapons = weaponsContainer.get()) {
      // The weapon gets the item's own StatsHandler, the same object that
      // ItemsController::UpdateStats recomputes when items change.
      WeaponHandlerSimple* handler = weapons->AddWeapon(prefab->GetComponent<Weapon>(), item->Stats());
      item->instanciatedObject = Ref<GameObject>(&handler->gameObject());
    }
  }
  if (def.characterItem) {
    if (StatsProvider* provider = statsProvider.get()) provider->Setup(item->Stats());
  }
  CheckHeal(item);
}

// The weapon and the stats were handed over when the item was added, so a new level only repeats
// the healing.
void Player::OnItemUpgraded(const ItemHandlerPtr& item) { CheckHeal(item); }

void Player::CheckHeal(const ItemHandlerPtr& item) {
  if (item && item->Item() && item->Item()->addHp > 0) Heal(item->Item()->addHp);
}

void Player::Heal(int hp) {
  if (Damageable* health = damageable.get()) health->Heal(hp);
}

// Only authored members are listed; itemsController, lastPos, lastFreeRoamChangeTime and started_
// are run-time state.
void Player::Reflect(TypeBuilder<Player>& t) {
  t.template Base<CoreBehaviour>();
  t.Field("joystickController", &Player::joystickController)
      .Field("planeController", &Player::planeController)
      .Field("weaponsContainer", &Player::weaponsContainer)
      .Field("damageable", &Player::damageable)
      .Field("levelHandler", &Player::levelHandler)
      .Field("aim", &Player::aim)
      .Field("selfItemDef", &Player::selfItemDef)
      .Field("baseItems", &Player::baseItems)
      .Field("statsProvider", &Player::statsProvider)
      .Field("hpStat", &Player::hpStat)
      .Field("forwardSpeedStat", &Player::forwardSpeedStat)
      .Field("rotationSpeedStat", &Player::rotationSpeedStat);
}

}  // namespace sky
