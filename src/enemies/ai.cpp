/*
 * Takes an enemy unit through its lives: scaling at spawn, flight, height easing and death. Setup
 * scales hit points and contact damage in place, so between two lives OnReset has to put back the
 * values Awake saved, or the factors would pile up. From then on FixedUpdate asks the behaviour
 * for a direction and speed, hands them to the plane controller and eases the height toward gameY,
 * as long as the unit lives and has a target. The unit's own death listener stays until OnDestroy,
 * while those added for one life are dropped at reset.
 */
#include "enemies/ai.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "combat/aim_target.h"
#include "combat/damage_rounding.h"
#include "enemies/enemy_checks.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "player/player.h"

namespace sky {

void AI::Awake() {
  if (const CoreDef* def = GetCoreDef()) {
    const float d = def->aiSpawnDef.destroyDist;
    aiDisableSqrDist = d * d;
  }
  if (Damageable* health = damageable.get()) {
    authoredHp_ = health->initHp;
    ownDeathToken_ = health->onDie.Add(this, [this](const DamageableDieData&) { OnOwnDeath(); });
  }
  if (DamagerTrigger* contact = damager.get()) authoredEnterDamages_ = contact->enterDamages;
  authoredDestroyIfTooFar_ = destroyIfTooFar;
  lifeListeners_.reserve(4);
}

void AI::OnDestroy() {
  DropLifeListeners();
  if (Damageable* health = damageable.get()) health->onDie.Remove(ownDeathToken_);
}

void AI::OnReset() {
  // A new life from the pool: back to the template's values before the registry scales them.
  DropLifeListeners();
  if (Damageable* health = damageable.get()) health->SetInitHp(authoredHp_);
  if (DamagerTrigger* contact = damager.get()) {
    contact->enterDamages = authoredEnterDamages_;
    // OnOwnDeath switched the contact trigger off, and a reused unit has to ram again.
    contact->SetEnabled(true);
  }
  destroyIfTooFar = authoredDestroyIfTooFar_;
  // Without a target FixedUpdate returns at once, so the unit stays unsteered until the next
  // Setup.
  target = nullptr;
  gameY = 0;
  ySmoothStart = -1;
}

void AI::OnOwnDeath() {
  // A wreck neither shoots nor rams.
  if (WeaponsContainerSimple* weapons = weaponsContainer.get()) weapons->SetShooting(false);
  if (DamagerTrigger* contact = damager.get()) contact->SetEnabled(false);
}

AiStatsModifier AI::GetFinalStatsModifier(int playerLevel, const AiStatsModifier& levelsStatsModifier,
                                          const AiStatsModifier& playerLevelsStatsModifier) {
  // A copy, because the per-level modifier passed in is shared and must stay as authored while the
  // player's level is applied to it.
  AiStatsModifier m(playerLevelsStatsModifier);
  m.ApplySelf(playerLevel);
  m.ApplyOther(levelsStatsModifier);
  return m;
}

void AI::Setup(Player* newTarget, const AiStatsModifier& progressionStatsModifier,
               const AiStatsModifier& playerlevelStatsModifier) {
  target = newTarget;
  const PlayerLevelHandler* levels = newTarget ? newTarget->levelHandler.get() : nullptr;
  // A missing player or level handler counts as level index 0.
  const AiStatsModifier m =
      GetFinalStatsModifier(levels ? levels->CurrentLevelIdx() : 0, progressionStatsModifier, playerlevelStatsModifier);
  // Scales the current value, not the saved one: 10 hit points with hpMult 1.5 become 15, and a
  // second Setup without OnReset would start from 15.
  if (Damageable* health = damageable.get()) health->SetInitHp(TruncateDamage(m.hpMult * float(health->initHp)));
  if (DamagerTrigger* contact = damager.get())
    contact->enterDamages = TruncateDamage(m.damagesMult * float(contact->enterDamages));

  Transform& t = transform();
  glm::vec3 p = t.position();
  switch (zone) {
    case ZoneType::WATER:
      p.y = 0;
      t.SetPosition(p);
      gameY = 0;
      break;
    case ZoneType::AIR:
      // Starts at spawnY and leaves the way to yGamePlay to UpdateHeight, whereas a water unit is
      // put at its final height right here.
      p.y = spawnY;
      t.SetPosition(p);
      if (const CoreDef* def = GetCoreDef()) gameY = def->yGamePlay;
      break;
    case ZoneType::GROUND:
      break;  // eases down from where it was put to the ground
  }

  if (WeaponsContainerSimple* weapons = weaponsContainer.get()) {
    // One gun for the unit's whole existence: a reused unit still carries the one it mounted.
    if (!mountedWeapon_ && weaponPrefab) mountedWeapon_ = Ref<WeaponHandlerSimple>(weapons->AddWeapon(weaponPrefab.get(), nullptr));
    weapons->SetShooting(true);
    weapons->SetCustomAim(newTarget ? newTarget->GetComponentInParent<AimTarget>() : nullptr);
  }
}

void AI::Go() {
  if (PlaneController* plane = planeController.get()) plane->SetStarted(true);
  // The initial material stays on until UpdateHeight completes an easing and swaps it for
  // defaultMat.
  if (MeshRenderer* body = renderer.get(); body && initMat) body->SetSharedMaterial(initMat);
}

void AI::AddLifeDieListener(Object* owner, std::function<void(const DamageableDieData&)> listener) {
  Damageable* health = damageable.get();
  if (!health) return;
  // The token is kept so that DropLifeListeners can remove the listener; otherwise a reused unit
  // would also report its death to the listeners of earlier lives.
  lifeListeners_.push_back(owner ? health->onDie.Add(owner, std::move(listener)) : health->onDie.Add(std::move(listener)));
}

void AI::DropLifeListeners() {
  if (Damageable* health = damageable.get())
    for (EventToken token : lifeListeners_) health->onDie.Remove(token);
  lifeListeners_.clear();
}

void AI::FixedUpdate() {
  const Player* player = target.get();
  if (!player) return;
  Damageable* health = damageable.get();
  // A dead unit belongs to its crash or its removal now.
  if (health && !health->Alive()) return;
  const glm::vec3 offset = player->transform().position() - transform().position();
  // Compares squares to avoid a root, height difference included: with a destroyDist of 50, a unit
  // 51 away has 2601 against 2500 and is killed.
  if (destroyIfTooFar && glm::dot(offset, offset) > aiDisableSqrDist) {
    if (health) health->Kill();
    return;
  }
  if (iAIBehaviour* law = behaviour.get()) {
    const AiMove move = law->UpdateMove(*player);
    if (PlaneController* plane = planeController.get()) {
      plane->SetTargetDir(move.dir);
      plane->forwardSpeed = move.speed;
    }
  }
  UpdateHeight();
}

void AI::UpdateHeight() {
  Transform& t = transform();
  glm::vec3 p = t.position();
  // At rest only when no easing is under way: a curve may cross gameY before its end, and the
  // easing must still run to progress 1.
  if (p.y == gameY && ySmoothStart < 0) return;
  const float now = Time::time();
  if (ySmoothStart < 0) {
    ySmoothStart = now;
    ySmoothStartPos = p.y;
  }
  // A duration of 0 finishes in a single step and avoids the division.
  const float progress = ySMoothDuration > 0 ? std::clamp((now - ySmoothStart) / ySMoothDuration, 0.0f, 1.0f) : 1.0f;
  // Going from 20 to 6, a curve value of 0.5 gives 20 + 0.5 * (6 - 20) = 13.
  p.y = ySmoothStartPos + yCurve.Evaluate(progress) * (gameY - ySmoothStartPos);
  t.SetPosition(p);
  if (progress < 1) return;
  // The curve has to end at 1: if it stops short, the height differs from gameY and the next step
  // begins another easing.
  ySmoothStart = -1;
  // Swaps only while the initial material is still on, so one set from elsewhere in the meantime
  // is kept.
  if (MeshRenderer* body = renderer.get(); body && initMat && body->sharedMaterial() == initMat.get())
    body->SetSharedMaterial(defaultMat);
}

void AI::Reflect(TypeBuilder<AI>& t) {
  t.template Base<CoreBehaviour>();
  t.Field("planeController", &AI::planeController)
      .Field("damageable", &AI::damageable)
      .Field("behaviour", &AI::behaviour)
      .Field("damager", &AI::damager)
      .Field("weaponsContainer", &AI::weaponsContainer)
      .Field("weaponPrefab", &AI::weaponPrefab)
      .Field("killXp", &AI::killXp, Range(0, 1000000))
      .Field("showArrow", &AI::showArrow)
      .Field("scaleArrow", &AI::scaleArrow)
      .Field("spawnY", &AI::spawnY, Range(-1000, 1000))
      .Field("zone", &AI::zone)
      .Field("destroyIfTooFar", &AI::destroyIfTooFar)
      .Field("renderer", &AI::renderer)
      .Field("initMat", &AI::initMat)
      .Field("defaultMat", &AI::defaultMat)
      .Field("ySMoothDuration", &AI::ySMoothDuration, Range(0, 3600))
      .Field("yCurve", &AI::yCurve);
  // Weapon and renderer are optional, but choosing one makes its companions required: a container
  // for the weapon, both materials for the renderer.
  t.Validate(+[](const AI& ai, LoadContext& ctx) {
    using enemy_checks::FieldError;
    if (!ai.planeController) FieldError(ctx, "planeController", "a unit needs a flight controller to move");
    if (!ai.damageable) FieldError(ctx, "damageable", "a unit needs a Damageable: its hit points and death");
    if (!ai.behaviour) FieldError(ctx, "behaviour", "a unit needs a movement behaviour");
    if (ai.weaponPrefab && !ai.weaponsContainer)
      FieldError(ctx, "weaponsContainer", "a unit with a weapon needs a weapons container to mount it on");
    if (ai.renderer && (!ai.initMat || !ai.defaultMat))
      FieldError(ctx, ai.initMat ? "defaultMat" : "initMat", "a unit whose look changes needs both its materials");
  });
}

}  // namespace sky
