#pragma once
// Keeps the score of every run that ends while it watches: its stage, score, the coins and
// bosses it gained, its speed (below 100 % the run was assisted), and the game's fingerprint at
// its game over. It only looks at the running
// screen after each step; the game does not know it is there.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
class SurviveScene;

class RunTally {
 public:
  struct Run {
    int stage = 0;
    int score = 0;
    int coins = 0;
    int bosses = 0;
    int speed = 100;  // percent of full speed
    uint64_t hash = 0;
  };

  explicit RunTally(engine::Engine& engine);
  ~RunTally();
  // Watches after every step of the engine from now on.
  void attach();
  // Looks at the running screen once.
  void watch();
  const std::vector<Run>& runs() const { return runs_; }
  // The whole tally with the steps run and the fingerprint now, as one JSON object.
  nlohmann::json summary() const;

 private:
  engine::Engine& engine_;
  std::vector<Run> runs_;
  // The run being watched, held until the next one shows up, so that a new run can never be
  // mistaken for the old one.
  engine::RefPtr<SurviveScene> current_;
  bool counted_ = false;
  int startCoins_ = 0;
  int startBosses_ = 0;
};
