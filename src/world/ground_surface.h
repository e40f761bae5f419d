#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "engine/render/mesh.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {

class MapGenerator;
class MapPart;

// The look of one zone's ground, and the mesh of the tile that carries it. A tile's mesh is cut
// from the generator's noise where the tile stands, so zones meet along the noise's contours
// rather than along tile edges, in the order of their bands (deep water, shallows, beach, land):
// each triangle takes the zone of the noise at its corners and is drawn by that zone's
// material slot, tinted by the zone's tones.
class GroundSurface : public Component, public PooledObjectListener {
 public:
  // How this zone's ground looks, on whatever tile it shows.
  float height = 0;       // reached at the middle of the zone's noise band, climbing from the zone below
  float relief = 0;       // height of the bumps inside the zone
  Color toneLow{1};       // vertex colour at the zone's lower noise bound ...
  Color toneHigh{1};      // ... and at its upper one; the material gives the hue
  float jitter = 0.04f;   // brightness spread between triangles, for the faceted look
  int materialSlot = 0;   // the slot of the ground renderers that draws this zone
  int propGroup = 0;      // zones of one group (land, water) let each other's props reach over them
  // How finely this tile is cut.
  int cells = 8;          // quads per side

  // Rebuilds the tile's mesh for the cell its MapPart stands on, from `map`'s noise. The mesh
  // keeps only its counts, sub-meshes and bounds: it cuts its arrays again when they are asked
  // for (EnsureArrays), as the renderer does when it uploads it.
  void Build(const MapGenerator& map);
  const Mesh* builtMesh() const { return mesh_.get(); }

  // A pooled tile makes room for its cut when its pool makes it: its first cut, when it is
  // handed out mid-run, then fills buffers that already exist.
  void OnPoolCreate() override { ReserveBuffers(); }
  void OnReset() override {}
  void OnRelease() override {}

  static void Reflect(TypeBuilder<GroundSurface>& t);

 private:
  struct Corner {
    glm::vec3 position;
    float noise;
  };
  // The tile's arrays and sub-meshes, a pure function of its cell and the map's noise.
  void Fill(const MapGenerator& map, const MapPart& part);
  void Triangle(const MapGenerator& map, const Corner& a, const Corner& b, const Corner& c, uint32_t hash,
                int slotCount);
  // Quads per side as built, and the renderer's material slots (at least one).
  int CellsPerSide() const;
  int SlotCount() const;
  // Room for a whole tile in the spare arrays and the scratch lists, whichever slots its
  // triangles take.
  void ReserveBuffers();
  static void ReserveArrays(Mesh& m, size_t corners);
  // The arrays every tile is cut into before it gives them back.
  static Mesh& Spare();

  std::shared_ptr<Mesh> mesh_;
  Ref<const MapGenerator> builtFrom_;  // whose noise the mesh was cut from, for its recipe
  // Scratch of every tile's build (one build at a time), kept between builds so that a warm
  // tile rebuilds without allocating: the corners, and the indices of each material slot.
  // (The spare arrays too, in Spare().)
  static inline std::vector<Corner> corners_;
  static inline std::vector<std::vector<uint32_t>> slotIndices_;
};

}  // namespace sky
