#include "engine/math/random.h"

#include <cmath>
#include <random>

#include "engine/math/mathf.h"
#include "engine/math/pcg32.h"

namespace sky {
namespace {

Pcg32& Generator() {
  static Pcg32 generator = Pcg32::FromSeed((static_cast<uint64_t>(std::random_device{}()) << 32u) ^
                                           std::random_device{}());
  return generator;
}

}  // namespace

void Random::InitState(int seed) { Generator() = Pcg32::FromSeed(static_cast<uint64_t>(static_cast<int64_t>(seed))); }

float Random::Value() {
  return UnitFloatInclusive(Generator().Next());
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return Generator().Between(minInclusive, maxExclusive);
}

float Random::Range(float a, float b) {
  // std::lerp is exact at both ends and monotonic, so the result never leaves [a, b].
  return std::lerp(a, b, Value());
}

glm::vec2 Random::InsideUnitCircle() {
  const float radius = std::sqrt(Value());  // sqrt keeps the density even across the disk
  const float angle = Value() * 2.0f * kPi;
  return glm::vec2(std::cos(angle), std::sin(angle)) * radius;
}

glm::vec3 Random::OnUnitSphere() {
  // Uniform height with a uniform angle around it covers the sphere evenly (Archimedes).
  const float z = Range(-1.0f, 1.0f);
  const float angle = Value() * 2.0f * kPi;
  const float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return glm::vec3(ring * std::cos(angle), ring * std::sin(angle), z);
}

glm::vec3 Random::InsideUnitSphere() {
  // Two statements: the operands of a product are drawn in the compiler's order otherwise.
  const glm::vec3 direction = OnUnitSphere();
  return direction * std::cbrt(Value());
}

}  // namespace sky
