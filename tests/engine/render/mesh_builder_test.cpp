/*
 * Checks the geometry that MeshBuilder and BuildMesh produce: winding, normals, volume, borders,
 * sub-mesh ranges and mirrored parts, and that a mesh can drop its arrays and make them again.
 * Shapes are added to a builder bound to a mesh, and Finish is called before the mesh is examined;
 * BuildMesh goes from a description of parts to a complete mesh. The two helpers judge the result
 * from its triangles alone, so they work for shapes of different kinds.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/quaternion_math.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_description.h"

namespace sky {
namespace {

// Signed volume by the divergence theorem: positive when every face winds outward.
float SignedVolume(const Mesh& m) {
  float v = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3& a = m.positions[m.indices[t]];
    const glm::vec3& b = m.positions[m.indices[t + 1]];
    const glm::vec3& c = m.positions[m.indices[t + 2]];
    // Each triangle spans a tetrahedron with the origin, of signed volume a . (b x c) / 6. In a
    // closed mesh the parts outside the solid cancel out, so the sum does not depend on where the
    // mesh lies; with a hole in the surface it would.
    v += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return v;
}

// Every triangle's winding agrees with the normals stored at its corners.
void ExpectNormalsFollowWinding(const Mesh& m) {
  // The loop below indexes normals by position index, so the sizes have to match first. A failed
  // ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.colors.size(), m.positions.size());
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3& a = m.positions[m.indices[t]];
    // The limit of 0.999 allows about 2.5 degrees, so normals must be flat per face. Smoothed ones
    // on a 32-sided cylinder would lean half a side, about 5.6 degrees, and fail.
    const glm::vec3 face = glm::normalize(glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a));
    for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(face, m.normals[m.indices[t + size_t(k)]]), 0.999f) << "triangle " << t / 3;
  }
}

struct ShapeCase {
  const char* name;
  // For the round shapes this is the exact solid of radius 0.5 and height 1: the cylinder is pi /
  // 4 = 0.785, and the frustum with top radius 0.25 is pi / 3 * (0.25 + 0.125 + 0.0625) = 0.458.
  float volume;  // of the unit shape
  void (*build)(MeshBuilder&, const glm::mat4&);
};

const ShapeCase kClosedShapes[] = {
    {"box", 1.0f, [](MeshBuilder& b, const glm::mat4& m) { b.Box(m, kWhite); }},
    {"wedge", 0.5f, [](MeshBuilder& b, const glm::mat4& m) { b.Wedge(m, kWhite); }},
    // Polygonal solids come a little under the round ones they stand for.
    {"cylinder", 0.785f, [](MeshBuilder& b, const glm::mat4& m) { b.Cylinder(m, kWhite, 32); }},
    {"cone", 0.262f, [](MeshBuilder& b, const glm::mat4& m) { b.Cone(m, kWhite, 32); }},
    {"frustum", 0.458f, [](MeshBuilder& b, const glm::mat4& m) { b.Cone(m, kWhite, 32, 0.25f); }},
    {"sphere", 0.524f, [](MeshBuilder& b, const glm::mat4& m) { b.Sphere(m, kWhite, 32, 16); }},
};

TEST(MeshBuilder, ClosedShapesWindOutwardEvenWhenMirrored) {
  const glm::mat4 placements[] = {
      glm::mat4(1),
      glm::translate(glm::mat4(1), {3, -1, 2}) * glm::mat4_cast(Euler(30, 45, 10)) * glm::scale(glm::mat4(1), {2, 1, 3}),
      glm::scale(glm::mat4(1), {-1, 1, 1}),  // mirrored
  };
  for (const ShapeCase& s : kClosedShapes)
    for (size_t p = 0; p < std::size(placements); ++p) {
      SCOPED_TRACE(std::string(s.name) + " placement " + std::to_string(p));
      Mesh mesh;
      MeshBuilder b(mesh);
      s.build(b, placements[p]);
      b.Finish();
      ExpectNormalsFollowWinding(mesh);
      // The determinant is the factor by which a placement scales volume: 2 * 1 * 3 = 6 for the
      // second. It is -1 for the mirrored one, hence the absolute value; the mesh's own volume
      // must still come out positive, so the builder has to turn the winding round there.
      const float scale = std::fabs(glm::determinant(glm::mat3(placements[p])));
      EXPECT_NEAR(SignedVolume(mesh), s.volume * scale, 0.03f * s.volume * scale);
    }
}

TEST(MeshBuilder, TerrainFacesUpWithFlatBordersAndBandColours) {
  Mesh mesh;
  MeshBuilder b(mesh);
  TerrainParams p;
  p.cells = 6;
  p.height = 0.2f;
  p.jitter = 0;
  p.dome = 0.3f;  // an island in the middle, the border still flat
  p.bands = {{-1, kBlue}, {0.05f, kGreen}};
  b.Terrain(glm::mat4(1), kWhite, p);
  b.Finish();
  ExpectNormalsFollowWinding(mesh);
  // Two triangles for each of the 6 * 6 cells.
  EXPECT_EQ(mesh.triangleCount(), 72u);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    EXPECT_GT(mesh.normals[i].y, 0) << "faces up";
    const glm::vec3& q = mesh.positions[i];
    // The patch spans -0.5 to 0.5, and the small slack catches border vertices despite rounding.
    if (std::fabs(q.x) > 0.499f || std::fabs(q.z) > 0.499f) {
      EXPECT_FLOAT_EQ(q.y, 0) << "borders meet their neighbours";
    }
    // The colour is one band's or the other's, never a blend and never the white passed to
    // Terrain.
    EXPECT_TRUE(mesh.colors[i] == kBlue || mesh.colors[i] == kGreen);
  }
  EXPECT_GT(mesh.bounds().max.y, 0.2f);
  EXPECT_NEAR(mesh.bounds().min.x, -0.5f, 1e-6f);
  EXPECT_NEAR(mesh.bounds().max.z, 0.5f, 1e-6f);
}

TEST(MeshBuilder, PartsGoToTheirSubMeshes) {
  MeshDesc desc;
  MeshPartDesc a, c;
  a.shape = MeshShape::Box;
  c.shape = MeshShape::Box;
  c.submesh = 1;
  c.color = kRed;
  // The part for sub-mesh 1 stands between the others to show that indices are grouped by
  // sub-mesh, not by part order: the two outer boxes take 0 to 71 and the red one 72 to 107, at 36
  // indices a box.
  desc.parts = {a, c, a};
  auto mesh = BuildMesh(desc);
  ASSERT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 2u * 36u);
  EXPECT_EQ(mesh->GetSubMesh(1).indexStart, 72u);
  EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 36u);
  EXPECT_EQ(mesh->GetSubMesh(5).indexStart, 72u) << "slots past the last draw the last sub-mesh";
  for (uint32_t i = 72; i < 108; ++i) EXPECT_EQ(mesh->colors[mesh->indices[i]], kRed);
}

TEST(MeshBuilder, MirrorXAddsTheMirroredTwin) {
  MeshDesc desc;
  MeshPartDesc wing;
  wing.shape = MeshShape::Wedge;
  wing.position = {2, 0, 0};
  wing.mirrorX = true;
  desc.parts = {wing};
  auto mesh = BuildMesh(desc);
  ExpectNormalsFollowWinding(*mesh);
  // Two wedges of 0.5 each. The wing spans x from 1.5 to 2.5 and its twin from -2.5 to -1.5, and a
  // twin wound inward would bring the sum to zero.
  EXPECT_NEAR(SignedVolume(*mesh), 1.0f, 1e-4f);
  EXPECT_NEAR(mesh->bounds().min.x, -2.5f, 1e-5f);
  EXPECT_NEAR(mesh->bounds().max.x, 2.5f, 1e-5f);
}

// A mesh with a recipe hands its arrays back and makes the same ones again, keeping what the
// renderer and the batcher read meanwhile; one without a recipe, or edited, keeps its arrays.
TEST(MeshBuilder, AMeshWithARecipeMakesTheSameArraysAgain) {
  MeshDesc desc;
  MeshPartDesc body, fin;
  body.shape = MeshShape::Box;
  fin.shape = MeshShape::Wedge;
  fin.submesh = 1;
  fin.color = kRed;
  desc.parts = {body, fin};
  auto mesh = BuildMesh(desc);
  const Mesh made = *mesh;
  // The recipe holds its own copy of the description, so it can run at any later time. It assigns
  // a whole newly built mesh, yet the id and version noted below must come through unchanged.
  mesh->SetRecipe([desc](Mesh& m) { m = *BuildMesh(desc); });
  const uint64_t id = mesh->id(), version = mesh->version();

  ASSERT_TRUE(mesh->ReleaseArrays());
  EXPECT_TRUE(mesh->positions.empty() && mesh->indices.empty() && mesh->colors.empty());
  EXPECT_EQ(mesh->vertexCount(), made.vertexCount());
  EXPECT_EQ(mesh->indexCount(), made.indexCount());
  EXPECT_EQ(mesh->GetSubMesh(1).indexStart, made.GetSubMesh(1).indexStart);
  EXPECT_EQ(mesh->bounds().max, made.bounds().max);

  // Taken while the arrays are released, so copying has to produce them rather than copy the empty
  // ones.
  const Mesh copy = *mesh;  // a copy is made to be edited: it holds arrays and no recipe
  EXPECT_FALSE(copy.hasRecipe());
  EXPECT_EQ(copy.positions, made.positions);

  mesh->EnsureArrays();
  EXPECT_FALSE(mesh->arraysReleased());
  EXPECT_EQ(mesh->positions, made.positions);
  EXPECT_EQ(mesh->normals, made.normals);
  EXPECT_EQ(mesh->colors, made.colors);
  EXPECT_EQ(mesh->indices, made.indices);
  EXPECT_EQ(mesh->id(), id);
  EXPECT_EQ(mesh->version(), version) << "the same mesh: nothing to upload again";
  EXPECT_TRUE(mesh->hasRecipe());

  mesh->colors[0] = kBlue;
  // Writing to an element of the colour array goes unnoticed by the mesh; this call is what tells
  // it that the recipe no longer matches. Without it a release could throw the edit away.
  mesh->MarkChanged();
  EXPECT_FALSE(mesh->ReleaseArrays()) << "an edited mesh is not what its recipe makes";
  EXPECT_EQ(mesh->colors[0], kBlue);
  Mesh plain;
  plain.positions = {{0, 0, 0}};
  // With no recipe nothing could bring the arrays back, so the release is refused and the position
  // stays.
  EXPECT_FALSE(plain.ReleaseArrays());
  EXPECT_EQ(plain.positions.size(), 1u);
}

}  // namespace
}  // namespace sky
