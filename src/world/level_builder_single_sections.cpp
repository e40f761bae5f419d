/*
 * Keeps one section instance alive and replaces it as the level advances. Generation only draws
 * the list of prefabs and creates the first section; NextSection creates the others later from the
 * same list, with the generator remembered from that generation.
 */
#include "world/level_builder_single_sections.h"

#include "core/core_controller.h"
#include "core/core_def.h"
#include "engine/object/world.h"
#include "toolkit/pools/pools_manager.h"
#include "world/level_generator.h"
#include "world/optional_element.h"

namespace sky {

void LevelBuilderSingleSections::_GenerateLevel(CoreController& core, SeededRandom& generator) {
  // Kept beyond this call because later sections still draw their optional elements from it, so
  // the generator must outlive the level.
  random = &generator;
  const CoreDef* def = GetCoreDef();
  currentLevelPrefabs = def ? LevelGenerator::GenerateLevel(*def, core.CurrentLevelIdx(), generator, &debugForcedLevel,
                                                            PreviousSections())
                            : std::vector<Ref<Section>>{};
  currentSectionIndex_ = 0;
  _CurrentSection = Ref<Section>(CreateCurrentSection());
}

Section* LevelBuilderSingleSections::CreateCurrentSection() {
  if (currentSectionIndex_ < 0 || currentSectionIndex_ >= int(currentLevelPrefabs.size())) return nullptr;
  return CreateSection(currentLevelPrefabs[size_t(currentSectionIndex_)].get());
}

Section* LevelBuilderSingleSections::CreateSection(const Section* prefab) {
  if (!prefab) return nullptr;
  Section* section = world().Instantiate(*prefab, dynamicCont.get());
  if (!section) return nullptr;
  section->transform().SetPosition(glm::vec3(0));
  if (random) OptionalElement::CheckChildrenAppearance(section->gameObject(), *random);
  return section;
}

bool LevelBuilderSingleSections::NextSection() {
  // On the last section nothing is touched: the live instance stays and the index does not move.
  if (currentSectionIndex_ >= int(currentLevelPrefabs.size()) - 1) return false;
  ++currentSectionIndex_;
  if (Section* old = _CurrentSection.get()) {
    // Pooled objects go back to their pools first, otherwise they would be destroyed along with
    // the section that holds them.
    PoolsManager::ReleaseAllPooledChildren(&old->transform());
    world().Destroy(&old->gameObject());
  }
  _CurrentSection = Ref<Section>(CreateCurrentSection());
  return true;
}

}  // namespace sky
