#pragma once

namespace sky {

// Hands the pages of freed heap memory back to the system. The allocator keeps what start-up
// frees (parsed asset files, the driver's shader compiles) for later use, and those pages
// would count against the process for the whole run. Nothing where the C library has no way.
void ReturnFreedHeap();

}  // namespace sky
