#pragma once
// The replaying side of verification, run in a process of its own for each recording: plays
// the recording through the game's own replay path (as `korvath-run --replay FILE --headless
// --no-draw` does) and keeps what the game's leaderboard hooks receive at each game over.
// A process per replay, because the game's services are one per process, and so that a
// recording that brings the game down takes nothing else with it.

#include <string>

#include "server/ReplayOutcome.h"
#include "services/Global.h"

namespace engine {
class Engine;
}

namespace scores {

class ReplayRun : public Global::ScoreSink {
 public:
  // `resources`: the game's resources folder; empty: found beside the program.
  static ReplayOutcome play(const std::string& file, const std::string& resources);

 private:
  void stageScore(int stage, int score) override;
  void topCoins(int coins) override;
  engine::Engine* engine_ = nullptr;
  ReplayOutcome outcome_;
  bool coinsDue_ = false;
};

}  // namespace scores
