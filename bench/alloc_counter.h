#pragma once
#include <cstdint>

namespace sky::bench {

// Heap allocations made by this process so far (every global operator new counts one).
uint64_t AllocationCount();

}  // namespace sky::bench
