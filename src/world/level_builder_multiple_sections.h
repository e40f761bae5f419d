#pragma once
#include <vector>

#include "engine/object/game_object.h"
#include "world/build_info.h"
#include "world/level_builder_base.h"
#include "world/start_section.h"

namespace sky {

// Lays every section of a level out at once, end to end, mirroring some at random and
// refusing layouts whose sections overlap.
class LevelBuilderMultipleSections : public LevelBuilderBase {
 public:
  Ref<StartSection> startSectionInstance;  // of the first section, or none
  Ref<GameObject> root;                    // the level root built last
  Ref<GameObject> levelContainerPrefab;    // authored, optional: made under the root (a global water plane)
  std::vector<Ref<Section>> sectionInstances;
  Ref<Transform> endTransform;             // end marker of the last section

  int CurrentSectionIndex() const { return currentSectionIndex_; }

  Section* CurrentSection() override;
  bool NextSection() override;
  void _GenerateLevel(CoreController& core, SeededRandom& random) override;

  // Builds the sections in order under a new root; on an overlap everything built is destroyed
  // and the result is false.
  bool Build(SeededRandom& random, const std::vector<Ref<Section>>& sectionPrefabs, Transform* container);
  // Whether any volume of the new section meets any volume of a section placed before it.
  bool IsLastSectionsIntersecting(const std::vector<BuildInfo*>& prevInstances, const BuildInfo& newBuildInfo) const;
  void Setup(Transform* levelRoot);
  glm::vec3 GetEndPosition() const;
  // The start points: every transform below the start section's startPositions.
  std::vector<Transform*> GetStartPositions() const;

  static void Reflect(TypeBuilder<LevelBuilderMultipleSections>& t) {
    t.Field("levelContainerPrefab", &LevelBuilderMultipleSections::levelContainerPrefab);
  }

 private:
  int currentSectionIndex_ = 0;
};

}  // namespace sky
