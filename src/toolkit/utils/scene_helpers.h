#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class Transform;

// A billboard: each frame its object takes the main camera's rotation.
class FacingCamera : public Component {
 public:
  void LateUpdate() override;
  static void Reflect(TypeBuilder<FacingCamera>&) {}
};

// Puts the renderer of its object in a sorting layer and order, at creation and on Apply.
class SortingLayer : public Component {
 public:
  std::string SortingLayerName = "Default";  // authored
  int SortingOrder = 0;                      // authored

  void Apply();
  void Awake() override { Apply(); }

  static void Reflect(TypeBuilder<SortingLayer>& t) {
    t.Field("SortingLayerName", &SortingLayer::SortingLayerName).Field("SortingOrder", &SortingLayer::SortingOrder);
    t.Method("Apply", &SortingLayer::Apply);
  }
};

// Keeps its object halfway between two others.
class PlaceBetween : public Component {
 public:
  Ref<Transform> obj1;  // authored
  Ref<Transform> obj2;  // authored

  // The midpoint of the two world positions; nothing unless both are set.
  void Place();
  void LateUpdate() override { Place(); }

  static void Reflect(TypeBuilder<PlaceBetween>& t) {
    t.Field("obj1", &PlaceBetween::obj1).Field("obj2", &PlaceBetween::obj2);
    t.Method("Place", &PlaceBetween::Place);
  }
};

// Switches its own object off on its first frame (authored visible, for editing).
class DisableOnStart : public Component {
 public:
  void Start() override;
  static void Reflect(TypeBuilder<DisableOnStart>&) {}
};

}  // namespace sky
