// Programs kept between runs, in a real context. Needs a display: without one the tests are
// skipped with the reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/gl_program.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/program_binaries.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

const ShaderStage kVertex{"probe.vert", "#version 330 core\nlayout(location = 0) in vec2 aPos;\n"
                                        "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n"};
// The output depends on uTint, so the linker keeps it active and its location can be looked up in
// a restored program.
const ShaderStage kFragment{"probe.frag", "#version 330 core\nuniform vec4 uTint;\nout vec4 c;\n"
                                          "void main() { c = uTint; }\n"};

// Gives each test its own GL context and its own store in a fresh temporary folder. SetUp skips
// the test when either the context or a binary format is missing.
class ProgramBinariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    gl_ = OffscreenGlContext::Create({8, 8}, error);
    if (!gl_) GTEST_SKIP() << "no display: " << error;
    static int counter = 0;
    // The process id separates test runs going on side by side, and the counter separates tests
    // within one process.
    folder_ = fs::temp_directory_path() / ("skyswarm_programs_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    binaries_ = std::make_unique<ProgramBinaries>(folder_.string());
    if (!binaries_->enabled()) GTEST_SKIP() << "the driver offers no program binary format";
  }
  // This also runs after a skipped SetUp, when the pointers may still be null, and resetting those
  // does nothing. The store goes before the context, and the error_code overload keeps a failed
  // removal from throwing.
  void TearDown() override {
    binaries_.reset();
    gl_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string File() const { return binaries_->PathOf(kVertex, kFragment); }
  // Binary mode and the streambuf iterator keep every byte, including ones a formatted read would
  // skip as whitespace.
  std::string ReadBack() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next Load.
  void Write(const std::string& bytes) const { std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes; }

  std::unique_ptr<OffscreenGlContext> gl_;
  fs::path folder_;
  std::unique_ptr<ProgramBinaries> binaries_;
};

TEST_F(ProgramBinariesTest, AProgramLinkedOnceIsTakenFromItsFileNextTime) {
  std::string error;
  EXPECT_EQ(binaries_->Load(kVertex, kFragment), 0u) << "nothing stored yet";
  auto first = GlProgram::Build(kVertex, kFragment, error, binaries_.get());
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(fs::path(File()).filename(), "probe.vert+probe.frag.bin");
  ASSERT_TRUE(fs::exists(File()));

  // Load hands back a raw program name that the test must delete itself.
  const GLuint stored = binaries_->Load(kVertex, kFragment);
  ASSERT_NE(stored, 0u);
  EXPECT_GE(glGetUniformLocation(stored, "uTint"), 0);
  glDeleteProgram(stored);
  auto second = GlProgram::Build(kVertex, kFragment, error, binaries_.get());
  ASSERT_NE(second, nullptr) << error;
  EXPECT_GE(second->Uniform("uTint"), 0);

  // Other sources under the same names miss: the key covers them.
  ShaderStage changed = kFragment;
  // A GLSL comment leaves the program's meaning and the stage names alone, so only the source text
  // can cause this miss.
  changed.source += "// changed\n";
  EXPECT_EQ(binaries_->Load(kVertex, changed), 0u);
}

TEST_F(ProgramBinariesTest, ADamagedFileIsRefusedAndReplaced) {
  std::string error;
  ASSERT_NE(GlProgram::Build(kVertex, kFragment, error, binaries_.get()), nullptr) << error;
  const std::string good = ReadBack();
  // The header takes 8 + 8 + 4 + 4 + 8 = 32 bytes, so a larger file holds some of the binary too.
  ASSERT_GT(good.size(), 32u);
  struct Damage {
    const char* name;
    std::string bytes;
  };
  // The header: magic (8 bytes), key (8), format (4), length (4), checksum (8).
  const auto changed = [&](size_t at) {
    // Inverting all eight bits guarantees a different byte whatever was there: 0x41 becomes 0xBE.
    std::string bytes = good;
    bytes[at] = char(~bytes[at]);
    return bytes;
  };
  // The offsets 0, 8, 16, 20 and 24 hit the first byte of each header field. Half the size plus 16
  // is the middle of the binary: in a file of 1032 bytes it is 532, which is 32 + 500.
  const Damage damages[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 10)},
      {"cut in the binary", good.substr(0, good.size() - 7)},
      {"longer than it says", good + "extra"},
      {"another magic", changed(0)},
      {"another driver's or other sources' key", changed(8)},
      {"a format the driver does not read", changed(16)},
      {"a length that is not the file's", changed(20)},
      {"another checksum", changed(24)},
      {"a byte of the binary flipped", changed(good.size() / 2 + 16)},
      {"the last byte of the binary flipped", changed(good.size() - 1)},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    Write(d.bytes);
    // GL keeps errors until they are read, so old ones are drained here and the check after Load
    // sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_EQ(binaries_->Load(kVertex, kFragment), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "a refused file leaves no GL error behind";
    // With the file refused, Build has to link from source and store the result, which the Load
    // below then finds.
    auto program = GlProgram::Build(kVertex, kFragment, error, binaries_.get());
    ASSERT_NE(program, nullptr) << error;
    EXPECT_GE(program->Uniform("uTint"), 0);
    const GLuint again = binaries_->Load(kVertex, kFragment);
    EXPECT_NE(again, 0u) << "the file was written anew";
    glDeleteProgram(again);
  }
}

TEST_F(ProgramBinariesTest, AFolderInTheFilesPlaceIsNeitherReadNorFatal) {
  // A directory at the file's own path makes opening it as a file fail, for reading as well as for
  // writing.
  fs::create_directories(File());
  EXPECT_EQ(binaries_->Load(kVertex, kFragment), 0u);
  std::string error;
  auto program = GlProgram::Build(kVertex, kFragment, error, binaries_.get());
  ASSERT_NE(program, nullptr) << error;
  EXPECT_GE(program->Uniform("uTint"), 0);
  EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(ProgramBinariesTest, WithoutAFolderNothingIsKept) {
  ProgramBinaries none("");
  EXPECT_FALSE(none.enabled());
  std::string error;
  // A store that is not enabled can still be passed to Build: linking succeeds and a later Load
  // still misses.
  ASSERT_NE(GlProgram::Build(kVertex, kFragment, error, &none), nullptr) << error;
  EXPECT_EQ(none.Load(kVertex, kFragment), 0u);
  EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
}  // namespace sky
