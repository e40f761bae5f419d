#include "engine/render/program_cache.h"

#include "engine/log/log.h"
#include "engine/render/gl.h"

namespace sky {

GlProgram* ProgramCache::Build(const std::string& vertexStage, const std::string& fragmentStage, std::string& error) {
  auto key = std::make_pair(vertexStage, fragmentStage);
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second.get();
  auto program = GlProgram::Build(VertexStage(vertexStage, kGlEs), FragmentStage(fragmentStage, kGlEs), error, binaries_);
  GlProgram* raw = program.get();
  programs_[key] = std::move(program);
  return raw;
}

bool ProgramCache::Prepare(std::string& error) {
  // What a frame of play draws with: flat meshes, particles on the soft dot (and blob shadows,
  // which share it) and trails on the soft ribbon. The rest (the sky, textured meshes, particles
  // and trails, world text) are built when first asked for: each program held costs the driver
  // about a megabyte, and most scenes never ask. The sky is among them because the ground
  // usually covers the whole view, and then the sky is not drawn at all.
  static const std::pair<const char*, const char*> kPrograms[] = {
      {"mesh_flat", "flat"}, {"particle_round", "particle_dot"}, {"strip", "trail_soft"}};
  for (auto [vs, fs] : kPrograms)
    if (!Build(vs, fs, error)) return false;
  return true;
}

GlProgram* ProgramCache::Get(const std::string& vertexStage, const std::string& fragmentStage) {
  auto it = programs_.find({vertexStage, fragmentStage});
  if (it != programs_.end()) return it->second.get();
  std::string error;
  GlProgram* p = Build(vertexStage, fragmentStage, error);
  if (!p) Log::Error("render: " + error);
  return p;
}

}  // namespace sky
