#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/shader_sources.h"

namespace sky {

// Linked programs kept on disk between runs, so that a later start hands the driver its own
// binary instead of running the GLSL compiler (which, on a software driver, takes some
// milliseconds and several megabytes the first time). One file a program, named after its
// stages and holding a key of the sources and the driver: a changed shader or another driver
// misses, and the next store replaces the file. A driver that offers no binary format (WebGL)
// keeps nothing. Needs a current context.
class ProgramBinaries {
 public:
  // Keeps its files in `folder` (made when missing); empty keeps nothing.
  explicit ProgramBinaries(std::string folder);

  bool enabled() const { return enabled_; }
  // A program linked from the stored binary of these stages, or 0 when none is stored for
  // them or the driver refuses it.
  GLuint Load(const ShaderStage& vertex, const ShaderStage& fragment) const;
  // Stores a program just linked from these stages; false when it cannot (logged by nobody:
  // the next start compiles again).
  bool Store(const ShaderStage& vertex, const ShaderStage& fragment, GLuint program) const;

  // The file of a program, in the folder.
  std::string PathOf(const ShaderStage& vertex, const ShaderStage& fragment) const;

 private:
  uint64_t KeyOf(const ShaderStage& vertex, const ShaderStage& fragment) const;

  std::string folder_;
  std::string driver_;         // vendor, renderer and version, part of every key
  std::vector<GLint> formats_;  // the binary formats the driver reads
  bool enabled_ = false;
};

}  // namespace sky
