/*
 * Checks a pixel buffer against its stated size, encodes it to PNG in memory and passes the bytes
 * to WriteFileAtomic. The short overload does the same and drops the error text.
 */
#include "engine/platform/png_writer.h"

#include <cstdlib>
#include <string_view>

#include "engine/platform/file_io.h"

// The one definition of stb_image_write in the program; its own warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace sky {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // Widening to size_t before multiplying keeps large dimensions from overflowing int; a 2x3 image
  // must bring exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    error = "cannot write '" + path + "': expected " + std::to_string(width) + "x" + std::to_string(height) +
            " RGBA pixels, got " + std::to_string(rgba.size()) + " bytes";
    return false;
  }
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
  if (!png) {
    error = "cannot encode '" + path + "' as PNG";
    return false;
  }
  const bool ok = WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png), size_t(length)), error);
  // The string_view above only borrows this buffer, so it is freed after the write, whether that
  // succeeded or not.
  STBIW_FREE(png);
  return ok;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::string ignored;
  return WritePng(path, width, height, rgba, ignored);
}

}  // namespace sky
