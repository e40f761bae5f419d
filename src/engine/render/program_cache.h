#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/gl_program.h"

namespace sky {

// Programs by (vertex stage, fragment stage), built on first use. A program that fails to
// build is reported once (log error naming the stage file and the reason) and then skipped.
class ProgramCache {
 public:
  // Where programs are taken from and stored between runs; null (the default) compiles each.
  void SetBinaries(const ProgramBinaries* binaries) { binaries_ = binaries; }
  // Builds the programs a frame of play needs; false with the first fault.
  bool Prepare(std::string& error);
  GlProgram* Get(const std::string& vertexStage, const std::string& fragmentStage);

 private:
  GlProgram* Build(const std::string& vertexStage, const std::string& fragmentStage, std::string& error);
  std::map<std::pair<std::string, std::string>, std::unique_ptr<GlProgram>> programs_;
  const ProgramBinaries* binaries_ = nullptr;
};

}  // namespace sky
