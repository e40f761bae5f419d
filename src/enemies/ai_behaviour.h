#pragma once
#include "enemies/ai_move.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class Player;

// A movement law of an enemy unit: asked once per physics step for a heading and a speed.
class iAIBehaviour : public Component {
 public:
  virtual AiMove UpdateMove(const Player& target) = 0;

  static void Reflect(TypeBuilder<iAIBehaviour>&) {}
};

}  // namespace sky
