/*
 * Draws booleans, numbers and list indices from the engine's global Random.
 */
#include "toolkit/random/velmora_random.h"

namespace sky {

bool VelmoraRandom::Bool() { return Random::Value() >= 0.5f; }

// The int Range leaves out its upper bound: MinMax(1, 3) asks for Range(1, 4).
int VelmoraRandom::MinMax(int minInclusive, int maxInclusive) { return Random::Range(minInclusive, maxInclusive + 1); }

float VelmoraRandom::MinMax(float min, float max) { return Random::Range(min, max); }

int VelmoraRandom::ListIndex(int listCount) { return Random::Range(0, listCount); }

}  // namespace sky
