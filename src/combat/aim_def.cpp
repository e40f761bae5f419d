/*
 * Registers the aim definition's fields under their data names, together with a check that runs on
 * loaded values. Most numbers only have to lie within a wide range, while the bullet speed's rule
 * depends on whether extrapolation is on.
 */
#include "combat/aim_def.h"

#include "combat/combat_checks.h"

namespace sky {

void AimDef::Reflect(TypeBuilder<AimDef>& t) {
  t.Field("aimMaxSpeed", &AimDef::aimMaxSpeed)
      .Field("type", &AimDef::type)
      .Field("constantAngleAdd", &AimDef::constantAngleAdd)
      .Field("rndMinDist", &AimDef::rndMinDist)
      .Field("rndMaxDist", &AimDef::rndMaxDist)
      .Field("perfectTarget", &AimDef::perfectTarget)
      .Field("aimAutoRadius", &AimDef::aimAutoRadius)
      .Field("aimAutoMaxAngle", &AimDef::aimAutoMaxAngle)
      .Field("aimSpread", &AimDef::aimSpread)
      .Field("aimSpreadAngle", &AimDef::aimSpreadAngle)
      .Field("aimSpreadSpeed", &AimDef::aimSpreadSpeed)
      .Field("extrapolate", &AimDef::extrapolate)
      .Field("extrapolateBulletSpeed", &AimDef::extrapolateBulletSpeed);
  // The leading plus turns the captureless lambda into a plain function pointer.
  t.Validate(+[](const AimDef& d, LoadContext& ctx) {
    using namespace combat_checks;
    // A million either way, so negative angles and speeds are accepted and only extreme values
    // fall outside.
    const float big = 1e6f;
    Range(ctx, "aimMaxSpeed", d.aimMaxSpeed, -big, big);
    Range(ctx, "constantAngleAdd", d.constantAngleAdd, -big, big);
    Range(ctx, "rndMinDist", d.rndMinDist, -big, big);
    Range(ctx, "rndMaxDist", d.rndMaxDist, -big, big);
    // Unlike the angles around it, this radius may not be negative; zero is accepted.
    AtLeast(ctx, "aimAutoRadius", d.aimAutoRadius, 0);
    Range(ctx, "aimAutoMaxAngle", d.aimAutoMaxAngle, -big, big);
    Range(ctx, "aimSpreadAngle", d.aimSpreadAngle, -big, big);
    Range(ctx, "aimSpreadSpeed", d.aimSpreadSpeed, -big, big);
    // The lead divides by this speed.
    if (d.extrapolate) AtLeast(ctx, "extrapolateBulletSpeed", d.extrapolateBulletSpeed, 0, true);
    else Range(ctx, "extrapolateBulletSpeed", d.extrapolateBulletSpeed, -big, big);
  });
}

}  // namespace sky
