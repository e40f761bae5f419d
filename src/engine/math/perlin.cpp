#include "engine/math/perlin.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

#include "engine/math/mathf.h"

namespace sky {

float PerlinNoise(float x, float y) {
  // stb gives roughly [-1, 1]; the z = 0 slice is a plain 2D field.
  const float n = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
  return Clamp01(0.5f * (n + 1.0f));
}

}  // namespace sky
