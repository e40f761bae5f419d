/*
 * Builds a linked program from two shader stages, first trying a stored binary when a store is
 * enabled, otherwise compiling, linking and storing the result. Failures return null with the
 * reason in the error string and release the GL objects made so far. Uniform locations are then
 * cached by name for the program's lifetime.
 */
#include "engine/render/gl_program.h"

#include <vector>

#include "engine/render/program_binaries.h"

namespace sky {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating zero, so a length of 1 is an empty log.
  if (length <= 1) return "no log";
  std::vector<char> text(size_t(length) + 1, '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  std::string log(text.data());
  while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
  return log;
}

GLuint Compile(GLenum kind, const ShaderStage& stage, std::string& error) {
  if (stage.source.empty()) {
    error = (stage.name.empty() ? std::string("shader stage") : stage.name) + ": no such stage";
    return 0;
  }
  GLuint s = glCreateShader(kind);
  const char* text = stage.source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = stage.name + ": failed to compile: " + InfoLog(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const ShaderStage& vertex, const ShaderStage& fragment, std::string& error,
                                            const ProgramBinaries* binaries) {
  const bool keep = binaries && binaries->enabled();
  if (keep) {
    if (GLuint stored = binaries->Load(vertex, fragment)) {
      auto program = std::unique_ptr<GlProgram>(new GlProgram());
      program->name_ = vertex.name + " + " + fragment.name;
      // The program takes ownership of the stored id, and its destructor deletes it.
      program->id_ = stored;
      return program;
    }
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return nullptr;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  auto program = std::unique_ptr<GlProgram>(new GlProgram());
  program->name_ = vertex.name + " + " + fragment.name;
  program->id_ = glCreateProgram();
  glAttachShader(program->id_, vs);
  glAttachShader(program->id_, fs);
  // The hint takes effect at link time, so it has to be set before linking.
  if (keep) glProgramParameteri(program->id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program->id_);
  // Attached shaders are only marked for deletion here, and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program->id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = program->name_ + ": failed to link: " + InfoLog(program->id_, true);
    // Leaving drops the unique_ptr, whose destructor deletes the unlinked program.
    return nullptr;
  }
  if (keep) binaries->Store(vertex, fragment, program->id_);
  return program;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GLint GlProgram::Uniform(std::string_view name) const {
  auto it = uniforms_.find(std::string(name));
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, std::string(name).c_str());
  // A location of -1 is cached too, so an absent uniform is looked up in GL only once.
  uniforms_.emplace(std::string(name), loc);
  return loc;
}

}  // namespace sky
