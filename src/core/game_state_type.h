#pragma once
#include <functional>

#include "player/inputs_listener.h"
#include "toolkit/state_machine/state_base.h"

namespace sky {

// A state of the run: besides its callbacks it names who receives touch input while current.
class GameStateType : public StateBase<GameStateType> {
 public:
  std::function<IInputsListener*()> getInputsListenerFunc;
};

}  // namespace sky
