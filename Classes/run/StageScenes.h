#pragma once
// The run screen of a stage number: 1 the Vivo stage, 2 the Videvo stage, any other number
// the Vedu stage. Stage select, the daily run, the pause menu's try again and the Vivo stage's
// retry all start runs through it. Each run gets a seed of its own, set before its screen is
// built, so that the run's recording can name the seed it plays from.

#include <cstdint>
#include <optional>

#include "engine/core/Scene.h"

class StageScenes {
 public:
  // `seed` empty: a fresh one, drawn from the game's random source (so a recorded session
  // plays the same seeds again).
  static engine::RefPtr<engine::Scene> forStage(int stage, std::optional<uint64_t> seed = {});
  // The name --start and a recording give the stage's run screen ("run", "videvo", "vedu").
  static const char* screenName(int stage);
};
