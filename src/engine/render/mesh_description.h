#pragma once
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/render/mesh.h"

namespace sky {

SKY_ENUM(MeshShape, Box, Wedge, Cylinder, Cone, Sphere, Terrain)

struct TerrainBandDesc {
  float height = 0;
  Color color{1};
  static void Reflect(TypeBuilder<TerrainBandDesc>& t);
};

// Bounds of what one description may ask for: a few material slots, a few hundred steps around
// round shapes or across a terrain tile, and a face budget for the whole mesh.
constexpr int kMaxSubmeshes = 8;
constexpr int kMaxRoundSteps = 256;
constexpr int64_t kMaxMeshFaces = 200000;

// One primitive of an authored mesh (assets/meshes/*.json): a unit shape with its colour,
// placed by position, rotation (Euler degrees) and scale.
struct MeshPartDesc {
  MeshShape shape = MeshShape::Box;
  Color color{1};
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  int submesh = 0;       // material slot that draws this part
  bool mirrorX = false;  // also add the part mirrored across x = 0 (wings, wheels)
  int segments = 8;      // cylinder, cone, sphere: sides around the axis
  int rings = 5;         // sphere: bands from pole to pole
  float topRadius = 0;   // cone: radius of the top (0: a point)
  // Terrain: a unit square tile with noise hills, coloured by height bands.
  int cells = 8;
  float height = 0;
  float noiseScale = 0.3f;
  float seed = 0;
  float edgeFalloff = 0.25f;
  float jitter = 0.04f;
  float dome = 0;  // an island: extra height at the centre, none at the border
  std::vector<TerrainBandDesc> bands;
  static void Reflect(TypeBuilder<MeshPartDesc>& t);
};

struct MeshDesc {
  std::vector<MeshPartDesc> parts;
  static void Reflect(TypeBuilder<MeshDesc>& t);
};

// Builds the flat-shaded mesh of a description.
std::shared_ptr<Mesh> BuildMesh(const MeshDesc& desc);

// Reads a mesh description document; faults go to ctx with their JSON pointers, and the
// result is null when there was any.
std::shared_ptr<Mesh> LoadMeshDescription(const nlohmann::json& doc, LoadContext& ctx);

}  // namespace sky
