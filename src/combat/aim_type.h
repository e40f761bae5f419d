#pragma once
#include "engine/reflect/reflect.h"

namespace sky {

// How a weapon's aim picks its heading each frame.
SKY_ENUM(AimType, AIM_AUTO_NEAR = 0, AIM_FORWARD_MOVE = 1, AIM_FORWARD_CHAR = 2, AIM_CONSTANT = 3,
         AIM_AUTO_RANDOM_AI = 4, AIM_CUSTOM_TARGET = 5, AIM_RANDOM = 100)

}  // namespace sky
