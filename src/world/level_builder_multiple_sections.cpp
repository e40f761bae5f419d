/*
 * Asks LevelGenerator for a list of section prefabs and tries to chain their instances end to end,
 * drawing a new list whenever a layout fails, up to a limit. Build works on a cursor that starts
 * at the origin and moves to each section's end marker, while the volumes of the sections already
 * placed decide whether the next one fits. A failed attempt destroys its root and everything under
 * it, so only the layout that held gets its sections set up. Afterwards a single index walks
 * through the instances, which all exist at once.
 */
#include "world/level_builder_multiple_sections.h"

#include <algorithm>
#include <string>

#include "core/core_controller.h"
#include "core/core_def.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "toolkit/pools/pools_manager.h"
#include "world/level_generator.h"
#include "world/optional_element.h"

namespace sky {
namespace {

// After the eighth failed attempt the avoid list is emptied, so attempts 9 to 12 may use the
// previous level's sections again.
constexpr int kFailuresBeforeForgettingPrevious = 8;
constexpr int kMaxFailures = 11;  // retries while at most this many attempts failed: 12 in all

}  // namespace

void LevelBuilderMultipleSections::_GenerateLevel(CoreController& core, SeededRandom& random) {
  const CoreDef* found = GetCoreDef();
  if (!found) return;
  const CoreDef& def = *found;
  const int64_t levelIdx = core.CurrentLevelIdx();
  int failures = 0;
  for (;;) {
    // Each retry goes on with the same generator, so it draws a different level, yet a seed still
    // leads to the same result. With a forced debug level the sections stay the same and only the
    // mirroring can differ.
    currentLevelPrefabs = LevelGenerator::GenerateLevel(def, levelIdx, random, &debugForcedLevel, PreviousSections());
    if (Build(random, currentLevelPrefabs, dynamicCont.get())) break;
    ++failures;
    if (failures >= kFailuresBeforeForgettingPrevious && previousSectionsToRemove) previousSectionsToRemove->clear();
    if (failures <= kMaxFailures) continue;
    Log::Error("Could not create a correct level for level" + std::to_string(levelIdx) + " ; forcing level 1");
    // Level index 0 is the first level, used here whatever level was asked for.
    currentLevelPrefabs = LevelGenerator::GenerateLevel(def, 0, random, &debugForcedLevel, PreviousSections());
    Build(random, currentLevelPrefabs, dynamicCont.get());
    break;
  }
  for (const Ref<Section>& s : sectionInstances)
    if (Section* section = s.get()) section->Setup(&def);
}

// An empty list succeeds and leaves a bare root with no start section and no end marker. A missing
// prefab, a failed instance or a section without an end marker fails the whole level, not just
// that section.
bool LevelBuilderMultipleSections::Build(SeededRandom& random, const std::vector<Ref<Section>>& sectionPrefabs,
                                         Transform* container) {
  GameObject* levelRoot = world().CreateGameObject("level root", container);
  root = Ref<GameObject>(levelRoot);
  sectionInstances.clear();
  startSectionInstance = nullptr;
  endTransform = nullptr;
  std::vector<BuildInfo*> placed;
  glm::vec3 cursorPos(0);
  glm::quat cursorRot(1, 0, 0, 0);
  float lowest = 0;

  auto fail = [&] {
    world().Destroy(levelRoot);
    sectionInstances.clear();
    startSectionInstance = nullptr;
    endTransform = nullptr;
    return false;
  };

  for (size_t i = 0; i < sectionPrefabs.size(); ++i) {
    const Section* prefab = sectionPrefabs[i].get();
    if (!prefab) return fail();
    Section* section = world().Instantiate(*prefab, &levelRoot->transform());
    if (!section) return fail();
    if (i == 0) startSectionInstance = Ref<StartSection>(section->GetComponent<StartSection>());
    Transform& t = section->transform();
    t.SetPositionAndRotation(cursorPos, cursorRot);
    // A section that cannot say where the next one goes cannot be chained.
    BuildInfo* info = section->GetComponent<BuildInfo>();
    if (!info || !info->endPosition) return fail();
    // The generator advances only for sections that can be mirrored, so changing canMirror on one
    // section shifts the later draws of the same seed. The flip is on the section's local x axis.
    if (info->canMirror && random.Next() % 2 == 0) t.SetLocalScale(glm::vec3(-1, 1, 1));

    // A mirrored section that overlaps gets a second chance unmirrored before the whole layout is
    // given up.
    if (IsLastSectionsIntersecting(placed, *info)) {
      if (!info->canMirror) return fail();
      t.SetLocalScale(glm::vec3(1));
      if (IsLastSectionsIntersecting(placed, *info)) return fail();
    }

    sectionInstances.push_back(Ref<Section>(section));
    placed.push_back(info);
    // Read only once the mirroring is settled, because the next section must start from the final
    // position of this end marker.
    Transform* end = info->endPosition.get();
    cursorPos = end->position();
    cursorRot = end->rotation();
    lowest = std::min(lowest, cursorPos.y);
    if (i + 1 == sectionPrefabs.size()) endTransform = info->endPosition;
  }

  // Lifts the whole level so that its lowest end marker comes up to height 0: ends at -2, -5 and
  // -3 raise the root by 5. The minimum starts at 0, so a level that only climbs is not moved
  // down.
  levelRoot->transform().SetLocalPosition(glm::vec3(0, -lowest, 0));
  if (GameObject* prefab = levelContainerPrefab.get()) {
    if (Transform* c = PoolsManager::InstantiatePrefab<Transform>(&prefab->transform(), &levelRoot->transform(),
                                                                  glm::vec3(0), glm::quat(1, 0, 0, 0), true)) {
      // The root has just been lifted and its children with it, so the height is put back to 0 in
      // world space.
      glm::vec3 p = c->position();
      p.y = 0;
      c->SetPosition(p);
    }
  }
  // Left until the layout has held, so failed attempts spend no draws on optional elements.
  OptionalElement::CheckChildrenAppearance(*levelRoot, random);
  currentSectionIndex_ = 0;
  return true;
}

bool LevelBuilderMultipleSections::IsLastSectionsIntersecting(const std::vector<BuildInfo*>& prevInstances,
                                                              const BuildInfo& newBuildInfo) const {
  for (const auto& mine : newBuildInfo.avoidIntersections) {
    const SectionsBuilderAvoidIntersection* a = mine.get();
    if (!a) continue;
    for (const BuildInfo* prev : prevInstances)
      for (const auto& theirs : prev->avoidIntersections)
        if (const SectionsBuilderAvoidIntersection* b = theirs.get(); b && a->IsIntersecting(*b)) return true;
  }
  return false;
}

Section* LevelBuilderMultipleSections::CurrentSection() {
  if (currentSectionIndex_ < 0 || currentSectionIndex_ >= int(sectionInstances.size())) return nullptr;
  return sectionInstances[size_t(currentSectionIndex_)].get();
}

bool LevelBuilderMultipleSections::NextSection() {
  // The size is cast to int before the subtraction: an empty level gives -1 and returns false,
  // where an unsigned size would wrap to a huge value.
  if (currentSectionIndex_ >= int(currentLevelPrefabs.size()) - 1) return false;
  ++currentSectionIndex_;
  return true;
}

void LevelBuilderMultipleSections::Setup(Transform* levelRoot) {
  (void)levelRoot;
  currentSectionIndex_ = 0;
}

// World position of the last end marker, or the origin when no level stands.
glm::vec3 LevelBuilderMultipleSections::GetEndPosition() const {
  const Transform* end = endTransform.get();
  return end ? end->position() : glm::vec3(0);
}

std::vector<Transform*> LevelBuilderMultipleSections::GetStartPositions() const {
  std::vector<Transform*> out;
  const StartSection* start = startSectionInstance.get();
  const Transform* holder = start ? start->startPositions.get() : nullptr;
  if (!holder) return out;
  for (Transform* t : holder->gameObject().GetComponentsInChildren<Transform>())
    if (t != holder) out.push_back(t);
  return out;
}

}  // namespace sky
