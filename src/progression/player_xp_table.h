#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/reflect.h"

namespace sky {

// The run's experience curve: the XP needed to leave each level. PlayerDef carries it by
// deriving from it (Reflect: t.template Base<PlayerXpTable>(); Validate: call
// PlayerXpTable::Check), so its fields sit in the player definition's own JSON object.
struct PlayerXpTable {
  std::vector<int32_t> levelUpXpArray;  // XP to leave level 0, 1, 2 ...; at least one entry
  float levelUpPostMult = 1;            // growth per level past the end of the array
  std::string xpLevelPastValue;         // authoring aid: one integer per line

  // The table entry, or past the table: last entry x levelUpPostMult ^ (levels past it),
  // rounded half to even (0 for an empty table).
  int32_t GetlevelMaxXp(int levelIdx) const;
  // Sum of GetlevelMaxXp(0 .. levelIdx).
  int32_t GetCumulativeMaxXp(int levelIdx) const;

  // Authoring aids: fill the array from xpLevelPastValue; log the curve's first 100 levels.
  void CopyLevelsFromArea();
  void DebugLevels() const;
  void DebugCumulativeLevels() const;

  // Load-time check: the curve needs at least one entry.
  static void Check(const PlayerXpTable& table, LoadContext& ctx);

  static void Reflect(TypeBuilder<PlayerXpTable>& t) {
    // Every level needs some experience, and the curve never falls past the table: a level
    // worth nothing would be left at once.
    t.Field("levelUpXpArray", &PlayerXpTable::levelUpXpArray, Range(1, 1000000000))
        .Field("levelUpPostMult", &PlayerXpTable::levelUpPostMult, Range(1, 100))
        .Field("xpLevelPastValue", &PlayerXpTable::xpLevelPastValue);
    t.Validate(&PlayerXpTable::Check);
  }
};

}  // namespace sky
