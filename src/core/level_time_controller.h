#pragma once
#include <limits>

#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Counts down the playing time of a section on the game clock and tells once when it is up.
class LevelTimeController : public Component {
 public:
  // What TimeRemaining reads while no countdown runs.
  static constexpr float kNoCountdown = std::numeric_limits<float>::max();

  float TimeStart() const { return timeStart_; }
  float LevelDuration() const { return levelDuration_; }
  bool Finished() const { return finished_; }
  // kNoCountdown while idle or without a duration, else the time left, never below 0.
  float TimeRemaining() const;

  void Reset();
  // Starts the full countdown from now, also while one runs.
  void StartLevel(float durationSeconds);

  Event<> onTimeEnd;

  void Update() override;

  static void Reflect(TypeBuilder<LevelTimeController>&) {}

 private:
  float timeStart_ = -1;
  float levelDuration_ = -1;
  bool finished_ = false;
};

}  // namespace sky
