#pragma once

namespace sky::StatTypes {

// Stat type strings shared by the item definitions (assets/defs/items.json) and the templates
// whose UpgradableStat components read them. The code gives them no meaning of its own; keep
// these in step with the JSON.
inline constexpr const char* kHp = "hp";                          // plane hit points
inline constexpr const char* kForwardSpeed = "forwardSpeed";      // plane speed, units/s
inline constexpr const char* kRotationSpeed = "rotationSpeed";    // plane turn rate, degrees/s
inline constexpr const char* kCritChance = "critChance";          // 0 to 1
inline constexpr const char* kCritDamage = "critDamage";          // critical damage multiplier
inline constexpr const char* kDamage = "damage";                  // projectile and zone damage
inline constexpr const char* kShootDelay = "shootDelay";          // seconds between shots
inline constexpr const char* kProjectileCount = "projectileCount";
inline constexpr const char* kProjectileSpeed = "projectileSpeed";
inline constexpr const char* kObjectScale = "objectScale";        // weapon and projectile size
inline constexpr const char* kUnlock = "unlock";                  // a weapon fires while > 0

}  // namespace sky::StatTypes
