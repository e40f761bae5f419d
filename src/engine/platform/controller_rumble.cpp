/*
 * Drives both rumble motors of one SDL game controller. Play, Stop and Available all take their
 * handle from Controller(), which starts SDL's controller support, drops a detached pad and looks
 * for another; a null from it means there is nothing to rumble now.
 */
#include "engine/platform/controller_rumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/log.h"

namespace sky {

void ControllerRumble::Close() {
  // The handle goes before the subsystem it was opened through, and the cleared fields make a
  // second call do nothing.
  if (controller_) SDL_GameControllerClose(controller_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controller_ = nullptr;
  subsystem_ = false;
  started_ = false;
}

unsigned short ControllerRumble::MotorStrength(int amplitude) {
  if (amplitude < 0) return 0xFFFF;
  // 255 * 257 is 65535, so the byte range spans the whole motor range; 128 gives 32896.
  return static_cast<unsigned short>(std::clamp(amplitude, 0, 255) * 257);
}

_SDL_GameController* ControllerRumble::Controller() {
  if (!started_) {
    // Set before the attempt, so a failed start is logged once and not tried again until Close.
    started_ = true;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) Log::Info(std::string("No game controller support: ") + SDL_GetError());
  }
  if (!subsystem_) return nullptr;
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (!controller_) {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  }
  return controller_;
}

void ControllerRumble::Play(int milliseconds, int amplitude) {
  if (milliseconds <= 0) return;
  if (SDL_GameController* c = Controller()) {
    const Uint16 strength = MotorStrength(amplitude);
    SDL_GameControllerRumble(c, strength, strength, static_cast<Uint32>(milliseconds));
  }
}

void ControllerRumble::Stop() {
  if (SDL_GameController* c = Controller()) SDL_GameControllerRumble(c, 0, 0, 0);
}

bool ControllerRumble::Available() {
  SDL_GameController* c = Controller();
  return c && SDL_GameControllerHasRumble(c) == SDL_TRUE;
}

}  // namespace sky
