#include "engine/render/program_binaries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/platform/file_io.h"

namespace sky {
namespace {

// "SKYPROG" and the layout's version, the key, the driver's format, the binary's length and a
// checksum of it, then the binary. The checksum catches a damaged file before the driver sees
// it: not every driver checks what glProgramBinary is handed.
constexpr char kMagic[8] = {'S', 'K', 'Y', 'P', 'R', 'O', 'G', '2'};
constexpr size_t kKeyAt = sizeof kMagic, kFormatAt = kKeyAt + 8, kLengthAt = kFormatAt + 4, kSumAt = kLengthAt + 4;
constexpr size_t kHeaderBytes = kSumAt + 8;
// Far above any program of ours (a few to some hundred kilobytes); a bound on what is read.
constexpr size_t kMaxFileBytes = size_t(16) << 20;

uint64_t Fnv1a(uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // A separator, so that "ab" + "c" and "a" + "bc" differ.
  h ^= 0xFF;
  h *= 1099511628211ull;
  return h;
}

uint64_t Checksum(std::string_view bytes) { return Fnv1a(14695981039346656037ull, bytes); }

// A refused binary leaves an error flag set; it is ours, not the next caller's.
void ClearGlErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

bool PlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '+'))
      return false;
  return true;
}

template <class T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

template <class T>
T Get(const std::string& in, size_t at) {
  T value;
  std::memcpy(&value, in.data() + at, sizeof(T));
  return value;
}

}  // namespace

ProgramBinaries::ProgramBinaries(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) return;
  formats_.resize(size_t(formats));
  glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats_.data());
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (!std::filesystem::is_directory(folder_, ec)) return;
  RemoveStaleTemporaries(folder_);
  driver_ = GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
  enabled_ = true;
}

uint64_t ProgramBinaries::KeyOf(const ShaderStage& vertex, const ShaderStage& fragment) const {
  uint64_t h = 14695981039346656037ull;
  h = Fnv1a(h, driver_);
  h = Fnv1a(h, vertex.source);
  return Fnv1a(h, fragment.source);
}

std::string ProgramBinaries::PathOf(const ShaderStage& vertex, const ShaderStage& fragment) const {
  std::string name = vertex.name + "+" + fragment.name;
  if (!PlainName(name)) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(0, name)));
    name = hex;
  }
  return folder_ + "/" + name + ".bin";
}

GLuint ProgramBinaries::Load(const ShaderStage& vertex, const ShaderStage& fragment) const {
  if (!enabled_) return 0;
  std::string file, reason;
  if (!ReadRegularFile(PathOf(vertex, fragment), kMaxFileBytes, file, reason)) return 0;
  if (file.size() < kHeaderBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return 0;
  // Another driver's or other sources' program, a format this driver does not read, a length
  // that is not the file's or a damaged binary: the caller compiles, and the store replaces it.
  if (Get<uint64_t>(file, kKeyAt) != KeyOf(vertex, fragment)) return 0;
  const auto format = GLint(Get<uint32_t>(file, kFormatAt));
  if (std::find(formats_.begin(), formats_.end(), format) == formats_.end()) return 0;
  const uint32_t length = Get<uint32_t>(file, kLengthAt);
  if (length == 0 || file.size() - kHeaderBytes != length) return 0;
  const std::string_view binary(file.data() + kHeaderBytes, length);
  if (Get<uint64_t>(file, kSumAt) != Checksum(binary)) return 0;
  const GLuint program = glCreateProgram();
  glProgramBinary(program, GLenum(format), binary.data(), GLsizei(length));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    // Another build of the same driver, or a binary it finds wrong in some other way.
    glDeleteProgram(program);
    ClearGlErrors();
    return 0;
  }
  return program;
}

bool ProgramBinaries::Store(const ShaderStage& vertex, const ShaderStage& fragment, GLuint program) const {
  if (!enabled_) return false;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || size_t(length) > kMaxFileBytes - kHeaderBytes) return false;
  std::vector<char> binary(static_cast<size_t>(length));
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0 || written > length) {
    ClearGlErrors();
    return false;
  }
  const std::string_view bytes(binary.data(), size_t(written));
  std::string file(kMagic, sizeof kMagic);
  Put<uint64_t>(file, KeyOf(vertex, fragment));
  Put<uint32_t>(file, uint32_t(format));
  Put<uint32_t>(file, uint32_t(written));
  Put<uint64_t>(file, Checksum(bytes));
  file.append(bytes);
  std::string error;
  return WriteFileAtomic(PathOf(vertex, fragment), file, error);
}

}  // namespace sky
