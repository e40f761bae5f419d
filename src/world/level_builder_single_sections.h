#pragma once
#include "world/level_builder_base.h"

namespace sky {

// Plays one section at a time at the world origin and swaps it for the next at each section
// change. The builder the game uses.
class LevelBuilderSingleSections : public LevelBuilderBase {
 public:
  SeededRandom* random = nullptr;  // the core controller's generator, given at each generation
  Ref<Section> _CurrentSection;    // the live section instance

  int CurrentSectionIndex() const { return currentSectionIndex_; }

  Section* CurrentSection() override { return _CurrentSection.get(); }
  bool NextSection() override;
  void _GenerateLevel(CoreController& core, SeededRandom& random) override;

  // A fresh instance of `prefab` at the origin, its optional elements decided.
  Section* CreateSection(const Section* prefab);
  Section* CreateCurrentSection();

  static void Reflect(TypeBuilder<LevelBuilderSingleSections>&) {}

 private:
  int currentSectionIndex_ = 0;
};

}  // namespace sky
