#pragma once
#include <cstdint>
#include <vector>

namespace sky {

// A seeded generator's saved state, as bytes.
struct RandomState {
  std::vector<uint8_t> State;
};

}  // namespace sky
