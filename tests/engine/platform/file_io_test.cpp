#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace sky {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  FileIo() {
    std::string pattern = (fs::temp_directory_path() / "skyswarm-file-io-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  ~FileIo() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  size_t EntryCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }

  fs::path dir;
  std::string error;
};

TEST_F(FileIo, WrittenBytesReadBackExactlyAndReplaceTheOldFile) {
  const std::string first("{\"coins\": 3}\n\0binary\xff", 22);
  ASSERT_TRUE(WriteFileAtomic(Path("save.json"), first, error)) << error;
  std::string back;
  ASSERT_TRUE(ReadFile(Path("save.json"), back, error)) << error;
  EXPECT_EQ(back, first);

  ASSERT_TRUE(WriteFileAtomic(Path("save.json"), "short", error)) << error;
  ASSERT_TRUE(ReadFile(Path("save.json"), back, error)) << error;
  EXPECT_EQ(back, "short");
  EXPECT_EQ(EntryCount(), 1u) << "no temporary file is left behind";

  ASSERT_TRUE(WriteFileAtomic(Path("empty"), "", error)) << error;
  ASSERT_TRUE(ReadFile(Path("empty"), back, error)) << error;
  EXPECT_EQ(back, "");
}

TEST_F(FileIo, AFailedWriteLeavesTheOldFileIntact) {
  ASSERT_TRUE(WriteFileAtomic(Path("save.json"), "old", error)) << error;

  // A file-size limit makes the write fail part-way, as a full disk would.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tiny = saved;
  tiny.rlim_cur = 4;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool ok = WriteFileAtomic(Path("save.json"), "a much longer new record", error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot write '" + Path("save.json") + "'"), std::string::npos) << error;
  std::string back;
  ASSERT_TRUE(ReadFile(Path("save.json"), back, error)) << error;
  EXPECT_EQ(back, "old");
  EXPECT_EQ(EntryCount(), 1u) << "the temporary file is removed";
}

TEST_F(FileIo, MissingPlacesAreReportedNotInvented) {
  EXPECT_FALSE(WriteFileAtomic(Path("no/such/folder/save.json"), "x", error));
  EXPECT_NE(error.find(Path("no/such/folder/save.json")), std::string::npos) << error;
  std::string back = "unchanged";
  EXPECT_FALSE(ReadFile(Path("missing.json"), back, error));
  EXPECT_NE(error.find("cannot open '" + Path("missing.json") + "'"), std::string::npos) << error;
  EXPECT_FALSE(ReadFile(dir.string(), back, error)) << "a folder is not a file";
  EXPECT_EQ(back, "unchanged");
}

std::vector<std::string> g_written;

TEST_F(FileIo, TheWrittenHookHearsOfEachFileInPlaceAndOfNoFailure) {
  g_written.clear();
  SetFileWrittenHook([](const std::string& path) { g_written.push_back(path); });
  EXPECT_TRUE(WriteFileAtomic(Path("save.json"), "a", error)) << error;
  EXPECT_FALSE(WriteFileAtomic(Path("no/such/folder/save.json"), "b", error));
  EXPECT_TRUE(WriteFileAtomic(Path("prefs.json"), "c", error)) << error;
  SetFileWrittenHook(nullptr);
  EXPECT_TRUE(WriteFileAtomic(Path("save.json"), "d", error)) << error;
  EXPECT_EQ(g_written, (std::vector<std::string>{Path("save.json"), Path("prefs.json")}));
}

}  // namespace
}  // namespace sky
