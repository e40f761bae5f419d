/*
 * Keeps one process-wide table of layer names, where an empty string marks an unnamed layer, and
 * turns names into indices and bit masks.
 */
#include "engine/object/layers.h"

#include <array>
#include <cstdint>

namespace sky {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // An empty name would otherwise match the first unnamed layer.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[size_t(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? Names()[size_t(layer)] : empty;
}

void Layers::SetNames(const std::vector<std::string>& names) {
  auto& n = Names();
  // Layers past the end of the list lose their old names, and entries beyond kCount are ignored.
  for (int i = 0; i < kCount; ++i) n[size_t(i)] = size_t(i) < names.size() ? names[size_t(i)] : std::string();
  if (n[0].empty()) n[0] = "Default";
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    int l = NameToLayer(name);
    // Unknown names add no bit; "Default" at index 0 gives mask 1.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

std::string Layers::NameList() {
  std::string out;
  for (auto& n : Names())
    if (!n.empty()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace sky
