#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sky {

// Saves tightly packed 8-bit RGBA rows (top row first) as a PNG file, written atomically.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace sky
