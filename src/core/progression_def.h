#pragma once
#include <string>
#include <vector>

#include "core/level_def.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "world/section.h"

namespace sky {

// The level list and the section pools of the game.
struct ProgressionDef {
  bool replaySameLevelsAfterGameOver = true;  // the same level index warms up with the same seed
  bool removePreviousSectionsForNextGame = false;
  std::vector<LevelDef> levels;  // must not be empty
  Ref<Section> initialSection;   // may be empty
  Ref<Section> finalSection;     // may be empty
  std::vector<Ref<Section>> sections;
  std::vector<std::string> sectionDirs;  // authoring tools only

  static void Reflect(TypeBuilder<ProgressionDef>& t);
};

}  // namespace sky
