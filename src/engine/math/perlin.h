#pragma once

namespace sky {

// Smooth 2D gradient noise in [0, 1] (mostly near the middle), deterministic, repeating every 256
// units on each axis. Equals 0.5 at integer coordinates.
float PerlinNoise(float x, float y);

}  // namespace sky
