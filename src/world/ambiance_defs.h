#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace sky {

class Transform;

// Fog distances of an ambiance.
struct FogDistance {
  float start = 240;
  float end = 500;
  static void Reflect(TypeBuilder<FogDistance>& t);
};

// How an ambiance recolours one special material.
struct SpecialColorDef {
  std::string id;
  Color color{1};
  Color colorAdd{0, 0, 0, 0};
  const Texture* texture = nullptr;  // empty: the reference material's own texture
  Color colorEmission{0, 0, 0, 1};   // may go above 1
  const Texture* textureEmission = nullptr;
  static void Reflect(TypeBuilder<SpecialColorDef>& t);
};

// A decoration of an ambiance: spawned by the AmbiancePrefabSpawners of its id, somewhere on
// the segment from offsetMin to offsetMax.
struct SpecialPrefabDef {
  std::string id;
  Ref<Transform> prefab;
  glm::vec3 offsetMin{0};
  glm::vec3 offsetMax{0};
  static void Reflect(TypeBuilder<SpecialPrefabDef>& t);
};

struct SpecialMeshDef {
  std::string id;
  const Mesh* sharedMesh = nullptr;
  static void Reflect(TypeBuilder<SpecialMeshDef>& t);
};

// A material the ambiances recolour: the controller works on a copy of it (and on a vertically
// flipped second copy when flippable).
struct SpecialMatDef {
  std::string id;
  const Material* materialRef = nullptr;
  bool flippable = false;
  static void Reflect(TypeBuilder<SpecialMatDef>& t);
};

// One visual theme.
struct AmbianceDef {
  const Sprite* thumb = nullptr;
  const FogDistance* fogDistance = nullptr;  // empty: the list's default
  const Material* skyMat = nullptr;          // empty: the list's sky
  const Texture* skyPano = nullptr;
  Color fogColor{0.75f, 0.88f, 0.95f, 1};
  std::vector<SpecialColorDef> specialColors;
  std::vector<SpecialPrefabDef> specialPrefabs;
  std::vector<SpecialMeshDef> specialMeshes;
  std::vector<std::string> hiddenElementsIds;
  const AmbianceDef* fireAmbiance = nullptr;  // the hot variant

  // The first entry of that id (exact comparison), or null.
  const SpecialColorDef* GetSpecialColor(std::string_view id) const;
  const SpecialPrefabDef* GetSpecialPrefab(std::string_view id) const;
  const SpecialMeshDef* GetSpecialMesh(std::string_view id) const;
  bool Hides(std::string_view id) const;

  // Authoring aids: applies this ambiance at once, without and with its fire variant.
  void Try() const;
  void TryFire() const;

  static void Reflect(TypeBuilder<AmbianceDef>& t);
};

// The cycle of ambiances and what they share.
struct AmbiancesDef {
  static constexpr int kMaxSectionCount = 1000;

  const FogDistance* defaultFogDistance = nullptr;
  const Material* skyMatRef = nullptr;
  int changeAmbianceSectionCount = 1;  // consecutive levels that share one ambiance
  std::vector<const AmbianceDef*> ambiances;
  std::vector<SpecialMatDef> specialsMatRef;
  std::vector<SpecialMeshDef> defaultMeshes;

  const std::vector<const AmbianceDef*>& GetAmbiancesList() const { return ambiances; }
  const SpecialMatDef* GetSpecialMatDef(std::string_view id) const;

  static void Reflect(TypeBuilder<AmbiancesDef>& t);
};

}  // namespace sky
