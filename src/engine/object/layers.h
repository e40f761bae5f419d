#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The 32 named layers of the program. Index 0 is "Default"; the physics settings asset names
// the rest (and the collision matrix between them).
class Layers {
 public:
  static constexpr int kCount = 32;
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static const std::string& LayerToName(int layer);
  static void SetNames(const std::vector<std::string>& names);  // names[i] is layer i
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static std::string NameList();
};

}  // namespace sky
