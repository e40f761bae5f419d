#pragma once
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/physics/mesh_collider.h"
#include "engine/reflect/reflect.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"

namespace sky {

// Base of the components that bind a scene object to the ambiance: at start, OnStart, which
// applies once when autoApply.
class AmbianceSpecialBase : public Component {
 public:
  bool autoApply = true;  // authored

  void Start() override { OnStart(); }
  virtual void OnStart() {
    if (autoApply) Apply();
  }
  virtual void Apply() {}

  static void Reflect(TypeBuilder<AmbianceSpecialBase>& t) { t.Field("autoApply", &AmbianceSpecialBase::autoApply); }
};

// Puts a special material in one slot of the object's renderer; the material then follows
// every ambiance change by itself.
class AmbianceSpecialColor : public AmbianceSpecialBase {
 public:
  std::string id;      // authored
  int matIdx = 0;      // authored
  bool allowFlip = false;  // authored

  void Apply() override;

  static void Reflect(TypeBuilder<AmbianceSpecialColor>& t);
};

// Puts special materials in several slots of the object's renderer.
class AmbianceSpecialColorArray : public AmbianceSpecialBase {
 public:
  struct MaterialOverride {
    int rendererIdx = 0;
    std::string specialMatId;
    static void Reflect(TypeBuilder<MaterialOverride>& t) {
      t.Field("rendererIdx", &MaterialOverride::rendererIdx).Field("specialMatId", &MaterialOverride::specialMatId);
    }
  };
  std::vector<MaterialOverride> ids;  // authored

  void Apply() override;

  static void Reflect(TypeBuilder<AmbianceSpecialColorArray>& t) {
    t.template Base<AmbianceSpecialBase>();
    t.Field("ids", &AmbianceSpecialColorArray::ids);
  }
};

// Gives the ambiance's mesh of its id to a collider and a mesh filter.
class AmbianceSpecialMesh : public AmbianceSpecialBase {
 public:
  std::string id;                    // authored
  Ref<MeshCollider> meshFilter;      // authored: the collider to give the mesh to
  Ref<MeshFilter> optionalCollider;  // authored: the mesh filter to give it to

  void Apply() override;

  static void Reflect(TypeBuilder<AmbianceSpecialMesh>& t) {
    t.template Base<AmbianceSpecialBase>();
    t.Field("id", &AmbianceSpecialMesh::id).Field("meshFilter", &AmbianceSpecialMesh::meshFilter);
    t.Field("optionalCollider", &AmbianceSpecialMesh::optionalCollider);
  }
};

// Hides the object's renderer in the ambiances that list its id, and shows it in the others.
class AmbianceHide : public AmbianceSpecialBase {
 public:
  std::string id;  // authored

  void OnStart() override;
  void Apply() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<AmbianceHide>& t) {
    t.template Base<AmbianceSpecialBase>();
    t.Field("id", &AmbianceHide::id);
  }

 private:
  EventToken token_ = 0;
};

// Gives a particle system the colour of its id in the selected ambiance.
class AmbiantParticleColor : public Component {
 public:
  std::string id;           // authored
  Ref<ParticleSystem> part;  // taken from the object at start

  void Start() override;
  void Apply();
  void OnDestroy() override;

  static void Reflect(TypeBuilder<AmbiantParticleColor>& t) { t.Field("id", &AmbiantParticleColor::id); }

 private:
  EventToken token_ = 0;
};

}  // namespace sky
