/*
 * Turns an authored JSON document into a Mesh. LoadMeshDescription fills a MeshDesc through the
 * reflected fields, checks its counts and face total, and reports faults to the LoadContext.
 * BuildInto then places the parts one by one through a MeshBuilder. The loaded mesh gives up its
 * arrays and keeps a recipe that runs BuildInto again on the same description. BuildMesh takes a
 * MeshDesc directly, without those checks or the recipe.
 */
#include "engine/render/mesh_description.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/mesh_builder.h"

namespace sky {

void TerrainBandDesc::Reflect(TypeBuilder<TerrainBandDesc>& t) {
  t.Field("height", &TerrainBandDesc::height).Field("color", &TerrainBandDesc::color);
}

void MeshPartDesc::Reflect(TypeBuilder<MeshPartDesc>& t) {
  // The ranges of the counts start at 0 because the smallest usable value depends on the shape;
  // CheckCounts applies that minimum once the whole part is read.
  t.Field("shape", &MeshPartDesc::shape, kFieldRequired)
      .Field("color", &MeshPartDesc::color)
      .Field("position", &MeshPartDesc::position)
      .Field("rotation", &MeshPartDesc::rotation)
      .Field("scale", &MeshPartDesc::scale)
      .Field("submesh", &MeshPartDesc::submesh, Range(0, kMaxSubmeshes - 1))
      .Field("mirrorX", &MeshPartDesc::mirrorX)
      .Field("segments", &MeshPartDesc::segments, Range(0, kMaxRoundSteps))
      .Field("rings", &MeshPartDesc::rings, Range(0, kMaxRoundSteps))
      .Field("topRadius", &MeshPartDesc::topRadius)
      .Field("cells", &MeshPartDesc::cells, Range(0, kMaxRoundSteps))
      .Field("height", &MeshPartDesc::height)
      .Field("noiseScale", &MeshPartDesc::noiseScale)
      .Field("seed", &MeshPartDesc::seed)
      .Field("edgeFalloff", &MeshPartDesc::edgeFalloff)
      .Field("jitter", &MeshPartDesc::jitter)
      .Field("dome", &MeshPartDesc::dome)
      .Field("bands", &MeshPartDesc::bands);
}

void MeshDesc::Reflect(TypeBuilder<MeshDesc>& t) { t.Field("parts", &MeshDesc::parts, kFieldRequired); }

namespace {

void AddPart(MeshBuilder& b, const MeshPartDesc& p, const glm::mat4& m) {
  switch (p.shape) {
    case MeshShape::Box: b.Box(m, p.color); break;
    case MeshShape::Wedge: b.Wedge(m, p.color); break;
    case MeshShape::Cylinder: b.Cylinder(m, p.color, p.segments); break;
    case MeshShape::Cone: b.Cone(m, p.color, p.segments, p.topRadius); break;
    case MeshShape::Sphere: b.Sphere(m, p.color, p.segments, p.rings); break;
    case MeshShape::Terrain: {
      TerrainParams tp;
      tp.cells = p.cells;
      tp.height = p.height;
      tp.noiseScale = p.noiseScale;
      tp.seed = p.seed;
      tp.edgeFalloff = p.edgeFalloff;
      tp.jitter = p.jitter;
      tp.dome = p.dome;
      for (auto& band : p.bands) tp.bands.push_back({band.height, band.color});
      b.Terrain(m, p.color, tp);
      break;
    }
  }
}

// Counts below which a shape cannot be built.
void CheckCounts(const MeshPartDesc& p, LoadContext& ctx) {
  // The scope puts the field's key on the path of the error, so a cylinder with 2 segments gets
  // "expected at least 3, got 2" at its own `segments`.
  auto atLeast = [&](const char* key, int value, int min) {
    if (value >= min) return;
    LoadContext::Scope s(ctx, key);
    ctx.Error("expected at least " + std::to_string(min) + ", got " + std::to_string(value));
  };
  // Only the counts a shape uses are checked: a box with 0 segments passes.
  if (p.shape == MeshShape::Cylinder || p.shape == MeshShape::Cone || p.shape == MeshShape::Sphere)
    atLeast("segments", p.segments, 3);
  if (p.shape == MeshShape::Sphere) atLeast("rings", p.rings, 2);
  if (p.shape == MeshShape::Terrain) atLeast("cells", p.cells, 1);
  atLeast("submesh", p.submesh, 0);
}

// Faces a part adds to the mesh (as MeshBuilder makes them), mirrored ones included.
int64_t FaceCount(const MeshPartDesc& p) {
  // Counts too low for a shape are raised to its minimum, so a faulty part cannot lower the total.
  // The sums are 64-bit because the number of parts has no limit here.
  const int64_t segments = std::max(3, p.segments), rings = std::max(2, p.rings), cells = std::max(1, p.cells);
  int64_t faces = 6;
  switch (p.shape) {
    case MeshShape::Box: faces = 6; break;
    case MeshShape::Wedge: faces = 5; break;
    case MeshShape::Cylinder:
    case MeshShape::Cone: faces = segments + 2; break;
    case MeshShape::Sphere: faces = segments * rings; break;
    // At 256 cells this gives 131072 + 1024 = 132096 faces, within the budget; mirrored it is
    // 264192, which is refused.
    case MeshShape::Terrain: faces = cells * cells * 2 + cells * 4; break;
  }
  return p.mirrorX ? faces * 2 : faces;
}

void BuildInto(Mesh& mesh, const MeshDesc& desc) {
  MeshBuilder b(mesh);
  for (const MeshPartDesc& p : desc.parts) {
    // Read right to left: scale, then rotate, then move. Unrotated, a box corner at x = 0.5 with
    // scale 2 and position 3 goes to 1, then to 4.
    glm::mat4 m = glm::translate(glm::mat4(1), p.position) * glm::mat4_cast(p.rotation);
    m = glm::scale(m, p.scale);
    b.SetSubMesh(p.submesh);
    AddPart(b, p, m);
    // The mirror stands left of `m`, so it reflects the part after placement: the corner at x = 4
    // lands at -4. On the right it would flip the part within its own place. Both copies go to the
    // same sub-mesh.
    if (p.mirrorX) AddPart(b, p, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)) * m);
  }
  b.Finish();
}

}  // namespace

std::shared_ptr<Mesh> BuildMesh(const MeshDesc& desc) {
  auto mesh = std::make_shared<Mesh>();
  BuildInto(*mesh, desc);
  return mesh;
}

std::shared_ptr<Mesh> LoadMeshDescription(const nlohmann::json& doc, LoadContext& ctx) {
  if (!doc.is_object()) {
    ctx.Error("expected a mesh description (an object with \"parts\"), got " + DescribeJson(doc));
    return nullptr;
  }
  // The context may already hold errors from elsewhere, so only a rise above this count makes the
  // load fail.
  const int before = ctx.errorCount();
  MeshDesc desc;
  RecordType<MeshDesc>().LoadFields(&desc, doc, ctx);
  // Counts are checked only when the fields loaded without errors, so that leftover defaults are
  // not judged as authored values.
  if (ctx.errorCount() == before) {
    LoadContext::Scope s(ctx, "parts");
    if (desc.parts.empty()) ctx.Error("expected at least one part");
    int64_t faces = 0;
    for (size_t i = 0; i < desc.parts.size(); ++i) {
      LoadContext::Scope si(ctx, i);
      CheckCounts(desc.parts[i], ctx);
      faces += FaceCount(desc.parts[i]);
    }
    // Reported after the loop, when the index scopes are gone, so the error points at `parts` as a
    // whole.
    if (faces > kMaxMeshFaces)
      ctx.Error("the parts make " + std::to_string(faces) + " faces, more than the " + std::to_string(kMaxMeshFaces) +
                " a mesh may have");
  }
  if (ctx.errorCount() != before) return nullptr;
  // Built once for its counts and bounds, then kept as its description only: most authored
  // meshes are not on screen at a time, and the renderer's copy is enough to draw the others.
  auto mesh = BuildMesh(desc);
  // The description is moved only now because BuildMesh above still reads it. Copies of the recipe
  // share this one description, and the mesh comes in as an argument, so the recipe does not keep
  // its own mesh alive.
  auto kept = std::make_shared<const MeshDesc>(std::move(desc));
  mesh->SetRecipe([kept](Mesh& m) { BuildInto(m, *kept); });
  mesh->ReleaseArrays();
  return mesh;
}

}  // namespace sky
