#pragma once
#include "engine/reflect/reflect.h"

namespace sky {

// Where an enemy unit lives; it decides the height the unit settles at.
SKY_ENUM(ZoneType, AIR = 0, WATER = 1, GROUND = 2)

}  // namespace sky
