#pragma once
#include "engine/render/gl.h"
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/shader_sources.h"

namespace sky {

class ProgramBinaries;

// A linked GL program with its uniform locations looked up once. Needs a current context.
class GlProgram {
 public:
  // Null on failure, with `error` naming the stage file and quoting the compiler's log:
  // "lit.frag: failed to compile: 0:12(3): error: ...". With `binaries`, a program stored by
  // an earlier run is taken from there, and one compiled here is stored.
  static std::unique_ptr<GlProgram> Build(const ShaderStage& vertex, const ShaderStage& fragment, std::string& error,
                                          const ProgramBinaries* binaries = nullptr);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  const std::string& name() const { return name_; }  // "mesh.vert + lit.frag"
  void Use() const { glUseProgram(id_); }
  // -1 when the program does not use that uniform (setting it is then a no-op in GL).
  GLint Uniform(std::string_view name) const;

 private:
  GlProgram() = default;
  GLuint id_ = 0;
  std::string name_;
  mutable std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace sky
