/*
 * Exercises the functions that read, map and replace files, using real files, pipes, links and
 * limits in a temporary folder. The writes are checked for being all or nothing: the new bytes are
 * in place, or the old file is intact and no temporary is left beside it. Refusals are checked by
 * their message as well as their result, and outputs given to a failed read must keep their
 * content.
 */
#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder, removed with all it holds afterwards. The tests share no files,
// so a count of entries sees the test's own files alone.
class FileIo : public ::testing::Test {
 protected:
  FileIo() {
    std::string pattern = (fs::temp_directory_path() / "skyswarm-file-io-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  ~FileIo() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // Hidden names are counted too, so a temporary left behind under a dot name is noticed.
  size_t EntryCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }

  fs::path dir;
  std::string error;
};

TEST_F(FileIo, WrittenBytesReadBackExactlyAndReplaceTheOldFile) {
  // The length is given because construction from a plain C string would stop at the zero byte
  // after the newline. The 22 bytes include the literal's own closing zero.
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
  // Just the soft limit is lowered, since an ordinary process may raise it again up to the hard
  // one.
  rlimit tiny = saved;
  tiny.rlim_cur = 4;
  // Going over the limit sends SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write return an error instead, so this has to come before the limit is set.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool ok = WriteFileAtomic(Path("save.json"), "a much longer new record", error);
  // Put back before the checks, because the limit holds for the whole process, including any file
  // the test run itself writes.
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
  // A marker that shows whether a failed read touched its output.
  std::string back = "unchanged";
  EXPECT_FALSE(ReadFile(Path("missing.json"), back, error));
  EXPECT_NE(error.find("cannot open '" + Path("missing.json") + "'"), std::string::npos) << error;
  EXPECT_FALSE(ReadFile(dir.string(), back, error)) << "a folder is not a file";
  EXPECT_EQ(back, "unchanged");
}

// The writer replaces regular files only: what a path names otherwise stays as it was.
TEST_F(FileIo, RefusesToReplaceWhatIsNotAWritableRegularFile) {
  std::ofstream(Path("real.json")) << "real";
  fs::create_symlink(Path("real.json"), Path("link.json"));
  fs::create_directory(Path("folder.json"));
  ::mkfifo(Path("pipe.json").c_str(), 0644);
  std::ofstream(Path("locked.json")) << "locked";
  // Renaming over a file asks for write permission on the folder, not on the file, so the system
  // would not refuse this one by itself.
  fs::permissions(Path("locked.json"), fs::perms::owner_read | fs::perms::group_read);
  const bool device = ::mknod(Path("null.json").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {{"link.json", "not a regular file (a symbolic link)"},
                        {"folder.json", "not a regular file (a folder)"},
                        {"pipe.json", "not a regular file (a FIFO)"},
                        {"locked.json", "the file is read-only"},
                        {"null.json", "not a regular file (a device)"}};
  for (const Case& c : cases) {
    if (std::string(c.name) == "null.json" && !device) continue;  // only root makes device nodes
    EXPECT_FALSE(WriteFileAtomic(Path(c.name), "new", error)) << c.name;
    EXPECT_EQ(error, "cannot replace '" + Path(c.name) + "': " + c.reason);
  }
  // The link must still be a link and its target must keep its bytes: neither following it nor
  // replacing it is allowed.
  EXPECT_TRUE(fs::is_symlink(Path("link.json")));
  EXPECT_TRUE(fs::is_fifo(Path("pipe.json")));
  std::string back;
  ASSERT_TRUE(ReadFile(Path("real.json"), back, error)) << error;
  EXPECT_EQ(back, "real");
  ASSERT_TRUE(ReadFile(Path("locked.json"), back, error)) << error;
  EXPECT_EQ(back, "locked");
  if (device) {
    EXPECT_TRUE(fs::is_character_file(Path("null.json")));
  }
}

TEST_F(FileIo, KeepsTheOldModeAndTakesTheLongestLegalName) {
  std::ofstream(Path("save.json")) << "old";
  // Access for the owner alone differs from the usual mode of a new file, so a replacement that
  // did not carry the old mode over would show.
  fs::permissions(Path("save.json"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomic(Path("save.json"), "new", error)) << error;
  EXPECT_EQ(fs::status(Path("save.json")).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // 255 bytes is the usual limit for one file name on Linux. A temporary named by adding to the
  // target's name would go over it.
  const std::string longest(255, 'n');
  ASSERT_TRUE(WriteFileAtomic(Path(longest), "x", error)) << error;
  std::string back;
  ASSERT_TRUE(ReadFile(Path(longest), back, error)) << error;
  EXPECT_EQ(back, "x");
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FileIo, TemporariesOfAKilledWriteGoAtTheNextStart) {
  ASSERT_TRUE(WriteFileAtomic(Path("save.json"), "kept", error)) << error;
  // This suffix has six characters and the next one seven; the clean-up is expected to tell them
  // apart and leave the second file alone.
  std::ofstream(Path(".skyswarm-tmp-a1B2c3")) << "half a record";
  std::ofstream(Path(".skyswarm-tmp-notours")) << "not a temporary of ours";
  ASSERT_TRUE(MakeDataFolder(dir.string(), error)) << error;
  EXPECT_FALSE(fs::exists(Path(".skyswarm-tmp-a1B2c3")));
  EXPECT_TRUE(fs::exists(Path(".skyswarm-tmp-notours")));
  EXPECT_TRUE(fs::exists(Path("save.json")));
}

TEST_F(FileIo, ReadsOnlyBoundedRegularFiles) {
  ::mkfifo(Path("pipe").c_str(), 0644);  // opening it would block until a writer came
  // One byte over the limit of 100 used below. The same file is read with a limit of 101 at the
  // end, so the limit itself is still allowed.
  std::ofstream(Path("big")) << std::string(101, 'x');
  fs::create_symlink(Path("nothing"), Path("dangling"));
  std::string back = "unchanged";
  EXPECT_FALSE(ReadFile(Path("pipe"), back, error));
  EXPECT_EQ(error, "cannot read '" + Path("pipe") + "': not a regular file (a FIFO)");
  EXPECT_FALSE(ReadFile(Path("big"), back, error, 100));
  EXPECT_EQ(error, "cannot read '" + Path("big") + "': larger than the limit of 100 bytes (101 bytes)");
  EXPECT_FALSE(ReadFile(Path("dangling"), back, error));
  EXPECT_EQ(error, "cannot read '" + Path("dangling") + "': not a regular file (a symbolic link that leads nowhere)");
  EXPECT_EQ(back, "unchanged");
  ASSERT_TRUE(ReadFile(Path("big"), back, error, 101)) << error;
  EXPECT_EQ(back.size(), 101u);
}

TEST_F(FileIo, AMappedFileHoldsTheFilesBytesAndIsRefusedWhereAReadIs) {
  const std::string binary("glyf\0\xff\x01tables", 14);
  ASSERT_TRUE(WriteFileAtomic(Path("font.ttf"), binary, error)) << error;
  ASSERT_TRUE(WriteFileAtomic(Path("empty"), "", error)) << error;
  std::ofstream(Path("big")) << std::string(101, 'x');
  ::mkfifo(Path("pipe").c_str(), 0644);
  MappedFile file;
  ASSERT_TRUE(MapFile(Path("font.ttf"), file, error)) << error;
  EXPECT_EQ(file.bytes(), binary);
  // Mapping zero bytes is an error for mmap, yet an empty file must succeed here and give empty
  // bytes. The call reuses the object that held the font, whose bytes must be gone.
  ASSERT_TRUE(MapFile(Path("empty"), file, error)) << error;
  EXPECT_TRUE(file.bytes().empty());
  for (const char* name : {"pipe", "missing", "big"}) {
    SCOPED_TRACE(name);
    std::string mapError, readError, back;
    EXPECT_FALSE(MapFile(Path(name), file, mapError, 100));
    EXPECT_FALSE(ReadFile(Path(name), back, readError, 100));
    // Comparing the two messages ties mapping to reading, so a refusal reworded or added in one of
    // them must be matched in the other.
    EXPECT_EQ(mapError, readError);
    EXPECT_TRUE(file.bytes().empty());
  }
}

// Global so that the hook, a lambda without captures, can reach it. It outlives the test, which
// therefore clears it first.
std::vector<std::string> g_written;

TEST_F(FileIo, TheWrittenHookHearsOfEachFileInPlaceAndOfNoFailure) {
  g_written.clear();
  SetFileWrittenHook([](const std::string& path) { g_written.push_back(path); });
  EXPECT_TRUE(WriteFileAtomic(Path("save.json"), "a", error)) << error;
  EXPECT_FALSE(WriteFileAtomic(Path("no/such/folder/save.json"), "b", error));
  EXPECT_TRUE(WriteFileAtomic(Path("prefs.json"), "c", error)) << error;
  // Takes the hook off again for the tests that follow. The write after it succeeds but must not
  // be listed, and neither must the failed one, so two paths remain.
  SetFileWrittenHook(nullptr);
  EXPECT_TRUE(WriteFileAtomic(Path("save.json"), "d", error)) << error;
  EXPECT_EQ(g_written, (std::vector<std::string>{Path("save.json"), Path("prefs.json")}));
}

}  // namespace
}  // namespace sky
