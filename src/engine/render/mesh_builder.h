#pragma once
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/mesh.h"

namespace sky {

// One height band of a terrain: triangles whose mean height is at or above `height` take its
// colour (the highest band reached wins; below every band, the first).
struct TerrainBand {
  float height = 0;
  Color color{1};
};

struct TerrainParams {
  int cells = 8;              // quads per side
  float height = 0;           // noise amplitude, in units of the unit tile (scaled with it)
  float noiseScale = 0.3f;    // noise frequency per cell
  float seed = 0;             // noise offset, so tiles of one kind differ
  float edgeFalloff = 0.25f;  // fraction of the side over which heights fade to 0 at the border
  float jitter = 0.04f;       // random brightness spread per triangle, for the faceted look
  float dome = 0;             // extra height at the centre, falling to 0 before the border: an island
  std::vector<TerrainBand> bands;
};

// Appends flat-shaded primitives to a mesh: every face has its own vertices and normal, and
// every vertex the colour of its part (and no texture coordinates: the art is untextured). Unit
// primitives are centred on the origin and placed by `m` (a mirroring `m` is handled: faces
// still wind outward).
class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

  // Faces added from now on belong to sub-mesh `index` (material slot `index`).
  void SetSubMesh(int index);

  void Box(const glm::mat4& m, const Color& c);  // cube of side 1
  // Triangular prism: full floor, vertical back face (-z), slope from the back top edge down
  // to the front bottom edge (+z), extruded along x.
  void Wedge(const glm::mat4& m, const Color& c);
  // Radius 0.5, height 1 along y.
  void Cylinder(const glm::mat4& m, const Color& c, int segments);
  // Base radius 0.5 at y = -0.5, top radius `topRadius` at y = 0.5 (0: a point).
  void Cone(const glm::mat4& m, const Color& c, int segments, float topRadius = 0);
  // Radius 0.5, `segments` around y, `rings` from pole to pole.
  void Sphere(const glm::mat4& m, const Color& c, int segments, int rings);
  // Unit square on y = 0 (x, z in [-0.5, 0.5]) with noise hills coloured by height bands. The
  // border stays at height 0 so neighbouring tiles meet.
  void Terrain(const glm::mat4& m, const Color& c, const TerrainParams& p);

  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& color);
  // A planar quad a-b-c-d in winding order.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const Color& color);

  // Finishes the mesh: indices by sub-mesh, bounds and change count.
  void Finish();

 private:
  void Face(const glm::mat4& m, const std::vector<glm::vec3>& ring, const Color& color);
  Mesh& mesh_;
  std::vector<std::vector<uint32_t>> subIndices_{1};
  size_t current_ = 0;
};

}  // namespace sky
