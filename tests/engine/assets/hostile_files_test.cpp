// Broken and hostile asset folders: each is refused with its file, pointer and reason, and none
// crashes, hangs or takes unbounded memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/asset_check.h"
#include "engine/assets/engine_loaders.h"
#include "support/scratch_assets.h"
#include "support/test_world.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// "file pointer: message" with the scratch root cut from the file and the message.
std::vector<std::string> FaultLines(const test::ScratchAssets& scratch) {
  // A fresh database for each call, so no fault carries over from an earlier load. The loaders
  // have to be added before LoadAll.
  AssetDatabase db(scratch.root.string());
  AddEngineLoaders(db);
  db.LoadAll();
  std::vector<std::string> out;
  const std::string root = scratch.root.string();
  for (const AssetError& e : db.errors()) {
    std::string line = e.ToString();
    // Replaces every occurrence, as the path can also appear inside a message. The loop ends
    // because "<root>" does not contain the path it replaces.
    for (size_t at; (at = line.find(root)) != std::string::npos;) line.replace(at, root.size(), "<root>");
    // Drops the 7 characters of a leading "<root>/", so "<root>/templates/t.json /scale: ..."
    // becomes "templates/t.json /scale: ...". An occurrence further along the line keeps its
    // "<root>".
    if (line.rfind("<root>/", 0) == 0) line = line.substr(7);
    out.push_back(line);
  }
  return out;
}

// Nested(2) gives {"children": [{"children": [{}]}]}. Each level adds an array and an object, so
// the limit of 256 is passed after 128 of them: the outer object is level 1 and the object at 128
// times "/children/0" is level 257.
std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// Pointer("/0", 3) gives "/0/0/0". In the definition case the object is level 1 and the "levels"
// array level 2, so 255 further steps lead to level 257, the first one refused.
std::string Pointer(const std::string& token, int repeat) {
  std::string out;
  for (int i = 0; i < repeat; ++i) out += token;
  return out;
}

struct HostileCase {
  const char* label;
  // Fills the scratch folder before the database reads it. It is a function because links, FIFOs
  // and device nodes cannot be described as a path and a text.
  std::function<void(const test::ScratchAssets&)> make;
  // The first fault; a trailing '*' matches any rest of the line.
  std::string expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of HostileCase. A
// failing case then shows its label instead of a dump of the struct's bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.label; }

class HostileFiles : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFiles, AreRefusedWithFilePointerAndReason) {
  test::ScratchAssets scratch("skyswarm_hostile");
  // A valid file that also creates templates/, where the cases calling create_symlink, mkfifo or
  // mknod place their entries. It must add no fault of its own, as the first line is the one
  // compared.
  scratch.Write("templates/ok.json", "{}");
  GetParam().make(scratch);
  const std::vector<std::string> faults = FaultLines(scratch);
  // Stops the test here because faults[0] is read below.
  ASSERT_FALSE(faults.empty()) << "no fault";
  const std::string& expected = GetParam().expected;
  // "templates/chain*" compares the first 15 characters and ignores the rest. `expected` must not
  // be empty, since back() needs a last character.
  if (expected.back() == '*')
    EXPECT_EQ(faults[0].substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1)) << faults[0];
  else
    EXPECT_EQ(faults[0], expected);
}

// The lambda holds copies of both strings: the cases are built when the tests are registered and
// run later, when the parameters of this function are gone.
auto WriteText(std::string rel, std::string text) {
  return [rel, text](const test::ScratchAssets& s) { s.Write(rel, text); };
}

// Each row is one test, named by the lambda at the end. GoogleTest requires such names to be
// unique and made of letters, digits and underscores, which binds the labels too. Several rows sit
// just past a limit: the big file is "{}" plus kMaxAssetFileBytes - 1 spaces, one byte over, and
// the long text has 10001 bytes where 10000 are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFiles,
    ::testing::Values(
        // Numbers beyond double range are a parse fault of their own kind.
        HostileCase{"number_beyond_double", WriteText("templates/t.json", R"({"position": [0, 1e400, 0]})"),
                    "templates/t.json /: invalid JSON: [json.exception.out_of_range.406] number overflow parsing "
                    "'1e400'"},
        HostileCase{"negative_number_beyond_double", WriteText("defs/d.json", R"({"$type": "ItemDef", "x": -1e400})"),
                    "defs/d.json /: invalid JSON: [json.exception.out_of_range.406] *"},
        HostileCase{"symlink_loop",
                    [](const test::ScratchAssets& s) { fs::create_symlink("loop.json", s.root / "templates/loop.json"); },
                    "templates/loop.json /: cannot read: Too many levels of symbolic links"},
        HostileCase{"deep_children_in_one_file", WriteText("templates/deep.json", Nested(50000)),
                    "templates/deep.json " + Pointer("/children/0", 128) + ": nested deeper than 256 levels"},
        HostileCase{"deep_lists_in_a_definition",
                    WriteText("defs/deep.json", R"({"$type": "ItemDef", "levels": )" + std::string(300, '[') +
                                                    std::string(300, ']') + "}"),
                    "defs/deep.json /levels" + Pointer("/0", 255) + ": nested deeper than 256 levels"},
        HostileCase{"templates_instantiating_one_another_too_deep",
                    [](const test::ScratchAssets& s) {
                      // Each file is shallow by itself; the depth comes from following the
                      // references, chain0 to chain1 and so on. The expected line ends in '*', so
                      // any file of the chain may be the one that reports.
                      for (int i = 0; i < 200; ++i)
                        s.Write("templates/chain" + std::to_string(i) + ".json",
                                R"({"children": [{"template": "templates/chain)" + std::to_string(i + 1) + R"("}]})");
                    },
                    "templates/chain*"},
        HostileCase{"file_above_the_size_bound",
                    WriteText("templates/big.json", "{}" + std::string(AssetDatabase::kMaxAssetFileBytes - 1, ' ')),
                    "templates/big.json /: larger than the limit of 8388608 bytes (8388609 bytes)"},
        HostileCase{"float_beyond_float_range", WriteText("templates/t.json", R"({"position": [0, 1e300, 0]})"),
                    "templates/t.json /position/1: expected a number within the range of a 32-bit float, got 1e+300"},
        HostileCase{"uniform_scale_beyond_float_range", WriteText("templates/t.json", R"({"scale": -1e39})"),
                    "templates/t.json /scale: expected a number within the range of a 32-bit float, got -1e+39"},
        HostileCase{"component_float_beyond_float_range",
                    WriteText("templates/t.json", R"({"components": [{"$type": "Light", "intensity": 4e38}]})"),
                    "templates/t.json /components/0/intensity: expected a number within the range of a 32-bit float, "
                    "got 4e+38"},
        HostileCase{"colour_component_beyond_float_range",
                    WriteText("templates/t.json", R"({"components": [{"$type": "Light", "color": [1, 1, 1e300]}]})"),
                    "templates/t.json /components/0/color/2: expected a number within the range of a 32-bit float, "
                    "got 1e+300"},
        HostileCase{"integer_that_does_not_fit",
                    WriteText("meshes/m.json", R"({"parts": [{"shape": "Box", "submesh": 4294967296}]})"),
                    "meshes/m.json /parts/0/submesh: expected an integer between -2147483648 and 2147483647, got "
                    "4294967296"},
        HostileCase{"repeated_key", WriteText("templates/t.json", R"({"name": "a", "active": true, "name": "b"})"),
                    "templates/t.json /name: duplicate key \"name\""},
        HostileCase{"repeated_key_deep_inside",
                    WriteText("templates/t.json", R"({"children": [{}, {"components": [{"$type": "Light",
                                                     "intensity": 1, "intensity": 2}]}]})"),
                    "templates/t.json /children/1/components/0/intensity: duplicate key \"intensity\""},
        HostileCase{"record_id_taken_by_a_file",
                    [](const test::ScratchAssets& s) {
                      // A record's id is the path of its file without the extension plus its key,
                      // here "defs/items/gun", the same id that the second file gets from its own
                      // path. The fault is placed on the record and names the file that holds the
                      // id.
                      s.Write("defs/items.json", R"({"$type": "ItemDef", "$records": {"gun": {}}})");
                      s.Write("defs/items/gun.json", R"({"$type": "ItemDef"})");
                    },
                    "defs/items.json /$records/gun: the definition id \"defs/items/gun\" is already taken by "
                    "<root>/defs/items/gun.json /"},
        HostileCase{"mesh_submesh_count", WriteText("meshes/m.json", R"({"parts": [{"shape": "Box", "submesh": 2147483647}]})"),
                    "meshes/m.json /parts/0/submesh: expected an integer between 0 and 7, got 2147483647"},
        HostileCase{"mesh_sphere_segments",
                    WriteText("meshes/m.json", R"({"parts": [{"shape": "Sphere", "segments": 100000, "rings": 8}]})"),
                    "meshes/m.json /parts/0/segments: expected an integer between 0 and 256, got 100000"},
        HostileCase{"mesh_sphere_rings",
                    WriteText("meshes/m.json", R"({"parts": [{"shape": "Sphere", "rings": 100000}]})"),
                    "meshes/m.json /parts/0/rings: expected an integer between 0 and 256, got 100000"},
        HostileCase{"mesh_terrain_cells", WriteText("meshes/m.json", R"({"parts": [{"shape": "Terrain", "cells": 100000}]})"),
                    "meshes/m.json /parts/0/cells: expected an integer between 0 and 256, got 100000"},
        HostileCase{"mesh_face_budget",
                    WriteText("meshes/m.json", R"({"parts": [{"shape": "Sphere", "segments": 256, "rings": 256,
                                                              "mirrorX": true}, {"shape": "Box"},
                                                             {"shape": "Sphere", "segments": 256, "rings": 256},
                                                             {"shape": "Terrain", "cells": 64}]})"),
                    "meshes/m.json /parts: the parts make 205062 faces, more than the 200000 a mesh may have"},
        HostileCase{"particle_counts",
                    WriteText("templates/t.json", R"({"components": [{"$type": "ParticleSystem",
                                                     "bursts": [{"count": 5, "cycles": 2000000000}]}]})"),
                    "templates/t.json /components/0/bursts/0/cycles: expected an integer between 0 and 10000, got "
                    "2000000000"},
        HostileCase{"fixed_step_that_never_ends_a_frame",
                    WriteText("templates/t.json", R"({"components": [{"$type": "TimeSettings", "fixedDeltaTime": 1e-9}]})"),
                    "templates/t.json /components/0/fixedDeltaTime: expected a number between 0.001 and 1, got 1e-09"},
        HostileCase{"pool_preload_count",
                    WriteText("templates/t.json", R"({"components": [{"$type": "PoolsManager",
                                                     "preloadPrefabs": [{"preloadCount": 100000000}]}]})"),
                    "templates/t.json /components/0/preloadPrefabs/0/preloadCount: expected an integer between 0 and "
                    "10000, got 100000000"},
        HostileCase{"sprite_sheet_larger_than_its_atlas",
                    [](const test::ScratchAssets& s) {
                      // Rasterised in full, these would take 32 GB before the packing found out.
                      std::string sheet = "{";
                      // A 4096x4096 atlas has room for 4 * 4 = 16 sprites of 1024x1024, far fewer
                      // than these 2000. The comma goes before each entry but the first, which
                      // keeps the JSON valid.
                      for (int i = 0; i < 2000; ++i)
                        sheet += (i ? "," : "") + std::string("\"s") + std::to_string(i) + R"(": {"size": [1024, 1024]})";
                      s.Write("sprites/big.json", sheet + "}");
                    },
                    "sprites/big.json /: the sprites of this sheet do not fit in a 4096x4096 atlas; split the sheet"},
        HostileCase{"text_too_long",
                    WriteText("templates/t.json", R"({"components": [{"$type": "WorldText", "text": ")" +
                                                      std::string(10001, 'x') + R"("}]})"),
                    "templates/t.json /components/0/text: expected a text of 0 to 10000 bytes, got 10001"},
        HostileCase{"folder_named_like_a_file",
                    [](const test::ScratchAssets& s) { fs::create_directories(s.root / "templates/odd.json"); },
                    "templates/odd.json /: not a regular file (a folder)"},
        HostileCase{"fifo",
                    [](const test::ScratchAssets& s) { ::mkfifo((s.root / "templates/pipe.json").c_str(), 0644); },
                    "templates/pipe.json /: not a regular file (a FIFO)"},
        HostileCase{"dangling_symlink",
                    [](const test::ScratchAssets& s) { fs::create_symlink("gone.json", s.root / "templates/gone2.json"); },
                    "templates/gone2.json /: not a regular file (a symbolic link that leads nowhere)"},
        HostileCase{"device",
                    [](const test::ScratchAssets& s) {
                      // Only root may make device nodes; elsewhere a link to one shows the same.
                      const fs::path p = s.root / "templates/dev.json";
                      // mknod fails without the privilege, and the link then takes its place under
                      // the same name. Both lead to a character device, so one expected line
                      // covers both.
                      if (::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) fs::create_symlink("/dev/null", p);
                    },
                    "templates/dev.json /: not a regular file (a device)"}),
    [](const auto& info) { return std::string(info.param.label); });

// Integers are range-checked against their own type: a value past it is refused, not wrapped to
// the type or saturated at its largest value.
TEST(HostileNumbers, IntegersThatDoNotFitTheirTypeAreRefused) {
  // Calls the field loaders directly, with no database or file behind them. The errors collect in
  // one list, in call order.
  std::vector<AssetError> errors;
  LoadContext ctx("f.json", &errors);
  // Both variables start at 7 so that a refused value can be told from one that was wrapped,
  // saturated or set to zero.
  int64_t wide = 7;
  // 2^63, one more than the largest int64_t.
  FieldTraits<int64_t>::Load(wide, nlohmann::json::parse("9223372036854775808"), ctx);
  int32_t narrow = 7;
  // One less than the smallest int32_t.
  FieldTraits<int32_t>::Load(narrow, nlohmann::json::parse("-2147483649"), ctx);
  // The parser yields a floating-point number here, so the message says that an integer was
  // expected and gives no range.
  FieldTraits<int32_t>::Load(narrow, nlohmann::json::parse("1e300"), ctx);
  EXPECT_EQ(wide, 7);
  EXPECT_EQ(narrow, 7);
  // The count is asserted before the list is indexed.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].message,
            "expected an integer between -9223372036854775808 and 9223372036854775807, got 9223372036854775808");
  EXPECT_EQ(errors[1].message, "expected an integer between -2147483648 and 2147483647, got -2147483649");
  EXPECT_EQ(errors[2].message, "expected an integer, got 1e+300");
}

TEST(HostileFolders, AnEmptyOrMissingAssetsFolderIsAFault) {
  test::ScratchAssets scratch("skyswarm_hostile");
  // The folder exists and has a subfolder but holds no JSON file, which has to be a fault and not
  // a successful load of nothing.
  fs::create_directories(scratch.root / "defs");
  EXPECT_EQ(FaultLines(scratch), std::vector<std::string>{"<root> /: no asset files (*.json) in the assets folder"});
  // CheckAssets runs between the two calls so that what it prints to stderr stays out of the test
  // output; the captured text is dropped. A capture has to be ended before another can start.
  testing::internal::CaptureStderr();
  AssetDatabase db(scratch.root.string());
  EXPECT_EQ(CheckAssets(db), 1);
  testing::internal::GetCapturedStderr();

  fs::remove_all(scratch.root);
  // Puts a regular file where the folder was. The temporary stream closes at the end of the
  // statement, so the file is complete before the next load.
  std::ofstream(scratch.root) << "a file";
  EXPECT_EQ(FaultLines(scratch), std::vector<std::string>{"<root> /: the assets folder is not a folder"});
  // The root is now a plain file, so it is removed here as one.
  fs::remove(scratch.root);
}

// Permissions do not stop root, so the reading runs in a child process that gives them up.
std::vector<std::string> FaultLinesWithoutPrivileges(const test::ScratchAssets& scratch) {
  // The child writes its fault lines to the pipe and the parent splits them up again. A failure on
  // the way comes back as a single line of text that matches no expected fault, so the caller's
  // comparison fails and shows it.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {"no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    // The group has to go first: once the user id is given up, the process may no longer change
    // its group. When the tests do not run as root, permissions already apply and nothing is
    // dropped. The child leaves through _exit, which skips the exit handlers and buffered output
    // it inherited from the test process.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    std::string text;
    // Each line ends in a newline, the last one too; the parent's split relies on that.
    for (const std::string& line : FaultLines(scratch)) text += line + "\n";
    if (::write(pipeFds[1], text.data(), text.size()) < 0) ::_exit(4);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buf[4096];
  // Reads until end of file, which comes once no write end is open; that is why the parent closes
  // its own copy first. Reading before waitpid keeps a child with more output than the pipe holds
  // from blocking forever.
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Covers a child killed by a signal as well as the exit codes 3 (privileges kept) and 4 (write
  // failed).
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"the child failed"};
  std::vector<std::string> lines;
  // "a\nb\n" gives "a" and "b". Text after the last newline would be dropped, and an empty text
  // gives no lines.
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(HostileFolders, EveryReadErrorIsAFaultWithThePathAndTheReason) {
  test::ScratchAssets scratch("skyswarm_hostile");
  fs::permissions(scratch.root, fs::perms::all);  // the child must reach the folder
  scratch.Write("templates/a.json", "{}");
  scratch.Write("templates/locked/b.json", "{}");
  scratch.Write("templates/secret.json", "{}");
  // Permissions are taken away after the files are written, since b.json could not be created in a
  // locked folder. The readable a.json adds no fault, and b.json gets no line of its own because
  // its folder cannot be listed.
  fs::permissions(scratch.root / "templates/locked", fs::perms::none);
  fs::permissions(scratch.root / "templates/secret.json", fs::perms::none);
  EXPECT_EQ(FaultLinesWithoutPrivileges(scratch),
            (std::vector<std::string>{"templates/locked /: cannot read the folder: Permission denied",
                                      "templates/secret.json /: cannot read: Permission denied"}));

  // Execute without read lets a process pass through the folder but not list it. The owner bit
  // serves a run without root, where the child is still the owner; the others bit serves the child
  // that changed its user.
  fs::permissions(scratch.root, fs::perms::owner_exec | fs::perms::others_exec);
  EXPECT_EQ(FaultLinesWithoutPrivileges(scratch),
            std::vector<std::string>{"<root> /: cannot read the folder: Permission denied"});
  // Gives back the rights needed to list and empty the folders, so the tree can be deleted.
  // secret.json can stay as it is: removing a file needs write access to its folder, not to the
  // file.
  fs::permissions(scratch.root, fs::perms::all);
  fs::permissions(scratch.root / "templates/locked", fs::perms::all);
}

}  // namespace
}  // namespace sky
