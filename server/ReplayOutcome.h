#pragma once
// What replaying a recording reached: each game over's result as the game's leaderboard hooks
// receive it (the stage, its score, the coin balance it ends with, the step it happened on,
// the speed it was played at),
// and the steps run. Travels from the replaying process to the service as JSON.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scores {

struct RunResult {
  int stage = 0;
  int score = 0;
  int coins = 0;
  uint64_t step = 0;
  int speed = 100;  // percent of full speed; below 100 the run was assisted
};

struct ReplayOutcome {
  bool replayed = false;  // false: the replay did not get to the end (see `failure`)
  // The service itself could not replay (no process, no scratch file): the run is not to
  // blame and is tried again later.
  bool serviceFault = false;
  std::vector<RunResult> results;
  uint64_t steps = 0;
  std::string failure;  // for the service's log, never for the player

  nlohmann::json json() const;
  // Nothing replayed when the text is not an outcome.
  static ReplayOutcome fromJson(const std::string& text);
};

}  // namespace scores
