// libFuzzer harness over the whole asset load: each input is a small assets folder, written to a
// scratch folder and loaded by the asset database with every loader and type the program has.
//
// An input holds files one after the other, each opened by a line "=== <path>" where <path> is
// relative to the assets root ("defs/core.json"); text before the first such line is ignored.
// Paths other than plain names of letters, digits, '_', '-' and '.' separated by '/' are
// skipped, so an input cannot write outside its folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/game_types.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/engine_loaders.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "toolkit/toolkit_types.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFiles = 64;
constexpr int kMaxPathParts = 6;

fs::path g_root;

bool SafeRelativePath(std::string_view p) {
  if (p.empty() || p.size() > 200 || !p.ends_with(".json")) return false;
  int parts = 0;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    const std::string_view part = p.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || ++parts > kMaxPathParts) return false;
    for (char c : part)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    start = end + 1;
  }
  return true;
}

void WriteFile(const std::string& rel, std::string_view text) {
  if (!SafeRelativePath(rel)) return;
  const fs::path path = g_root / rel;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

void WriteInput(std::string_view input) {
  constexpr std::string_view kMark = "=== ";
  size_t at = input.starts_with(kMark) ? 0 : input.find("\n=== ");
  size_t files = 0;
  while (at != std::string_view::npos && files < kMaxFiles) {
    if (input[at] == '\n') ++at;
    const size_t lineEnd = input.find('\n', at);
    const std::string path(input.substr(at + kMark.size(), (lineEnd == std::string_view::npos ? input.size() : lineEnd) -
                                                               at - kMark.size()));
    if (lineEnd == std::string_view::npos) break;
    const size_t next = input.find("\n=== ", lineEnd);
    const size_t bodyEnd = next == std::string_view::npos ? input.size() : next;
    WriteFile(path, input.substr(lineEnd + 1, bodyEnd - lineEnd - 1));
    ++files;
    at = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sky::RegisterEngineTypes(sky::TypeRegistry::Global());
  sky::RegisterToolkitTypes(sky::TypeRegistry::Global());
  sky::RegisterGameTypes(sky::TypeRegistry::Global());
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "skyswarm-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  g_root = pattern;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(g_root, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(g_root, ec)) fs::remove_all(entry.path(), ec);
  WriteInput(std::string_view(reinterpret_cast<const char*>(data), size));

  sky::LogCapture quiet;  // what the loaders log is not the fuzzer's business
  sky::AssetDatabase db(g_root.string());
  sky::AddEngineLoaders(db);
  db.LoadAll();
  return 0;
}
