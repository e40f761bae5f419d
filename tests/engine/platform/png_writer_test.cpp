#include "engine/platform/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

// A private copy of the decoder, only to read back what the writer made.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace sky {
namespace {

TEST(PngWriter, WritesRgbaTopRowFirst) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("skyswarm-png-" + std::to_string(::getpid()) + ".png")).string();
  // 2x2: red, green on the top row; blue, half-transparent white below.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::string error;
  ASSERT_TRUE(WritePng(path, 2, 2, rgba, error)) << error;

  int w = 0, h = 0, channels = 0;
  unsigned char* back = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 16), rgba);
  stbi_image_free(back);
  std::filesystem::remove(path);
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
  std::string error;
  EXPECT_FALSE(WritePng("/tmp/skyswarm-never-written.png", 2, 2, std::vector<uint8_t>(12), error));
  EXPECT_EQ(error, "cannot write '/tmp/skyswarm-never-written.png': expected 2x2 RGBA pixels, got 12 bytes");
  EXPECT_FALSE(std::filesystem::exists("/tmp/skyswarm-never-written.png"));
}

}  // namespace
}  // namespace sky
